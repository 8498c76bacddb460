#pragma once

#include "layout/geometry.h"

#include <string>
#include <vector>

namespace vl {

class DrawArchive;
struct CalendarDate;

// The running line of the tested number from the selected start draw, over at most 600 draws:
// up 3.9 pixels for a draw with the number, down 1.3 for one without, level for a number
// drawn one draw in four.
struct TrendGraph
{
    int testedNumber = 1;
    int draws = 0;           // n: from the start to the newest draw
    int lastDraw = 0;        // the last draw plotted
    std::string countText;   // "600  Draws", "1 Draw", "n  Draws"
    std::string fromText;    // `SelectedDateText`
    std::string toText;      // the last draw's date, two blanks after the weekday
    std::vector<Point> line; // from (7,220), one point per draw
};

inline constexpr int kTrendZeroLine = 220;
inline constexpr int kTrendMaxDraws = 600;

// "Tuesday  January 28, 1997": the weekday, two blanks, the month, the day in two characters.
std::string trendDateText(const CalendarDate &date);

TrendGraph analyseTrend(const DrawArchive &archive, int startDraw, int testedNumber, std::string fromText);

} // namespace vl
