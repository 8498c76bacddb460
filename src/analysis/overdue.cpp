#include "analysis/overdue.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"

#include <cmath>

namespace vl {

int OverdueAnalysis::barHeight(int n) const
{
    return 4 * int(std::trunc(rating[n] * factor)); // heights come in steps of 4 pixels
}

OverdueAnalysis analyseOverdue(const EntryBuffer &buffer)
{
    OverdueAnalysis a;
    // Block p runs from the start of period p to just before the start of period p + 1 and
    // weighs p; its divisor is PeriodHalf[p], not always its number of draws.
    for (int p = 1; p <= kRecentPeriods; ++p) {
        ByNumber<int> count{};
        for (int i = PeriodStart[p]; i < PeriodStart[p + 1]; ++i)
            for (int k = 1; k <= kNumbersPerDraw; ++k)
                ++count[buffer.byte(i, k)];
        for (int n = 1; n <= 80; ++n)
            a.raw[n] -= p * (double(count[n]) / PeriodHalf[p] - OverdueAnalysis::kBaseline);
    }
    double low = 0, high = -200;
    for (int n = 1; n <= 80; ++n) {
        low = std::min(low, a.raw[n]);
        high = std::max(high, a.raw[n]);
    }
    a.rating = a.raw;
    if (low < 0) {
        high -= low;
        for (int n = 1; n <= 80; ++n)
            a.rating[n] -= low;
        low = 0;
    }
    a.low = low;
    a.high = high;
    // All ratings equal after the shift leaves no spread: every rating is then 0 and every bar
    // a stub whatever the scale, so scale as for a spread of one.
    const double spread = high - low;
    a.scale = spread > 0 ? int(std::trunc(331 / spread)) : 331;
    a.factor = a.scale * 0.25;
    return a;
}

} // namespace vl
