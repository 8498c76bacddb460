/*
 * Builds the chance band for a chart from its raw counts. The band comes first, since both the
 * tally of counts outside it and the three rules are taken from it.
 */
#include "analysis/chance_overlay.h"

#include "texts/number_text.h"

#include <tuple>

namespace vl {

ChanceOverlay chanceOverlay(const ByNumber<int> &count, int trials, double probability, int without,
                            const std::function<int(double count)> &rowOf, int top, int bottom)
{
    ChanceOverlay overlay;
    overlay.band = chanceBand(trials, probability);
    std::tie(overlay.outside, overlay.expectedOutside) = countsOutside(count, overlay.band, without);
    const ChanceBand &band = overlay.band;
    for (const auto &[value, limit] :
         {std::pair{double(band.lower), true}, {band.expected, false}, {double(band.upper), true}}) {
        // The caller's scale decides the row, and a limit that falls off the chart is dropped, not
        // moved to its edge.
        const int y = rowOf(value);
        if (y >= top && y <= bottom)
            overlay.rules.push_back({y, limit});
    }
    overlay.text = std::to_string(overlay.outside)
                   + " outside the chance band; chance alone: " + fixedPoint(overlay.expectedOutside, 1);
    return overlay;
}

} // namespace vl
