#include "analysis/frequency.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"
#include "layout/bar_charts.h"

#include <algorithm>

namespace vl {

FrequencyAnalysis analyseFrequency(const EntryBuffer &buffer, int timePeriod, bool withChance)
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
    a.scale = countScale(a.high - a.low, kFrequencySpan, CountScale::Pixels::Whole);
    if (withChance) {
        const auto row = [&](double count) { return kBarBase - a.heightOf(count); };
        a.chance = chanceOverlay(a.count, a.countedDraws(), kNumberChance, 0, row, kBarAreaTop, kBarBase);
    }
    return a;
}

} // namespace vl
