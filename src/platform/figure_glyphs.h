#pragma once

#include <QGlyphRun>
#include <QRawFont>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vl::platform {

// Figures, the texts a click brings anew (counts, rates, factors), are set glyph by glyph at
// the glyphs' own advances, without Qt's shaping. Each glyph then stands where Qt's layout puts
// it as long as the font neither kerns nor joins two neighbours: each pair of figure characters
// is laid out by Qt once, when first met, to see.
class FigureGlyphs
{
public:
    // The characters of figures; a character's symbol is its place among them.
    static constexpr std::string_view kCharacters = "0123456789 .,:;+-=%/(){}[]<>#*";

    struct Figure
    {
        QGlyphRun glyphs;
        int advance = 0;
    };
    // The glyphs of `text` and its width, where it is a figure that the font sets glyph by glyph.
    std::optional<Figure> of(const QString &text);

    // A glyph of a figure: its symbol and its pen's place, in 64ths of a pixel from the figure's
    // left edge (Qt's own unit of glyph positions).
    struct Placed
    {
        int symbol;
        int pen;
    };
    // The glyphs of `text` placed into `placed`, and the figure's width in 64ths of a pixel;
    // nothing where `text` is no figure or longer than `placed`, or an advance of the font is no
    // whole number of 64ths.
    std::optional<int> place(std::string_view text, std::span<Placed> placed);

    // Every character's glyph as it stands in a figure, in the order of kCharacters, their pens
    // `x` pixels right of the run's origin and `spacing` pixels apart.
    QGlyphRun apart(qreal x, int spacing) const;

private:
    FigureGlyphs();
    friend FigureGlyphs &figureGlyphs();

    static int symbolOf(char c)
    {
        const auto at = kCharacters.find(c);
        return at == std::string_view::npos ? -1 : int(at);
    }
    bool setApart(int first, int second);

    QRawFont m_font;
    // Each character's glyph (0 where the font has none of its own) and advance in 64ths of a
    // pixel, asked of the font once, not at each figure; no text is a figure where an advance
    // is no whole number of 64ths.
    std::array<quint32, kCharacters.size()> m_glyphs{};
    std::array<int, kCharacters.size()> m_advances64{};
    bool m_wholeSixtyFourths = false;
    std::array<std::array<std::int8_t, kCharacters.size()>, kCharacters.size()> m_pairs{}; // 1 apart, -1 not
};

// Those of the window font.
FigureGlyphs &figureGlyphs();

} // namespace vl::platform
