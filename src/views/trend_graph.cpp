/*
 * Draws the trend of the tested number as one red line over a ruled grid. Captions and grid are
 * painted first and the line last, so that it covers the rules. The points come ready for the
 * surface from the analysis.
 */
#include "views/trend_graph.h"

#include "gfx/primitives.h"
#include "texts/number_text.h"

namespace vl {

using namespace gfx;

void paintTrendGraph(Surface &s, const TrendGraph &g)
{
    s.setBackgroundColour(silver);
    DrawFilledBox(s, 1, 1, 637, 439, 3, red);
    s.setTextColour(navy);
    writeText(s, 500, 5, "Tested Number:");
    writeText(s, 94, 5, "From:");
    writeText(s, 111, 20, "To:");
    s.setTextColour(purple);
    writeText(s, 10, 5, g.countText);
    writeText(s, 140, 5, g.fromText);
    writeText(s, 140, 20, g.toText);
    s.setTextColour(blue);
    writeText(s, 610, 5, rightAligned(g.testedNumber, 2));
    DrawLine(s, 10, kTrendZeroLine, 610, kTrendZeroLine, PenStyle::Solid, 1, blue);
    writeText(s, 624, 212, "0");
    // One unit is 18 pixels, so the rules for 9 lie 162 above and below the zero line, with their
    // labels at y 50 and 374.
    for (int k = 1; k <= 9; ++k) {
        DrawLine(s, 8, kTrendZeroLine + 18 * k, 610, kTrendZeroLine + 18 * k, PenStyle::Dotted, 1, yellow);
        DrawLine(s, 8, kTrendZeroLine - 18 * k, 610, kTrendZeroLine - 18 * k, PenStyle::Dotted, 1, yellow);
        const std::string digits = rightAligned(k, 2);
        writeText(s, 613, 212 - 18 * k, "+" + digits);
        writeText(s, 616, 212 + 18 * k, "-" + digits);
    }
    // The wide pen serves the trend line only; the surface gets its former pen back afterwards.
    const platform::Pen previous = s.selectPen({PenStyle::Solid, 4, red});
    s.polyline(g.line, false);
    s.selectPen(previous);
}

} // namespace vl
