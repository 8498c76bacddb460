/*
 * Paints the conjunction chart for the tested number and turns clicks on it into a new tested
 * number. A click passes through ConjunctionClickX in the shared state: acceptConjunctionClick
 * stores or clears it, and applyConjunctionClick converts it later. The paint itself reads only
 * the finished analysis, so the click must be applied before that analysis is made.
 */
#include "views/conjunction_analyzer.h"

#include "session/shared_state.h"
#include "texts/number_text.h"
#include "views/bar_chart.h"

namespace vl {

using namespace gfx;

bool acceptConjunctionClick(SharedState &state, int x, int y)
{
    state.ConjunctionClickX = x;
    if (x >= 44 && x <= 603 && y >= 31 && y <= 392)
        return true;
    state.ConjunctionClickX = kNoConjunctionClick;
    return false;
}

void applyConjunctionClick(SharedState &state)
{
    // The marker for no click, 1000, fails this test, whereas accepted clicks end at 603. Each
    // number owns 7 pixels: x = 44 to 50 gives 1, x = 597 to 603 gives 80.
    if (state.ConjunctionClickX < 900)
        state.TestedNumber = (state.ConjunctionClickX - 44) / 7 + 1;
}

void paintConjunctionAnalyzer(Surface &s, const ConjunctionAnalysis &a)
{
    paintBarChartSkeleton(s, 630, 609, [&](int n) { return n == a.testedNumber ? yellow : maroon; });
    if (a.chance)
        paintChanceRules(s, *a.chance, 42, 608);
    s.setTextColour(maroon);
    writeText(s, 55, 3, periodTitle(a.timePeriod, a.periodNames));
    s.setTextColour(yellow);
    writeText(s, 440, 3, rightAligned(a.testedNumber, 2));
    writeText(s, 528, 3, rightAligned(a.drawn, 3));
    s.setTextColour(purple);
    writeText(s, 380, 3, "Number:");
    writeText(s, 480, 3, "Drawn:");
    writeText(s, 560, 3, a.drawn == 1 ? "Time" : "Times");

    const int step = int(a.scale.pixelsPerCount);
    for (int k = 1; k * step < 360; ++k) {
        // Labels go by the count, not by the step: with low 10, labelEvery 5 and 20 pixels per
        // count, the first is 15 at height 100.
        const int value = a.low + k, height = k * step;
        if (value % a.scale.labelEvery != 0 || height >= 340)
            continue;
        const std::string text = rightAligned(value, 3);
        writeText(s, 8, 347 - height, text);
        writeText(s, 612, 347 - height, text);
        DrawLine(s, 36, kBarBase - height, 40, kBarBase - height, PenStyle::Solid, 1, purple);
        DrawLine(s, 610, kBarBase - height, 614, kBarBase - height, PenStyle::Solid, 1, purple);
    }
    writeText(s, 8, 348, rightAligned(a.low, 3));

    if (a.chance)
        writeChanceText(s, *a.chance, 55, 18);
    fromMiddleOutward([&](int m) {
        // The tested number has no bar; its yellow label marks its place.
        if (m == a.testedNumber)
            return;
        const int x = ConjunctionAnalysis::barX(m), top = barTop(a.barHeight(m));
        DrawLine(s, x, kBarBase, x, top, PenStyle::Solid, 3, navy);
        // A number at the lowest count gets no guide line to the axis.
        if (a.count[m] != a.low)
            DrawLine(s, m <= 40 ? 44 : 605, top, x, top, PenStyle::Dotted, 1, magenta);
    });
}

} // namespace vl
