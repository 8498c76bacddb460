#include "analysis/conjunction.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"
#include "layout/bar_charts.h"

#include <algorithm>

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
    int high = 1, low = 32000;
    for (int n = 1; n <= 80; ++n) {
        if (n == testedNumber)
            continue;
        high = std::max(high, a.count[n]);
        low = std::min(low, a.count[n]);
    }
    a.high = high;
    a.low = low;
    // All other counts can be equal (the tested number drawn in a multiple of 79 draws): every
    // bar is then a stub.
    a.scale = countScale(high - low, kConjunctionSpan, CountScale::Pixels::Whole);
    if (withChance) {
        const auto row = [&](double count) { return kBarBase - a.heightOf(count); };
        a.chance = chanceOverlay(a.count, a.drawn, kPartnerChance, testedNumber, row, kBarAreaTop, kBarBase);
    }
    return a;
}

} // namespace vl
