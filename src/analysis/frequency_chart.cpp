#include "analysis/frequency_chart.h"

#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "layout/bar_charts.h"

#include <algorithm>
#include <cmath>

namespace vl {

FrequencyChart analyseFrequencyChart(const DrawArchive &archive, int lastDraw, std::string caption, bool withChance)
{
    FrequencyChart c;
    c.lastDraw = lastDraw;
    c.caption = std::move(caption);
    const CalendarDate first = archive.dateOf(0);
    c.fromText = archive.withTimeOfDraw(std::string(weekdayName(first.weekday)) + ' ' + longDateText(first), 0);
    for (int d = 0; d <= lastDraw; ++d)
        for (std::uint8_t number : archive.draw(d))
            ++c.count[number];
    c.high = std::max(1, *std::max_element(c.count.begin() + 1, c.count.end()));
    c.low = *std::min_element(c.count.begin() + 1, c.count.end());
    c.scale = countScale(c.high - c.low, kFrequencySpan, CountScale::Pixels::Fractional);
    if (withChance) {
        const auto row = [&](double count) { return kBarBase - c.heightOf(count); };
        c.chance = chanceOverlay(c.count, c.countedDraws(), kNumberChance, 0, row, kBarAreaTop, kBarBase);
    }
    return c;
}

} // namespace vl
