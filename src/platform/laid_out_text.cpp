#include "platform/laid_out_text.h"

#include "platform/figure_glyphs.h"
#include "platform/font.h"

#include <QPainter>

#include <unordered_map>
#include <utility>

namespace vl::platform {

LaidOutText::LaidOutText(const QString &text)
{
    if (std::optional<FigureGlyphs::Figure> figure = figureGlyphs().of(text)) {
        m_glyphs = std::move(figure->glyphs);
        m_advance = figure->advance;
        return;
    }
    // One layout both measures the text and draws it, so that a text written once is shaped
    // once.
    m_layout.emplace(text, windowFont());
    m_advance = qRound(layOutOnOneLine(*m_layout).horizontalAdvance());
}

void LaidOutText::draw(QPainter &painter, QPoint topLeft) const
{
    if (m_layout)
        m_layout->draw(&painter, QPointF(topLeft));
    else
        painter.drawGlyphRun(QPointF(topLeft), m_glyphs);
}

QTextLine layOutOnOneLine(QTextLayout &layout)
{
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

const LaidOutText &laidOut(const QString &text)
{
    // A QTextLayout is neither copied nor moved: the map's nodes keep each where it is made.
    static std::unordered_map<QString, LaidOutText> cache;
    auto it = cache.find(text);
    if (it == cache.end()) {
        if (cache.size() > 4096) // dates and counts vary; keep the cache small
            cache.clear();
        it = cache.try_emplace(text, text).first;
    }
    return it->second;
}

} // namespace vl::platform
