#pragma once

#include "archive/draw_archive.h"
#include "archive/entry_buffer.h"

#include <array>
#include <cstdint>
#include <string>

namespace vl {

// The state every window reads and the handlers change; it lives for the whole run. The
// windows own only their buttons and menus and recompute what they show from this at every
// paint.
struct SharedState
{
    explicit SharedState(DrawArchive store) : archive(std::move(store)) {}

    DrawArchive archive;
    EntryBuffer entryBuffer;

    int AppMode = 0;       // which window is on top: 0 main, 1..10 feature, 11..13 view
    int TestedNumber = 1;  // 1..80
    int TimePeriod = 1;    // 1..6
    int SelectedDraw = 0;  // the `DrawIndex` the calendar shows
    int EntryPosition = kRingSize; // the `EntryBuffer` record of the entry selector, 1..183
    std::string SelectedDateText;
    std::string SelectedDrawCaption;
    std::array<std::uint8_t, 10> RandomPick{};
    int ConjunctionClickX = 1000; // x of the last accepted click on the Conjunction chart
};

// `AppMode` values with a name of their own.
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
