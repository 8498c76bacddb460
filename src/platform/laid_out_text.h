#pragma once

#include <QGlyphRun>
#include <QPoint>
#include <QString>
#include <QTextLayout>

#include <optional>

class QPainter;

namespace vl::platform {

// A text of the window font, laid out once to be drawn any number of times: its glyphs and the
// width it takes.
class LaidOutText
{
public:
    explicit LaidOutText(const QString &text);
    LaidOutText(const LaidOutText &) = delete;
    LaidOutText &operator=(const LaidOutText &) = delete;

    // Its glyphs in the painter's pen, the top left corner of its line at `topLeft`.
    void draw(QPainter &painter, QPoint topLeft) const;
    // The width the text's opaque background takes.
    int advance() const { return m_advance; }

private:
    std::optional<QTextLayout> m_layout; // where Qt shapes the text
    QGlyphRun m_glyphs;                  // where the glyphs stand at their own advances
    int m_advance = 0;
};

// The text laid out, kept for the texts that come again: the views write the same few hundred
// texts at every paint.
const LaidOutText &laidOut(const QString &text);

// Lays out the whole of `layout` on one line as wide as its text, its glyphs kept for every
// drawing, not just the first; returns the line.
QTextLine layOutOnOneLine(QTextLayout &layout);

} // namespace vl::platform
