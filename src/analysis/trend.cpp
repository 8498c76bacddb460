/*
 * Plots a tested number's record as a line that moves with every draw, and writes the texts for
 * its range and length.
 */
#include "analysis/trend.h"

#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "texts/number_text.h"

#include <cmath>

namespace vl {

std::string trendDateText(const CalendarDate &date)
{
    return std::string(weekdayName(date.weekday)) + "  " + std::string(monthName(date.month)) + " "
           + rightAligned(date.day, 2) + ", " + std::to_string(date.year);
}

TrendGraph analyseTrend(const DrawArchive &archive, int startDraw, int testedNumber, std::string fromText)
{
    TrendGraph g;
    g.testedNumber = testedNumber;
    g.draws = archive.DrawCount() - startDraw;
    g.fromText = std::move(fromText);
    if (g.draws > kTrendMaxDraws)
        g.countText = "600  Draws";
    else if (g.draws == 1)
        g.countText = "1 Draw";
    else
        g.countText = std::to_string(g.draws) + "  Draws";
    // The start draw itself is plotted, hence the minus one: from draw 100, 600 draws end at 699.
    g.lastDraw = g.draws > kTrendMaxDraws ? startDraw + kTrendMaxDraws - 1 : archive.DrawCount() - 1;
    g.toText = archive.withTimeOfDraw(trendDateText(archive.dateOf(g.lastDraw)), g.lastDraw);

    double level = kTrendZeroLine;
    int x = 7;
    g.line.push_back({x, kTrendZeroLine});
    for (int i = startDraw; i <= g.lastDraw; ++i) {
        // Smaller y is higher on the screen. One hit and three misses cancel: -3.9 + 3 * 1.3 = 0.
        // The fraction stays in level and only the plotted point is truncated, so rounding does
        // not build up.
        level += containsNumber(archive.draw(i), testedNumber) ? -3.9 : 1.3;
        g.line.push_back({++x, int(std::trunc(level))});
    }
    return g;
}

} // namespace vl
