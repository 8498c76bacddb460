#include "views/frequency_analyzer.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"
#include "gfx/number_text.h"
#include "shell/shared_state.h"
#include "views/bar_chart.h"
#include "views/period_titles.h"

#include <algorithm>

namespace vl {

using namespace gfx;

FrequencyAnalysis analyseFrequency(const EntryBuffer &buffer, int timePeriod)
{
    FrequencyAnalysis a;
    a.timePeriod = timePeriod;
    for (int i = PeriodStart.at(timePeriod); i <= kRingSize; ++i)
        for (int k = 1; k <= kNumbersPerDraw; ++k)
            ++a.count[buffer.byte(i, k)];
    a.high = std::max(1, *std::max_element(a.count.begin() + 1, a.count.end()));
    a.low = *std::min_element(a.count.begin() + 1, a.count.end());
    // Equal counts cannot happen for whole draws (no period length is a multiple of 4); should
    // they, a spread of one keeps the scale finite and every bar a stub.
    a.step = std::max(1, 331 / std::max(1, a.high - a.low));
    a.labelEvery = 16 / a.step + 1;
    return a;
}

FrequencyAnalysis analyseFrequency(const SharedState &state)
{
    return analyseFrequency(state.entryBuffer, state.TimePeriod);
}

void paintFrequencyAnalyzer(Surface &s, const FrequencyAnalysis &a)
{
    paintBarChartSkeleton(s, 610, 608, [](int) { return yellow; });
    s.setTextColour(maroon);
    writeText(s, 425, 5, periodTitle(a.timePeriod));

    s.setTextColour(navy);
    for (int k = 1; k * a.step < 335; ++k) {
        const int y = k * a.step, value = a.low + k;
        const bool labelled = value % a.labelEvery == 0;
        if (labelled) {
            const std::string text = rightAligned(value, 3);
            s.textOut(8, 347 - y, text, 3);
            s.textOut(612, 347 - y, text, 3);
        }
        const int tick = labelled ? 4 : 2;
        DrawLine(s, 39 - tick, 355 - y, 39, 355 - y, PenStyle::Solid, 1, purple);
        DrawLine(s, 610, 355 - y, 610 + tick, 355 - y, PenStyle::Solid, 1, purple);
    }
    const std::string base = rightAligned(a.low, 3);
    s.textOut(8, 351, base, 3);
    s.textOut(612, 351, base, 3);

    fromMiddleOutward([&](int n) {
        const int x = FrequencyAnalysis::barX(n), top = barTop(a.barHeight(n));
        DrawLine(s, x, 355, x, top, PenStyle::Solid, 3, purple);
        if (a.count[n] != a.low)
            DrawLine(s, n <= 40 ? 41 : 605, top, x, top, PenStyle::Dotted, 1, magenta);
    });
}

} // namespace vl
