#pragma once

#include "analysis/chance_overlay.h"
#include "analysis/period_names.h"
#include "archive/periods.h"

#include <array>
#include <cmath>
#include <optional>

namespace vl {

class EntryBuffer;

// How often each number was drawn in a recent period, on a scale that starts at the lowest
// count.
struct FrequencyAnalysis
{
    int timePeriod = 1;
    PeriodNames periodNames = PeriodNames::ByCalendar;
    std::array<int, 81> count{}; // count[0] collects the zero bytes of empty records
    int high = 1, low = 0;
    int step = 1;                        // pixels per unit of count
    int labelEvery = 1;                  // ruler values that are multiples of this carry a label
    std::optional<ChanceOverlay> chance; // when asked for

    // The draws the counts are over.
    int countedDraws() const { return PeriodLength.at(timePeriod); }
    static constexpr int barX(int n) { return 7 * n + 40; }
    // The height of a bar of `value` counts, a whole count or not, in pixels.
    int heightOf(double value) const { return int(std::lround((value - low) * step)); }
    int barHeight(int n) const { return heightOf(count[n]); }
};

// With `withChance`, also the band chance alone keeps each count in: Binomial(n, 1/4) over the
// n draws of the period.
FrequencyAnalysis analyseFrequency(const EntryBuffer &buffer, int timePeriod, bool withChance = false);

} // namespace vl
