#include "analysis/frequency.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"

namespace vl {

FrequencyAnalysis analyseFrequency(const EntryBuffer &buffer, int timePeriod, bool withChance)
{
    FrequencyAnalysis a;
    a.timePeriod = timePeriod;
    for (int i = PeriodStart.at(timePeriod); i <= kRingSize; ++i)
        for (int k = 1; k <= kNumbersPerDraw; ++k)
            ++a.count[buffer.byte(i, k)];
    // Equal counts cannot happen for whole draws (no period length is a multiple of 4); should
    // they, the scale is that of a spread of one and every bar a stub.
    a.fitScale(kFrequencySpan, CountScale::Pixels::Whole);
    if (withChance)
        a.overlayChance(a.countedDraws(), kNumberChance);
    return a;
}

} // namespace vl
