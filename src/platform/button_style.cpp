#include "platform/button_style.h"

#include "platform/font.h"
#include "platform/laid_out_text.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QTextLayout>

#include <algorithm>
#include <unordered_map>

namespace vl::platform {
namespace {

// A caption laid out on one line, with the size that centres it.
struct LaidOutCaption
{
    explicit LaidOutCaption(const QString &text) : layout(text, windowFont())
    {
        const QTextLine line = layOutOnOneLine(layout);
        advance = line.horizontalAdvance();
        height = line.ascent() + line.descent();
    }
    QTextLayout layout;
    qreal advance = 0, height = 0;
};

const LaidOutCaption &laidOutCaption(const QString &text)
{
    // A QTextLayout is neither copied nor moved: the map's nodes keep each where it is made.
    // The windows' captions are a few dozen fixed texts; the bound keeps any others in check.
    static std::unordered_map<QString, LaidOutCaption> captions;
    if (const auto it = captions.find(text); it != captions.end())
        return it->second;
    if (captions.size() >= 256)
        captions.clear();
    return captions.try_emplace(text, text).first->second;
}

// A caption that QPainter::drawText lays out on one line, as it is, with no mnemonic to mark.
bool isPlainCaption(const QString &text, int flags)
{
    constexpr int kMnemonics = Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    return (flags & ~kMnemonics) == Qt::AlignCenter && !text.isEmpty()
           && std::none_of(text.begin(), text.end(), [](QChar c) { return c == u'&' || c < u' '; });
}

} // namespace

ButtonStyle::ButtonStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
    m_drawsTextPlainly = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void ButtonStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                               const QString &text, QPalette::ColorRole textRole) const
{
    if (!enabled || textRole == QPalette::NoRole || !isPlainCaption(text, flags) || !m_drawsTextPlainly
        || painter->font() != windowFont()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const LaidOutCaption &caption = laidOutCaption(text);
    // The painter clips a text larger than its rect; the caption is drawn only where it fits.
    if (caption.advance > rect.width() || caption.height > rect.height()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // Centred in the rect as the painter centres a line: by its advance and its ascent and
    // descent.
    const QPen pen = painter->pen();
    painter->setPen(QPen(palette.brush(textRole), pen.widthF()));
    caption.layout.draw(painter, QPointF(rect.x() + (rect.width() - caption.advance) / 2,
                                         rect.y() + (rect.height() - caption.height) / 2));
    painter->setPen(pen);
}

ButtonStyle &buttonStyle()
{
    static QPointer<ButtonStyle> style;
    if (!style) {
        style = new ButtonStyle;
        style->setParent(qApp);
    }
    return *style;
}

} // namespace vl::platform
