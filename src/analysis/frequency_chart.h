#pragma once

#include "analysis/count_chart.h"
#include "layout/bar_charts.h"

#include <string>

namespace vl {

class DrawArchive;

// How often each number was drawn from the first draw up to and including the selected one,
// on a scale of a fraction of a pixel a count (at least 0.1) that starts at the lowest count.
struct FrequencyChart : CountChart
{
    int lastDraw = 0;
    std::string caption;  // `SelectedDrawCaption`
    std::string fromText; // the first draw's date: "Sunday November 8, 1992"

    // The draws the counts are over.
    int countedDraws() const { return lastDraw + 1; }
    static constexpr int barX(int n) { return barXFrom(kChartBarOrigin, n); }
};

// With `withChance`, also the band chance alone keeps each count in: Binomial(n, 1/4) over the
// n draws up to the last one.
FrequencyChart analyseFrequencyChart(const DrawArchive &archive, int lastDraw, std::string caption,
                                     bool withChance = false);

} // namespace vl
