#pragma once

#include "analysis/chance_overlay.h"
#include "analysis/count_scale.h"
#include "archive/draw_record.h"
#include "layout/bar_charts.h"

#include <array>
#include <optional>
#include <string>

namespace vl {

class DrawArchive;

// How often each number was drawn from the first draw up to and including the selected one,
// on a scale that starts at the lowest count.
struct FrequencyChart
{
    int lastDraw = 0;
    std::string caption;  // `SelectedDrawCaption`
    std::string fromText; // the first draw's date: "Sunday November 8, 1992"
    ByNumber<int> count{};
    int high = 1, low = 0;
    CountScale scale;                    // a fraction of a pixel a count, at least 0.1
    std::optional<ChanceOverlay> chance; // when asked for

    // The draws the counts are over.
    int countedDraws() const { return lastDraw + 1; }
    static constexpr int barX(int n) { return barXFrom(kChartBarOrigin, n); }
    // The height of a bar of `value` counts, a whole count or not, in pixels.
    int heightOf(double value) const { return scale.heightOf(value - low); }
    int barHeight(int n) const { return heightOf(count[n]); }
};

// With `withChance`, also the band chance alone keeps each count in: Binomial(n, 1/4) over the
// n draws up to the last one.
FrequencyChart analyseFrequencyChart(const DrawArchive &archive, int lastDraw, std::string caption,
                                     bool withChance = false);

} // namespace vl
