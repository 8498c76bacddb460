#pragma once

#include "import/draw_import.h"

#include <optional>
#include <string>
#include <vector>

namespace vl::import {

// The rows in date order, whatever order the file has them in; a row that repeats its day's
// draw exactly is that draw again, not another. At most one draw a day is the one rule: where
// a day has two different draws the file is of a game drawn more than once a day, and the
// refusal names the day and both lines.
struct DateOrder
{
    std::vector<DrawImport::Row> rows;
    int repeated = 0;    // rows left out as repeats
    bool sorted = false; // the file was in neither date order
    std::optional<DrawImport::Problem> refusal;
};
DateOrder orderByDate(std::vector<DrawImport::Row> rows);

// The refusal of a file with two different draws on one date, lines `first` and `second`.
DrawImport::Problem severalDrawsADay(const std::string &date, int first, int second);

// A real draw of 20 out of 80 has no number above 70 with a chance of 0.046, and none above 79
// with 0.25: a file of 30 draws or more without any number above m < 80 is of a game of 20 out
// of m. The refusal says so.
std::optional<std::string> otherPoolSize(const std::vector<DrawImport::Row> &rows);
inline constexpr int kDrawsThatTellThePool = 30;

} // namespace vl::import
