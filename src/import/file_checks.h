#pragma once

#include "import/draw_import.h"

#include <optional>
#include <string>
#include <vector>

namespace vl::import {

// The rows in order of date and, within a day, of time, whatever order the file has them in;
// a row that repeats a draw exactly (date, time, number and numbers) is that draw again, not
// another. A day's several draws are ordered by their times where every one has a time, else
// by their draw numbers; where neither orders them the file is refused, naming the day and two
// of its lines. Two different draws at one date and time (or of one draw number) are both bad
// lines, each told of the other.
struct DateOrder
{
    DrawImport::Rows rows;
    std::vector<DrawImport::Problem> clashes; // the lines of draws that share a date and time
    int repeated = 0;                         // rows left out as repeats
    bool sorted = false;                      // the file was in neither date order
    bool severalADay = false;                 // some day has more than one draw
    std::optional<DrawImport::Problem> refusal;
};
DateOrder orderByDate(DrawImport::Rows rows);

// A real draw of 20 out of 80 has no number above 70 with a chance of 0.046, and none above 79
// with 0.25: a file of 30 draws or more without any number above m < 80 is of a game of 20 out
// of m. The refusal says so.
std::optional<std::string> otherPoolSize(const DrawImport::Rows &rows);
inline constexpr int kDrawsThatTellThePool = 30;

} // namespace vl::import
