/*
 * Draws the overdue analysis as bars on the shared chart skeleton, with a fixed scale of 0 to 10
 * on both sides.
 */
#include "views/overdue_chart.h"

#include "texts/number_text.h"
#include "views/bar_chart.h"

namespace vl {

using namespace gfx;

void paintOverdueChart(Surface &s, const OverdueAnalysis &a)
{
    paintBarChartSkeleton(s, 610, 608, [](int) { return yellow; });

    s.setTextColour(navy);
    for (int k = 0; k <= 10; ++k) {
        // One step is 33 pixels, so the mark for 10 lies 330 above the base; 0 gets a label but no
        // tick.
        const int y = kBarBase - 33 * k;
        if (k >= 1) {
            DrawLine(s, 36, y, 39, y, PenStyle::Solid, 1, blue);
            DrawLine(s, 609, y, 612, y, PenStyle::Solid, 1, blue);
        }
        const std::string text = rightAligned(k, 2);
        writeText(s, 17, y - 8, text);
        writeText(s, 614, y - 8, text);
    }

    fromMiddleOutward([&](int j) {
        const int x = OverdueAnalysis::barX(j), top = barTop(a.barHeight(j));
        DrawLine(s, x, kBarBase, x, top, PenStyle::Solid, 3, maroon);
        // A bar without height gets no guide; otherwise the guide runs one pixel above the bar's
        // top.
        if (top < kBarBase)
            DrawLine(s, j <= 40 ? 45 : 605, top - 1, x, top - 1, PenStyle::Dotted, 1, magenta);
    });
}

} // namespace vl
