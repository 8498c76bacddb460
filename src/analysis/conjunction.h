#pragma once

#include "analysis/count_chart.h"
#include "layout/bar_charts.h"
#include "texts/period_names.h"

namespace vl {

class EntryBuffer;

// For the draws of a recent period that hold the tested number: how often each other number
// came with it, on a scale of whole pixels a count over the other numbers; the tested number's
// own counter is 0.
struct ConjunctionAnalysis : CountChart
{
    int testedNumber = 1;
    int timePeriod = 1;
    PeriodNames periodNames = PeriodNames::ByCalendar;
    int drawn = 0; // draws of the period that hold the tested number

    static constexpr int barX(int n) { return barXFrom(kAnalyzerBarOrigin, n); }
};

// With `withChance`, also the band chance alone keeps each count in: Binomial(m, 19/79) over
// the m draws that hold the tested number.
ConjunctionAnalysis analyseConjunction(const EntryBuffer &buffer, int testedNumber, int timePeriod,
                                       bool withChance = false);

} // namespace vl
