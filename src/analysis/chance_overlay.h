#pragma once

#include "archive/draw_record.h"
#include "statistics/chance.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vl {

// The chance band as a count chart draws it: the expected count as a solid rule and the 95 %
// limits as dashed ones, at the rows the chart's own scale gives them (only those within the
// chart), and the line that says how many counts lie outside the band.
struct ChanceOverlay
{
    ChanceBand band;
    int outside = 0;            // counts outside the band
    double expectedOutside = 0; // how many chance alone puts there
    struct Rule
    {
        int y;
        bool limit; // a 95 % limit; else the expected count
        bool operator==(const Rule &) const = default;
    };
    std::vector<Rule> rules; // the lower limit, the expected count, the upper limit
    std::string text;        // "5 outside the chance band; chance alone: 4.0"
};
// The band of the 80 counts (`without` left out, as for countsAgainstChance) on a chart whose
// `rowOf` gives the row of a count; rows outside top..bottom are left out. Without the
// p-values, which a picture does not need.
ChanceOverlay chanceOverlay(const ByNumber<int> &count, int trials, double probability, int without,
                            const std::function<int(double count)> &rowOf, int top, int bottom);

} // namespace vl
