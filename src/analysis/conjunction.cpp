#include "analysis/conjunction.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"

namespace vl {

ConjunctionAnalysis analyseConjunction(const EntryBuffer &buffer, int testedNumber, int timePeriod, bool withChance)
{
    ConjunctionAnalysis a;
    a.testedNumber = testedNumber;
    a.timePeriod = timePeriod;
    for (int i = PeriodStart.at(timePeriod); i <= kRingSize; ++i) {
        const DrawRecord &record = buffer.record(i);
        if (containsNumber(record, testedNumber))
            for (std::uint8_t number : record)
                ++a.count[number];
    }
    a.drawn = a.count[testedNumber];
    a.count[testedNumber] = 0;
    // All other counts can be equal (the tested number drawn in a multiple of 79 draws): every
    // bar is then a stub.
    a.fitScale(kConjunctionSpan, CountScale::Pixels::Whole, testedNumber);
    if (withChance)
        a.overlayChance(a.drawn, kPartnerChance, testedNumber);
    return a;
}

} // namespace vl
