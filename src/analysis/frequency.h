#pragma once

#include "analysis/count_chart.h"
#include "archive/periods.h"
#include "layout/bar_charts.h"
#include "texts/period_names.h"

namespace vl {

class EntryBuffer;

// How often each number was drawn in a recent period, on a scale of whole pixels a count that
// starts at the lowest count; count[0] collects the zero bytes of empty records.
struct FrequencyAnalysis : CountChart
{
    int timePeriod = 1;
    PeriodNames periodNames = PeriodNames::ByCalendar;

    // The draws the counts are over.
    int countedDraws() const { return PeriodLength.at(timePeriod); }
    static constexpr int barX(int n) { return barXFrom(kAnalyzerBarOrigin, n); }
};

// With `withChance`, also the band chance alone keeps each count in: Binomial(n, 1/4) over the
// n draws of the period.
FrequencyAnalysis analyseFrequency(const EntryBuffer &buffer, int timePeriod, bool withChance = false);

} // namespace vl
