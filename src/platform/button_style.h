#pragma once

#include <QProxyStyle>

namespace vl::platform {

// The application's style for the windows' buttons, with each caption laid out once. The
// style itself lays a caption out and shapes it again at every paint of its button, which is
// most of that paint: a button repaints at each press, release and hover. The caption's pixels
// stay exactly Qt's.
class ButtonStyle final : public QProxyStyle
{
public:
    // Over a style of the application's own kind, which it keeps.
    ButtonStyle();

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    // Whether the style underneath draws an item's text as Qt's painter draws it in its rect:
    // Fusion does, and its captions are drawn that way without it being asked.
    bool m_drawsTextPlainly = false;
};

// The one style of the windows' buttons, made with the application and gone with it.
ButtonStyle &buttonStyle();

} // namespace vl::platform
