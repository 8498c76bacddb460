#include "analysis/frequency_chart.h"

#include "analysis/bar_geometry.h"
#include "archive/calendar.h"
#include "archive/draw_archive.h"

#include <algorithm>
#include <cmath>

namespace vl {

int FrequencyChart::heightOf(double value) const
{
    return int(std::trunc((value - low) * scale));
}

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
    // With all 80 counts equal every bar is a stub whatever the scale; scale as for a spread
    // of one so that the ruler stays finite.
    c.scale = std::max(0.1, 331.0 / std::max(1, c.high - c.low));
    c.step = int(std::trunc(16 / c.scale)) + 1;
    if (withChance) {
        const auto row = [&](double count) { return kBarBase - c.heightOf(count); };
        c.chance = chanceOverlay(c.count, c.countedDraws(), kNumberChance, 0, row, kBarAreaTop, kBarBase);
    }
    return c;
}

} // namespace vl
