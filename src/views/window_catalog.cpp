#include "views/window_catalog.h"

#include "shell/analyzer_window.h"
#include "shell/ids.h"
#include "shell/shared_state.h"
#include "views/conjunction_window.h"
#include "views/date_selector_window.h"
#include "views/draw_entry_window.h"
#include "views/frequency_chart.h"
#include "views/trend_graph.h"
#include "views/frequency_analyzer.h"
#include "views/overdue_chart.h"
#include "views/patterns_window.h"
#include "views/random_generator_window.h"
#include "views/skipping_habit_window.h"
#include "views/regression_analyzer.h"
#include "views/selection_controls.h"

#include <array>

namespace vl {
namespace {

std::vector<ButtonSpec> dateSelectorButtons(const char *viewCaption, bool hasFirstDraw)
{
    std::vector<ButtonSpec> buttons{{button::kOpenView, viewCaption, 318, 310, 310, 60},
                                    {button::kExitFeature, "Exit", 318, 370, 310, 60},
                                    {button::kDrawBack, "1 Draw Back", 10, 310, 150, 40},
                                    {button::kEightBack, "8 Draws Back", 10, 350, 150, 40}};
    if (hasFirstDraw)
        buttons.push_back({button::kFirstDraw, "First Entered Draw", 10, 390, 150, 40});
    buttons.push_back({button::kDrawAhead, "1 Draw Ahead", 160, 310, 150, 40});
    buttons.push_back({button::kEightAhead, "8 Draws Ahead", 160, 350, 150, 40});
    if (hasFirstDraw)
        buttons.push_back({button::kLastDraw, "Last Entered Draw", 160, 390, 150, 40});
    else
        buttons.push_back({button::kLastDraw, "Last Entered Draw", 10, 390, 300, 40});
    return buttons;
}

const std::vector<ButtonSpec> kWideExit{{button::kExitFeature, "Exit", 7, 395, 625, 40}};

using FrequencyAnalyzerWindow = ViewWindow<fromState<FrequencyAnalysis, analyseFrequency>, paintFrequencyAnalyzer>;
using RegressionAnalyzerWindow = ViewWindow<fromState<RegressionAnalysis, analyseRegression>, paintRegressionAnalyzer>;
using OverdueChartWindow = ViewWindow<fromState<OverdueAnalysis, analyseOverdue>, paintOverdueChart>;
using FrequencyChartWindow = ViewWindow<fromState<FrequencyChart, chartFrequency>, paintFrequencyChart>;
using TrendGraphWindow = ViewWindow<fromState<TrendGraph, graphTrend>, paintTrendGraph>;

template <typename Window>
AnalyzerWindow *make(AnalyzerWindow &parent, const QString &title)
{
    return new Window(&parent, title, platform::WindowStyle{}, parent.program());
}

const std::array<WindowSpec, 13> &specs()
{
    static const std::array<WindowSpec, 13> table{{
        {mode::kFrequencyAnalyzer, "Frequency Analyzer", "menu1", true, PeriodButtonRow("1 Week"), make<FrequencyAnalyzerWindow>},
        {mode::kRegressionAnalyzer, "Regression Analyzer", "menu2", true, NumberButtonRow("Number DOWN", button::kExitFeature), make<RegressionAnalyzerWindow>},
        {mode::kConjunctionAnalyzer, "Conjunction Analyzer", "menu3", true, PeriodButtonRow("1 Weeks"), make<ConjunctionWindow>},
        {mode::kOverdueChart, "'OVERDUE' Chart", "menu4", true, kWideExit, make<OverdueChartWindow>},
        {mode::kFrequencyChartSelector, "Frequency Chart - Select Date", "menu5", false,
         dateSelectorButtons("View Chart", true), make<DateSelectorWindow>},
        {mode::kPatterns, "Patterns", "menu6", true, kWideExit, make<PatternsWindow>},
        {mode::kEntrySelector, "Enter New or Change Old Data - Select Date", "menu7", false,
         dateSelectorButtons("Enter/Change Data", false), make<DateSelectorWindow>},
        {mode::kTrendGraphSelector, "Archives - Trend Graph Select Date", "menu8", false,
         dateSelectorButtons("View Graph", true), make<DateSelectorWindow>},
        {mode::kSkippingHabitTable, "Skipping Habit Table", "menu9", true, NumberButtonRow("Number DN", button::kExitFeature), make<SkippingHabitWindow>},
        {mode::kRandomGenerator, "Random Numbers Generator", "menu0", false,
         {{button::kGenerate, "Generate New Random Numbers", 7, 386, 410, 50}, {button::kExitFeature, "Exit", 417, 386, 215, 50}},
         make<RandomGeneratorWindow>},
        {mode::kFrequencyChart, "Frequency Chart", "menu_1", false, {{button::kExitView, "Exit", 403, 396, 230, 40}}, make<FrequencyChartWindow>},
        {mode::kTrendGraph, "Trend Graph", "menu_2", false, NumberButtonRow("Number DN", button::kExitView), make<TrendGraphWindow>},
        {mode::kDrawEntry, "Enter New Data", "menu_3", false,
         {{button::kSaveEntry, "Save New Data and Exit", 360, 4, 273, 70}, {button::kExitView, "Exit without Saving", 360, 366, 273, 70}},
         make<DrawEntryWindow>},
    }};
    return table;
}

} // namespace

const WindowSpec &windowSpec(int appMode)
{
    return specs().at(appMode - 1);
}

const std::vector<WindowPath> &windowPaths()
{
    static const std::vector<WindowPath> table{
        {"main", {}, mode::kMain},
        {"frequency", {button::kFrequencyAnalyses}, mode::kFrequencyAnalyzer},
        {"regression", {button::kRegressionAnalyses}, mode::kRegressionAnalyzer},
        {"conjunction", {button::kConjunctionAnalyses}, mode::kConjunctionAnalyzer},
        {"overdue", {button::kOverdueChart}, mode::kOverdueChart},
        {"chart-select", {button::kFrequencyChart}, mode::kFrequencyChartSelector},
        {"patterns", {button::kPatterns}, mode::kPatterns},
        {"entry-select", {button::kEnterData}, mode::kEntrySelector},
        {"trend-select", {button::kTrendAnalyses}, mode::kTrendGraphSelector},
        {"skipping", {button::kSkippingHabitTable}, mode::kSkippingHabitTable},
        {"random", {button::kRandomGenerator}, mode::kRandomGenerator},
        {"chart", {button::kFrequencyChart, button::kOpenView}, mode::kFrequencyChart},
        {"trend", {button::kTrendAnalyses, button::kOpenView}, mode::kTrendGraph},
        {"entry", {button::kEnterData, button::kOpenView}, mode::kDrawEntry},
    };
    return table;
}

AnalyzerWindow *openWindow(int appMode, AnalyzerWindow &parent)
{
    const WindowSpec &spec = windowSpec(appMode);
    AnalyzerWindow *window = spec.make(parent, QString::fromLatin1(spec.title));
    window->create(spec);
    window->open();
    return window;
}

} // namespace vl
