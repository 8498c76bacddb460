#pragma once

#include "analysis/chance_overlay.h"
#include "analysis/count_scale.h"
#include "archive/draw_record.h"

#include <optional>

namespace vl {

// What the three count charts share: a count for each number, the lowest and highest of them
// on the chart's scale, and the band chance alone keeps them in when asked for.
struct CountChart
{
    ByNumber<int> count{};
    int high = 1, low = 0; // over the numbers charted
    CountScale scale;
    std::optional<ChanceOverlay> chance; // when asked for

    // The height of a bar of `value` counts, a whole count or not, in pixels.
    int heightOf(double value) const { return scale.heightOf(value - low); }
    int barHeight(int n) const { return heightOf(count[n]); }

    // The range of the counts of every number but `without` (0: none), at least 1 high, and the
    // scale that fits it into `span` pixels.
    void fitScale(int span, CountScale::Pixels pixels, int without = 0);
    // The band of Binomial(trials, probability) at the rows of this chart's scale (`without` as
    // for chanceOverlay).
    void overlayChance(int trials, double probability, int without = 0);
};

} // namespace vl
