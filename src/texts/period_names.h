#pragma once

#include <string>
#include <string_view>

namespace vl {

class DrawArchive;

// How the periods of the newest 182, 91, 42, 21 and 7 draws are named: by the months and weeks
// they span for a daily game; by their draws for a game drawn several times a day, whose 182
// draws may be a single day's.
enum class PeriodNames { ByCalendar, ByDraws };
PeriodNames periodNamesOf(const DrawArchive &archive);

// The name of `TimePeriod` 1..5 ("Past 6 Months" ..., or "Last 182 Draws" ...); empty otherwise.
std::string periodName(int timePeriod, PeriodNames names);

// The chart title of `TimePeriod` 1..5 ("Past 6 Months - 182 Draws" ..., or "Last 182 Draws"
// ...); empty otherwise.
std::string periodTitle(int timePeriod, PeriodNames names);

// A text of the daily game that names periods, in the words of `names`: "Past 3 Weeks" reads
// "Last 21 Draws", "<-6 Months Back" "<-182 Draws Back", "6 Weeks" "42 Draws". `shorter` drops
// the "Last", for a control that holds no more.
std::string namingPeriods(std::string text, PeriodNames names, bool shorter = false);

} // namespace vl
