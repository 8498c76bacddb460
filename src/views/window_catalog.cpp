/*
 * Ties window modes to the title, buttons and class of their windows, and shared controls to their
 * handlers. windowOf turns a mode into a row of the definition table, and windowRegistry hands out
 * that lookup together with the handler ranges. windowPaths lists the buttons that lead to each
 * window. The definition and path tables are built on the first call and kept from then on.
 */
#include "views/window_catalog.h"

#include "session/shared_state.h"
#include "shell/analyzer_window.h"
#include "shell/help_boxes.h"
#include "shell/ids.h"
#include "shell/settings.h"
#include "shell/shell_handlers.h"
#include "views/conjunction_window.h"
#include "views/date_selection.h"
#include "views/date_selector_window.h"
#include "views/draw_entry_window.h"
#include "views/frequency_analyzer.h"
#include "views/frequency_chart.h"
#include "views/overdue_chart.h"
#include "views/patterns_window.h"
#include "views/random_generator_window.h"
#include "views/regression_analyzer.h"
#include "views/selection_controls.h"
#include "views/skipping_habit_window.h"
#include "views/trend_graph.h"

#include <array>

namespace vl {
namespace {

// Lays out a date selector: the stepping buttons fill two columns of 150 pixels from x 10 to 310,
// and the view and exit buttons stand beside them from 318 to 628.
std::vector<ButtonDef> dateSelectorButtons(const char *viewCaption, bool hasFirstDraw)
{
    std::vector<ButtonDef> buttons{{button::kOpenView, viewCaption, 318, 310, 310, 60},
                                   {button::kExitFeature, "Exit", 318, 370, 310, 60},
                                   {button::kDrawBack, "1 Draw Back", 10, 310, 150, 40},
                                   {button::kEightBack, "8 Draws Back", 10, 350, 150, 40}};
    if (hasFirstDraw)
        buttons.push_back({button::kFirstDraw, "First Entered Draw", 10, 390, 150, 40});
    buttons.push_back({button::kDrawAhead, "1 Draw Ahead", 160, 310, 150, 40});
    buttons.push_back({button::kEightAhead, "8 Draws Ahead", 160, 350, 150, 40});
    // The same flag as above must decide the width: the wide button, x 10 to 310, would otherwise
    // lie over the first-draw button at the lower left.
    if (hasFirstDraw)
        buttons.push_back({button::kLastDraw, "Last Entered Draw", 160, 390, 150, 40});
    else
        buttons.push_back({button::kLastDraw, "Last Entered Draw", 10, 390, 300, 40});
    return buttons;
}

// windowDefs reads this while building its table, so its first call must come after the objects at
// namespace scope here are set up, not from a static initialiser elsewhere.
const std::vector<ButtonDef> kWideExit{{button::kExitFeature, "Exit", 7, 395, 625, 40}};

using FrequencyAnalyzerWindow = ViewWindow<fromState<FrequencyAnalysis, analyseFrequency>, paintFrequencyAnalyzer>;
using RegressionAnalyzerWindow = ViewWindow<fromState<RegressionAnalysis, analyseRegression>, paintRegressionAnalyzer>;
using OverdueChartWindow = ViewWindow<fromState<OverdueAnalysis, analyseOverdue>, paintOverdueChart>;
using FrequencyChartWindow =
    KeptViewWindow<fromState<FrequencyChart, analyseFrequencyChart>, paintFrequencyChart, frequencyChartInputs>;
using TrendGraphWindow = ViewWindow<fromState<TrendGraph, analyseTrend>, paintTrendGraph>;

// Each instance is a plain function of the same signature, which lets a table row name its window
// class. The new window shares its parent's program.
template <typename Window>
AnalyzerWindow *make(AnalyzerWindow &parent, const QString &title)
{
    return new Window(&parent, title, platform::WindowStyle{}, parent.program());
}

// Rows must follow the Mode values from kFirstMode on without gaps, because windowOf finds them by
// position and does not compare the mode written in the row. A new mode needs its row at the
// matching place and a larger array size.
const std::array<WindowDef, 13> &windowDefs()
{
    static const std::array<WindowDef, 13> table{{
        {Mode::FrequencyAnalyzer, "Frequency Analyzer", "menu1", true, PeriodButtonRow("1 Week"),
         make<FrequencyAnalyzerWindow>},
        {Mode::RegressionAnalyzer, "Regression Analyzer", "menu2", true,
         NumberButtonRow("Number DOWN", button::kExitFeature), make<RegressionAnalyzerWindow>},
        {Mode::ConjunctionAnalyzer, "Conjunction Analyzer", "menu3", true, PeriodButtonRow("1 Weeks"),
         make<ConjunctionWindow>},
        {Mode::OverdueChart, "'OVERDUE' Chart", "menu4", true, kWideExit, make<OverdueChartWindow>},
        {Mode::FrequencyChartSelector, "Frequency Chart - Select Date", "menu5", false,
         dateSelectorButtons("View Chart", true), make<DateSelectorWindow>},
        {Mode::Patterns, "Patterns", "menu6", true, kWideExit, make<PatternsWindow>},
        {Mode::EntrySelector, "Enter New or Change Old Data - Select Date", "menu7", false,
         dateSelectorButtons("Enter/Change Data", false), make<DateSelectorWindow>},
        {Mode::TrendGraphSelector, "Archives - Trend Graph Select Date", "menu8", false,
         dateSelectorButtons("View Graph", true), make<DateSelectorWindow>},
        {Mode::SkippingHabitTable, "Skipping Habit Table", "menu9", true,
         NumberButtonRow("Number DN", button::kExitFeature), make<SkippingHabitWindow>},
        {Mode::RandomGenerator,
         "Random Numbers Generator",
         "menu0",
         false,
         {{button::kGenerate, "Generate New Random Numbers", 7, 386, 410, 50},
          {button::kExitFeature, "Exit", 417, 386, 215, 50}},
         make<RandomGeneratorWindow>},
        {Mode::FrequencyChart,
         "Frequency Chart",
         "menu_1",
         false,
         {{button::kExitView, "Exit", 403, 396, 230, 40}},
         make<FrequencyChartWindow>},
        {Mode::TrendGraph, "Trend Graph", "menu_2", false, NumberButtonRow("Number DN", button::kExitView),
         make<TrendGraphWindow>},
        {Mode::DrawEntry,
         "Enter New Data",
         "menu_3",
         false,
         {{button::kSaveEntry, "Save New Data and Exit", 360, 4, 273, 70},
          {button::kExitView, "Exit without Saving", 360, 366, 273, 70}},
         make<DrawEntryWindow>},
    }};
    return table;
}

const WindowDef &windowOf(Mode appMode)
{
    // kFirstMode gives row 0. A mode before it becomes a huge unsigned index, so at() throws
    // std::out_of_range for it just as for a mode past the last row.
    return windowDefs().at(std::size_t(int(appMode) - int(kFirstMode)));
}

// Each row names the first and last id of a range, and a single control repeats its id. An id
// added in the middle of a range falls to that range's handler. The save and generate buttons are
// not listed because DrawEntryWindow and RandomGeneratorWindow bring them in through
// extraHandlers.
constexpr WindowHandler kSharedHandlers[] = {
    {button::kFirstFeature, button::kLastFeature, openFeatureWindow},
    {button::kExitProgram, button::kExitProgram, exitProgram},
    {button::kExitView, button::kExitView, exitViewWindow},
    {button::kExitFeature, button::kExitFeature, exitFeatureWindow},
    {button::kNumberDown, button::kNumberDown, testedNumberDown},
    {button::kNumberUp, button::kNumberUp, testedNumberUp},
    {button::kPeriodFirst, button::kPeriodLast, periodButton},
    {button::kOpenView, button::kOpenView, openSelectedView},
    {command::kAbout, command::kAbout, openHelpBox},
    {command::kShowChanceBand, command::kShowChanceBand, toggleChanceBand},
    {command::kTimePeriodFirst, command::kTimePeriodLast, chooseTimePeriod},
    {command::kMainHelpFirst, command::kMainHelpLast, openHelpBox},
    {command::kNumberFirst, command::kNumberLast, chooseTestedNumber},
    {command::kChartSelectorHelp, command::kChartHelp, openHelpBox},
    {command::kEntrySelectorHelp, command::kEntryHelp, openHelpBox},
    {command::kTrendSelectorHelp, command::kTrendHelp, openHelpBox},
    {command::kRedrawFirst, command::kRedrawLast, redrawCommand},
};

} // namespace

const WindowRegistry &windowRegistry()
{
    // Built once, so callers may keep the reference for as long as the program runs.
    static const WindowRegistry registry{windowOf, kSharedHandlers};
    return registry;
}

// Each row gives a name, the buttons to press in order from the main window, and the mode reached.
// The chart, trend and entry windows need two, as their date selector comes first: "chart" takes
// kFrequencyChart to the selector and kOpenView to Mode::FrequencyChart. If a button comes to lead
// elsewhere, its rows here must change too.
const std::vector<WindowPath> &windowPaths()
{
    static const std::vector<WindowPath> table{
        {"main", {}, Mode::Main},
        {"frequency", {button::kFrequencyAnalyses}, Mode::FrequencyAnalyzer},
        {"regression", {button::kRegressionAnalyses}, Mode::RegressionAnalyzer},
        {"conjunction", {button::kConjunctionAnalyses}, Mode::ConjunctionAnalyzer},
        {"overdue", {button::kOverdueChart}, Mode::OverdueChart},
        {"chart-select", {button::kFrequencyChart}, Mode::FrequencyChartSelector},
        {"patterns", {button::kPatterns}, Mode::Patterns},
        {"entry-select", {button::kEnterData}, Mode::EntrySelector},
        {"trend-select", {button::kTrendAnalyses}, Mode::TrendGraphSelector},
        {"skipping", {button::kSkippingHabitTable}, Mode::SkippingHabitTable},
        {"random", {button::kRandomGenerator}, Mode::RandomGenerator},
        {"chart", {button::kFrequencyChart, button::kOpenView}, Mode::FrequencyChart},
        {"trend", {button::kTrendAnalyses, button::kOpenView}, Mode::TrendGraph},
        {"entry", {button::kEnterData, button::kOpenView}, Mode::DrawEntry},
    };
    return table;
}

} // namespace vl
