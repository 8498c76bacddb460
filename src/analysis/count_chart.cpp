/*
 * Fits a count chart's scale and lays the chance band over it. fitScale must run before
 * overlayChance, whose rows depend on the `low` and `scale` it sets.
 */
#include "analysis/count_chart.h"

#include "layout/bar_charts.h"

#include <algorithm>
#include <limits>

namespace vl {

void CountChart::fitScale(int span, CountScale::Pixels pixels, int without)
{
    high = 1;
    low = std::numeric_limits<int>::max();
    for (int n = 1; n <= kHighestNumber; ++n) {
        if (n == without)
            continue;
        high = std::max(high, count[n]);
        low = std::min(low, count[n]);
    }
    scale = countScale(high - low, span, pixels);
}

void CountChart::overlayChance(int trials, double probability, int without)
{
    // Rows grow downwards, so a bar's height is subtracted from the base row.
    const auto row = [this](double value) { return kBarBase - heightOf(value); };
    chance = chanceOverlay(count, trials, probability, without, row, kBarAreaTop, kBarBase);
}

} // namespace vl
