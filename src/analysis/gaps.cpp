#include "analysis/gaps.h"

#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "archive/periods.h"

namespace vl {

namespace {

void record(GapHistogram &h, int gap)
{
    ++h.count[gap <= 98 ? gap : 99];
}

} // namespace

int skippingPeriodLength(int timePeriod, int drawCount)
{
    return timePeriod == kWholeArchivePeriod ? drawCount : PeriodLength.at(timePeriod);
}

GapHistogram analyseGaps(const DrawArchive &archive, int testedNumber, int timePeriod)
{
    GapHistogram h;
    h.testedNumber = testedNumber;
    h.timePeriod = timePeriod;
    h.periodNames = periodNamesOf(archive);
    h.drawCount = archive.DrawCount();
    h.sinceText = "  Draws since " + longDateText(archive.dateOf(0));
    const int newest = h.drawCount - 1;
    const int length = skippingPeriodLength(timePeriod, h.drawCount);
    int afterPrevious = 0; // the index after the previous appearance; the archive's start at first
    for (int i = 0; i <= newest; ++i) {
        if (!containsNumber(archive.draw(i), testedNumber))
            continue;
        const int gap = i - afterPrevious;
        afterPrevious = i + 1;
        if (i > newest - length)
            record(h, gap); // measured to the previous appearance, even one before the period
    }
    if (afterPrevious < newest + 1)
        record(h, newest + 1 - afterPrevious); // the open run, whatever the period
    return h;
}

} // namespace vl
