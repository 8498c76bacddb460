#pragma once

#include <array>

namespace vl {

// Index p is a `TimePeriod` (1..6) or an age band (1..5); index 0 is unused.
// Period p covers `EntryBuffer` records PeriodStart[p]..182; PeriodStart[6] = 183 covers none.
inline constexpr std::array<int, 7> PeriodStart{0, 1, 92, 141, 162, 176, 183};
inline constexpr std::array<int, 6> PeriodLength{0, 182, 91, 42, 21, 7};
inline constexpr std::array<int, 6> PeriodHalf{0, 91, 45, 21, 10, 3};

constexpr int kRecentPeriods = 5; // `TimePeriod` 1..5 read the `EntryBuffer`
constexpr int kWholeArchivePeriod = 6;

} // namespace vl
