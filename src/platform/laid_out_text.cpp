#include "platform/laid_out_text.h"

#include "platform/font.h"

#include <QPainter>
#include <QRawFont>

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace vl::platform {
namespace {

// Figures, the texts a click brings anew (counts, rates, factors), are set glyph by glyph at
// the glyphs' own advances: about a quarter of the time that Qt's shaping and drawing take. Each
// glyph then stands where Qt's layout puts it as long as the font neither kerns nor joins two
// neighbours: each pair of figure characters is laid out by Qt once, when first met, to see.
class FigureGlyphs
{
public:
    struct Figure
    {
        QGlyphRun glyphs;
        int advance = 0;
    };
    // The glyphs of `text` and its width, where it is a figure that the font sets glyph by glyph.
    std::optional<Figure> of(const QString &text)
    {
        if (text.isEmpty())
            return std::nullopt;
        int previous = -1;
        for (const QChar c : text) {
            const int at = indexOf(c);
            if (at < 0 || (previous >= 0 && !setApart(previous, at)))
                return std::nullopt;
            previous = at;
        }
        const QList<quint32> glyphs = m_font.glyphIndexesForString(text);
        if (glyphs.size() != text.size())
            return std::nullopt;
        const QList<QPointF> advances = m_font.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        QPointF pen(0, m_font.ascent());
        for (const QPointF &advance : advances) {
            positions.append(pen);
            pen.rx() += advance.x();
        }
        Figure figure{{}, qRound(pen.x())};
        figure.glyphs.setRawFont(m_font);
        figure.glyphs.setGlyphIndexes(glyphs);
        figure.glyphs.setPositions(positions);
        return figure;
    }

private:
    static constexpr std::string_view kCharacters = "0123456789 .,:;+-=%/(){}[]<>#*";

    static int indexOf(QChar c)
    {
        const auto at = c.unicode() < 128 ? kCharacters.find(char(c.unicode())) : std::string_view::npos;
        return at == std::string_view::npos ? -1 : int(at);
    }

    bool setApart(int first, int second)
    {
        std::int8_t &known = m_pairs[std::size_t(first)][std::size_t(second)];
        if (known == 0) {
            const QString pair =
                QString(QLatin1Char(kCharacters[std::size_t(first)])) + QLatin1Char(kCharacters[std::size_t(second)]);
            QTextLayout layout(pair, windowFont());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            const QList<quint32> glyphs = m_font.glyphIndexesForString(pair);
            const bool apart =
                runs.size() == 1 && glyphs.size() == 2 && runs[0].glyphIndexes() == glyphs
                && runs[0].positions()
                       == QList<QPointF>{{0, m_font.ascent()},
                                         {m_font.advancesForGlyphIndexes(glyphs)[0].x(), m_font.ascent()}};
            known = apart ? 1 : -1;
        }
        return known > 0;
    }

    QRawFont m_font = QRawFont::fromFont(windowFont());
    std::array<std::array<std::int8_t, kCharacters.size()>, kCharacters.size()> m_pairs{}; // 1 apart, -1 not
};

FigureGlyphs &figureGlyphs()
{
    static FigureGlyphs glyphs;
    return glyphs;
}

} // namespace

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
    m_layout->setCacheEnabled(true); // keeps the glyphs for every drawing, not just the first
    m_layout->beginLayout();
    const QTextLine line = m_layout->createLine(); // one line as wide as the text
    m_layout->endLayout();
    m_advance = qRound(line.horizontalAdvance());
}

void LaidOutText::draw(QPainter &painter, QPoint topLeft) const
{
    if (m_layout)
        m_layout->draw(&painter, QPointF(topLeft));
    else
        painter.drawGlyphRun(QPointF(topLeft), m_glyphs);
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
