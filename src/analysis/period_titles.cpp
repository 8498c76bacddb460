/*
 * Looks up a chart title in a fixed table; the range test keeps other periods from indexing
 * outside it.
 */
#include "analysis/period_titles.h"

#include <array>

namespace vl {

std::string_view periodTitle(int timePeriod)
{
    static constexpr std::array<std::string_view, 5> kTitles{
        "Past 6 Months - 182 Draws", "Past 3 Months - 91 Draws", "Past 6 Weeks - 42 Draws",
        "Past 3 Weeks - 21 Draws", "Past Week - 7 Draws"};
    return timePeriod >= 1 && timePeriod <= 5 ? kTitles[timePeriod - 1] : std::string_view{};
}

} // namespace vl
