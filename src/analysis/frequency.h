#pragma once

#include "analysis/chance_overlay.h"
#include "analysis/count_scale.h"
#include "archive/draw_record.h"
#include "archive/periods.h"
#include "layout/bar_charts.h"
#include "texts/period_names.h"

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
    ByNumber<int> count{}; // count[0] collects the zero bytes of empty records
    int high = 1, low = 0;
    CountScale scale;                    // whole pixels a count
    std::optional<ChanceOverlay> chance; // when asked for

    // The draws the counts are over.
    int countedDraws() const { return PeriodLength.at(timePeriod); }
    static constexpr int barX(int n) { return barXFrom(kAnalyzerBarOrigin, n); }
    // The height of a bar of `value` counts, a whole count or not, in pixels.
    int heightOf(double value) const { return scale.heightOf(value - low); }
    int barHeight(int n) const { return heightOf(count[n]); }
};

// With `withChance`, also the band chance alone keeps each count in: Binomial(n, 1/4) over the
// n draws of the period.
FrequencyAnalysis analyseFrequency(const EntryBuffer &buffer, int timePeriod, bool withChance = false);

} // namespace vl
