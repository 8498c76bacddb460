#pragma once

#include "texts/period_names.h"

#include <array>
#include <string>

namespace vl {

class DrawArchive;

// How many draws the tested number skipped before each of its appearances in the period,
// and the open run since its last one: slot g counts gaps of g draws, slot 99 every gap of
// 99 or more.
struct GapHistogram
{
    int testedNumber = 1;
    int timePeriod = 1;
    PeriodNames periodNames = PeriodNames::ByCalendar;
    int drawCount = 0;                                        // newest + 1
    std::string sinceText = "  Draws since November 8, 1992"; // the label of every draw, from the first's date
    std::array<int, 100> count{};
};

// Period length in draws of `TimePeriod` 1..6 (6: every draw).
int skippingPeriodLength(int timePeriod, int drawCount);

GapHistogram analyseGaps(const DrawArchive &archive, int testedNumber, int timePeriod);

} // namespace vl
