#pragma once

// The numbers by which the program tells its windows apart, below the windows themselves: the
// shared state and the command-line reports know which view they stand for by them.
namespace vl {

// `AppMode`: which window is on top.
namespace mode {
inline constexpr int kMain = 0;
inline constexpr int kFrequencyAnalyzer = 1;
inline constexpr int kRegressionAnalyzer = 2;
inline constexpr int kConjunctionAnalyzer = 3;
inline constexpr int kOverdueChart = 4;
inline constexpr int kFrequencyChartSelector = 5;
inline constexpr int kPatterns = 6;
inline constexpr int kEntrySelector = 7;
inline constexpr int kTrendGraphSelector = 8;
inline constexpr int kSkippingHabitTable = 9;
inline constexpr int kRandomGenerator = 10;
inline constexpr int kFrequencyChart = 11;
inline constexpr int kTrendGraph = 12;
inline constexpr int kDrawEntry = 13;
inline constexpr int kFirstView = kFrequencyChart;
} // namespace mode

} // namespace vl
