#pragma once

#include "layout/geometry.h"
#include "texts/period_names.h"

#include <array>
#include <optional>
#include <string>

namespace vl {

class EntryBuffer;

// The least-squares line of one period fitted to the tested number's drawing record (1 drawn,
// 0 not) against the draw's position, with the texts of its row.
struct RegressionRow
{
    int period = 1;
    int draws = 0;       // n
    int firstRecord = 1; // s = 183 - n
    int baseLine = 0;    // y of the line's right end
    Rgb colour{};
    double meanY = 0, slope = 0, intercept = 0, end = 0;
    std::optional<double> correlation; // none when the number was drawn in none or all draws
    int y0 = 0, y1 = 0;
    std::string correlationText; // C, left-padded to 8
    std::string percentText;     // "{" P "%}"
    std::string factorText;      // 1000 x slope, left-padded to 7
    std::string frequencyText;   // 100 x meanY, left-padded to 5, with "%"
    Point lineFrom, lineTo;
};

struct RegressionAnalysis
{
    int testedNumber = 1;
    PeriodNames periodNames = PeriodNames::ByCalendar;
    std::array<bool, 183> drawnIn{}; // by `EntryBuffer` record 1..182
    std::array<RegressionRow, 5> rows;

    static constexpr int drawX(int record) { return 3 * record + 46; }
};

RegressionAnalysis analyseRegression(const EntryBuffer &buffer, int testedNumber);

} // namespace vl
