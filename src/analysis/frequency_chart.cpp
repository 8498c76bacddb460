/*
 * Tallies each number from draw 0 to the selected draw, then fits the scale and, on request, the
 * chance band.
 */
#include "analysis/frequency_chart.h"

#include "archive/calendar.h"
#include "archive/draw_archive.h"

namespace vl {

FrequencyChart analyseFrequencyChart(const DrawArchive &archive, int lastDraw, std::string caption, bool withChance)
{
    FrequencyChart c;
    c.lastDraw = lastDraw;
    c.caption = std::move(caption);
    const CalendarDate first = archive.dateOf(0);
    c.fromText = archive.withTimeOfDraw(std::string(weekdayName(first.weekday)) + ' ' + longDateText(first), 0);
    // The bound is inclusive, in step with countedDraws(): a lastDraw of 9 reads ten draws.
    for (int d = 0; d <= lastDraw; ++d)
        for (std::uint8_t number : archive.draw(d))
            ++c.count[number];
    c.fitScale(kFrequencySpan, CountScale::Pixels::Fractional);
    if (withChance)
        c.overlayChance(c.countedDraws(), kNumberChance);
    return c;
}

} // namespace vl
