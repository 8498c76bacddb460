#pragma once

#include "session/modes.h"

#include <array>

// Every number by which the program tells its windows, buttons and commands apart. The menu
// and dialog tables in resources/ use the same numbers; a test holds the two together.
namespace vl {

// Child push buttons.
namespace button {
// The main window's ten buttons open the feature windows, in the order of their modes
// (`featureOpenedBy`).
inline constexpr int kFrequencyAnalyses = 1000;
inline constexpr int kRegressionAnalyses = 1001;
inline constexpr int kConjunctionAnalyses = 1002;
inline constexpr int kOverdueChart = 1003;
inline constexpr int kFrequencyChart = 1004;
inline constexpr int kPatterns = 1005;
inline constexpr int kEnterData = 1006;
inline constexpr int kTrendAnalyses = 1007;
inline constexpr int kSkippingHabitTable = 1008;
inline constexpr int kRandomGenerator = 1009;
inline constexpr int kFirstFeature = kFrequencyAnalyses, kLastFeature = kRandomGenerator;
constexpr Mode featureOpenedBy(int id)
{
    return Mode(id - kFirstFeature + int(Mode::FrequencyAnalyzer));
}
inline constexpr int kExitProgram = 1010;
inline constexpr int kSaveEntry = 1000; // the draw entry window's, in place of the main window's 1000
inline constexpr int kExitView = 1012;
inline constexpr int kExitFeature = 1013;
inline constexpr int kNumberDown = 1015;
inline constexpr int kNumberUp = 1016;
inline constexpr int kPeriodFirst = 1017, kPeriodLast = 1021; // time period 1..5
constexpr int period(int timePeriod)
{
    return kPeriodFirst + timePeriod - 1;
}
inline constexpr int kGenerate = 1022;
inline constexpr int kOpenView = 1023;
inline constexpr int kDrawBack = 1024;
inline constexpr int kDrawAhead = 1025;
inline constexpr int kEightBack = 1026;
inline constexpr int kEightAhead = 1027;
inline constexpr int kFirstDraw = 1028;
inline constexpr int kLastDraw = 1029;
} // namespace button

// Menu commands, and the internal redraw commands that are sent to the main window.
namespace command {
inline constexpr int kAbout = 12;
inline constexpr int kImportResults = 21;
inline constexpr int kExportResults = 22;
inline constexpr int kShowChanceBand = 23;
inline constexpr int kReplaceHistory = 24;
inline constexpr int kTimePeriodFirst = 101, kTimePeriodLast = 106; // time period 1..6
inline constexpr int kMainHelpFirst = 109, kMainHelpLast = 118;
inline constexpr int kPickCountFirst = 201, kPickCountLast = 209; // 2..10 numbers
inline constexpr int kGoBackFirst = 301, kGoBackLast = 304;       // 100, 200, 500, 1000 draws
inline constexpr int kGoForwardFirst = 401, kGoForwardLast = 404;
inline constexpr int kNumberFirst = 601, kNumberLast = 680; // tested number 1..80
inline constexpr int kChartSelectorHelp = 1131, kChartHelp = 1132;
inline constexpr int kEntrySelectorHelp = 1151, kEntryHelp = 1152;
inline constexpr int kTrendSelectorHelp = 1161, kTrendHelp = 1162;
inline constexpr int kRedrawCalendar = 11115;
inline constexpr int kRedrawPattern = 11116;
inline constexpr int kRedrawSkippingTable = 11117;
inline constexpr int kEntryBoardClick = 11118;
inline constexpr int kRedrawFirst = kRedrawCalendar, kRedrawLast = kEntryBoardClick;

// The item of a menu by what it chooses.
constexpr int timePeriod(int period)
{
    return kTimePeriodFirst + period - 1;
} // 1..6
constexpr int mainHelp(int feature)
{
    return kMainHelpFirst + feature - 1;
} // 1..10
constexpr int pickCount(int count)
{
    return kPickCountFirst + count - 2;
} // 2..10
constexpr int goBack(int item)
{
    return kGoBackFirst + item - 1;
} // 1..4
constexpr int goForward(int item)
{
    return kGoForwardFirst + item - 1;
} // 1..4
constexpr int testedNumber(int number)
{
    return kNumberFirst + number - 1;
} // 1..80

// Every menu command, first to last of each range.
struct Range
{
    int first, last;
};
inline constexpr std::array<Range, 14> kMenuCommands{{
    {kAbout, kAbout},
    {kImportResults, kImportResults},
    {kExportResults, kExportResults},
    {kShowChanceBand, kShowChanceBand},
    {kReplaceHistory, kReplaceHistory},
    {kTimePeriodFirst, kTimePeriodLast},
    {kMainHelpFirst, kMainHelpLast},
    {kPickCountFirst, kPickCountLast},
    {kGoBackFirst, kGoBackLast},
    {kGoForwardFirst, kGoForwardLast},
    {kNumberFirst, kNumberLast},
    {kChartSelectorHelp, kChartHelp},
    {kEntrySelectorHelp, kEntryHelp},
    {kTrendSelectorHelp, kTrendHelp},
}};
} // namespace command

// Controls of the dialog templates that carry an id.
namespace control {
inline constexpr int kOk = 1;
inline constexpr int kAboutTitle = 102;
inline constexpr int kAboutPlatform = 103;
} // namespace control

} // namespace vl
