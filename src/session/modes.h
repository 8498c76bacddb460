#pragma once

// Which window is on top (`AppMode`), below the windows themselves: the shared state and the
// command-line reports know which view they stand for by it. The numbers are the system's
// own, and the window table lists the windows in their order, from FrequencyAnalyzer on.
namespace vl {

enum class Mode : int {
    Main = 0,
    FrequencyAnalyzer = 1,
    RegressionAnalyzer = 2,
    ConjunctionAnalyzer = 3,
    OverdueChart = 4,
    FrequencyChartSelector = 5,
    Patterns = 6,
    EntrySelector = 7,
    TrendGraphSelector = 8,
    SkippingHabitTable = 9,
    RandomGenerator = 10,
    FrequencyChart = 11,
    TrendGraph = 12,
    DrawEntry = 13,
};
inline constexpr Mode kFirstMode = Mode::FrequencyAnalyzer, kLastMode = Mode::DrawEntry; // of the window table

// The views (a chart, a graph, the entry board), each opened from its feature window.
constexpr bool isView(Mode mode)
{
    return mode >= Mode::FrequencyChart;
}

// The entry selector and its view, which show the `EntryBuffer`'s records, and the slot of
// the next draw, instead of the archive's draws.
constexpr bool isEntryWindow(Mode mode)
{
    return mode == Mode::EntrySelector || mode == Mode::DrawEntry;
}

} // namespace vl
