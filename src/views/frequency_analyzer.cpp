/*
 * Draws how often the numbers came up as vertical bars with a ruler on both sides. The skeleton
 * and the chance rules go down first and the bars last, so that they lie on top. The foot of the
 * ruler stands for the lowest count, not for zero.
 */
#include "views/frequency_analyzer.h"

#include "texts/number_text.h"
#include "views/bar_chart.h"

namespace vl {

using namespace gfx;

void paintFrequencyAnalyzer(Surface &s, const FrequencyAnalysis &a)
{
    paintBarChartSkeleton(s, 610, 608, [](int) { return yellow; });
    if (a.chance)
        paintChanceRules(s, *a.chance, 42, 607);
    s.setTextColour(maroon);
    writeText(s, 425, 5, periodTitle(a.timePeriod, a.periodNames));

    s.setTextColour(navy);
    const int step = int(a.scale.pixelsPerCount);
    for (int k = 1; k * step < 335; ++k) {
        const int y = k * step, value = a.low + k;
        // With a low of 12 and a label every 5, k = 3 gives 15, which gets a label and a 4-pixel
        // tick; 14 and 16 get 2 pixels.
        const bool labelled = value % a.scale.labelEvery == 0;
        if (labelled) {
            const std::string text = rightAligned(value, 3);
            s.textOut(8, 347 - y, text, 3);
            s.textOut(612, 347 - y, text, 3);
        }
        const int tick = labelled ? 4 : 2;
        DrawLine(s, 39 - tick, kBarBase - y, 39, kBarBase - y, PenStyle::Solid, 1, purple);
        DrawLine(s, 610, kBarBase - y, 610 + tick, kBarBase - y, PenStyle::Solid, 1, purple);
    }
    const std::string base = rightAligned(a.low, 3);
    s.textOut(8, 351, base, 3);
    s.textOut(612, 351, base, 3);

    if (a.chance)
        writeChanceText(s, *a.chance, 45, 5);
    fromMiddleOutward([&](int n) {
        const int x = FrequencyAnalysis::barX(n), top = barTop(a.barHeight(n));
        DrawLine(s, x, kBarBase, x, top, PenStyle::Solid, 3, purple);
        // The guide starts at x 41 up to number 40 and at x 605 above it; a count equal to the low
        // gets none.
        if (a.count[n] != a.low)
            DrawLine(s, n <= 40 ? 41 : 605, top, x, top, PenStyle::Dotted, 1, magenta);
    });
}

} // namespace vl
