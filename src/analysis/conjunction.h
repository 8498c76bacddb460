#pragma once

#include "analysis/chance_overlay.h"
#include "analysis/count_scale.h"
#include "archive/draw_record.h"
#include "layout/bar_charts.h"
#include "texts/period_names.h"

#include <array>
#include <cmath>
#include <optional>

namespace vl {

class EntryBuffer;

// For the draws of a recent period that hold the tested number: how often each other number
// came with it.
struct ConjunctionAnalysis
{
    int testedNumber = 1;
    int timePeriod = 1;
    PeriodNames periodNames = PeriodNames::ByCalendar;
    ByNumber<int> count{};               // the tested number's own counter is 0
    int drawn = 0;                       // draws of the period that hold the tested number
    int high = 1, low = 0;               // over the other numbers
    CountScale scale;                    // whole pixels a count
    std::optional<ChanceOverlay> chance; // when asked for

    static constexpr int barX(int n) { return barXFrom(kAnalyzerBarOrigin, n); }
    // The height of a bar of `value` counts, a whole count or not, in pixels.
    int heightOf(double value) const { return scale.heightOf(value - low); }
    int barHeight(int n) const { return heightOf(count[n]); }
};

// With `withChance`, also the band chance alone keeps each count in: Binomial(m, 19/79) over
// the m draws that hold the tested number.
ConjunctionAnalysis analyseConjunction(const EntryBuffer &buffer, int testedNumber, int timePeriod,
                                       bool withChance = false);

} // namespace vl
