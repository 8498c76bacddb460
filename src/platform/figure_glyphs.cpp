/*
 * Turns short texts from a fixed set of characters into positioned glyphs by adding up advances
 * held as 64ths of a pixel. The constructor fills the glyph and advance tables, place() checks a
 * text against them and sums the pens, and of() makes a glyph run and a pixel width of the result.
 * setApart() has QTextLayout lay out a pair once and keeps the verdict in the shared object, so
 * meeting that pair again is a table look-up.
 */
#include "platform/figure_glyphs.h"

#include "platform/font.h"

#include <QTextLayout>

#include <cmath>
#include <vector>

namespace vl::platform {

FigureGlyphs::FigureGlyphs() : m_font(QRawFont::fromFont(windowFont()))
{
    const QString characters = QString::fromLatin1(kCharacters.data(), qsizetype(kCharacters.size()));
    const QList<quint32> glyphs = m_font.glyphIndexesForString(characters);
    if (glyphs.size() != characters.size())
        return; // then no text is a figure
    const QList<QPointF> advances = m_font.advancesForGlyphIndexes(glyphs);
    m_wholeSixtyFourths = true;
    for (std::size_t i = 0; i < kCharacters.size(); ++i) {
        const qreal advance = advances[qsizetype(i)].x();
        m_glyphs[i] = glyphs[qsizetype(i)];
        m_advances64[i] = int(std::lround(advance * 64));
        // One inexact advance turns this off for good: 7.01 pixels is 448.64 64ths, rounds to 449
        // and differs, while 7.0 gives exactly 448.
        m_wholeSixtyFourths = m_wholeSixtyFourths && m_advances64[i] == advance * 64;
    }
}

std::optional<FigureGlyphs::Figure> FigureGlyphs::of(const QString &text)
{
    // A character beyond Latin-1 becomes "?", which is no figure's.
    const QByteArray latin1 = text.toLatin1();
    std::vector<Placed> placed(std::size_t(latin1.size()));
    const std::optional<int> width = place(std::string_view(latin1.constData(), std::size_t(latin1.size())), placed);
    if (!width)
        return std::nullopt;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(latin1.size());
    positions.reserve(latin1.size());
    for (const Placed &glyph : placed) {
        glyphs.append(m_glyphs[std::size_t(glyph.symbol)]);
        positions.append(QPointF(glyph.pen / 64.0, m_font.ascent()));
    }
    // A width of 672 64ths is 10.5 pixels and rounds to 11; the pens themselves stay unrounded.
    Figure figure{{}, qRound(*width / 64.0)};
    figure.glyphs.setRawFont(m_font);
    figure.glyphs.setGlyphIndexes(glyphs);
    figure.glyphs.setPositions(positions);
    return figure;
}

std::optional<int> FigureGlyphs::place(std::string_view text, std::span<Placed> placed)
{
    if (!m_wholeSixtyFourths || text.empty() || text.size() > placed.size())
        return std::nullopt;
    int pen = 0, previous = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int symbol = symbolOf(text[i]);
        // The order matters: a negative symbol must be caught before it indexes a table. The first
        // character has no neighbour to its left, so no pair is asked about. On refusal, `placed`
        // may already hold the glyphs before this one.
        if (symbol < 0 || !m_glyphs[std::size_t(symbol)] || (previous >= 0 && !setApart(previous, symbol)))
            return std::nullopt;
        // With advances of 448 and 224, the pens are 0 and 448 and the width returned is 672.
        placed[i] = {symbol, pen};
        pen += m_advances64[std::size_t(symbol)];
        previous = symbol;
    }
    return pen;
}

QGlyphRun FigureGlyphs::apart(qreal x, int spacing) const
{
    QList<QPointF> positions;
    for (std::size_t i = 0; i < kCharacters.size(); ++i)
        positions.append(QPointF(x + qreal(i) * spacing, m_font.ascent()));
    QGlyphRun run;
    run.setRawFont(m_font);
    run.setGlyphIndexes(QList<quint32>(m_glyphs.begin(), m_glyphs.end()));
    run.setPositions(positions);
    return run;
}

bool FigureGlyphs::setApart(int first, int second)
{
    // Order counts: "1." and ".1" have entries of their own, and 0 means not yet laid out.
    std::int8_t &known = m_pairs[std::size_t(first)][std::size_t(second)];
    if (known == 0) {
        const QString pair =
            QString(QLatin1Char(kCharacters[std::size_t(first)])) + QLatin1Char(kCharacters[std::size_t(second)]);
        QTextLayout layout(pair, windowFont());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        const QList<quint32> glyphs{m_glyphs[std::size_t(first)], m_glyphs[std::size_t(second)]};
        // A joined pair changes the glyphs, and a kerned one moves the second away from the
        // first's advance; either fails here.
        const bool apart =
            runs.size() == 1 && runs[0].glyphIndexes() == glyphs
            && runs[0].positions()
                   == QList<QPointF>{{0, m_font.ascent()}, {m_advances64[std::size_t(first)] / 64.0, m_font.ascent()}};
        known = apart ? 1 : -1;
    }
    return known > 0;
}

FigureGlyphs &figureGlyphs()
{
    static FigureGlyphs glyphs;
    return glyphs;
}

} // namespace vl::platform
