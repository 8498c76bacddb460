#include "views/conjunction_analyzer.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"
#include "gfx/number_text.h"
#include "shell/shared_state.h"
#include "views/bar_chart.h"
#include "views/period_titles.h"

#include <algorithm>

namespace vl {

using namespace gfx;

ConjunctionAnalysis analyseConjunction(const EntryBuffer &buffer, int testedNumber, int timePeriod)
{
    ConjunctionAnalysis a;
    a.testedNumber = testedNumber;
    a.timePeriod = timePeriod;
    for (int i = PeriodStart.at(timePeriod); i <= kRingSize; ++i) {
        const DrawRecord &record = buffer.record(i);
        if (containsNumber(record, testedNumber))
            for (std::uint8_t number : record)
                ++a.count[number];
    }
    a.drawn = a.count[testedNumber];
    a.count[testedNumber] = 0;
    int high = 1, low = 32000;
    for (int n = 1; n <= 80; ++n) {
        if (n == testedNumber)
            continue;
        high = std::max(high, a.count[n]);
        low = std::min(low, a.count[n]);
    }
    a.high = high;
    a.low = low;
    // All other counts equal (the tested number drawn in a multiple of 79 draws) leaves no
    // spread; scaling as for a spread of one keeps every bar a stub and the ruler finite.
    a.scale = 317 / std::max(1, high - low);
    a.step = 16 / a.scale + 1;
    return a;
}

ConjunctionAnalysis analyseConjunction(const SharedState &state)
{
    return analyseConjunction(state.entryBuffer, state.TestedNumber, state.TimePeriod);
}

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
    if (state.ConjunctionClickX < 900)
        state.TestedNumber = (state.ConjunctionClickX - 44) / 7 + 1;
}

void paintConjunctionAnalyzer(Surface &s, const ConjunctionAnalysis &a)
{
    paintBarChartSkeleton(s, 630, 609, [&](int n) { return n == a.testedNumber ? yellow : maroon; });
    s.setTextColour(maroon);
    writeText(s, 55, 3, periodTitle(a.timePeriod));
    s.setTextColour(yellow);
    writeText(s, 440, 3, rightAligned(a.testedNumber, 2));
    writeText(s, 528, 3, rightAligned(a.drawn, 3));
    s.setTextColour(purple);
    writeText(s, 380, 3, "Number:");
    writeText(s, 480, 3, "Drawn:");
    writeText(s, 560, 3, a.drawn == 1 ? "Time" : "Times");

    for (int k = 1; k * a.scale < 360; ++k) {
        const int value = a.low + k, height = k * a.scale;
        if (value % a.step != 0 || height >= 340)
            continue;
        const std::string text = rightAligned(value, 3);
        writeText(s, 8, 347 - height, text);
        writeText(s, 612, 347 - height, text);
        DrawLine(s, 36, 355 - height, 40, 355 - height, PenStyle::Solid, 1, purple);
        DrawLine(s, 610, 355 - height, 614, 355 - height, PenStyle::Solid, 1, purple);
    }
    writeText(s, 8, 348, rightAligned(a.low, 3));

    fromMiddleOutward([&](int m) {
        if (m == a.testedNumber)
            return;
        const int x = ConjunctionAnalysis::barX(m), top = barTop(a.barHeight(m));
        DrawLine(s, x, 355, x, top, PenStyle::Solid, 3, navy);
        if (a.count[m] != a.low)
            DrawLine(s, m <= 40 ? 44 : 605, top, x, top, PenStyle::Dotted, 1, magenta);
    });
}

} // namespace vl
