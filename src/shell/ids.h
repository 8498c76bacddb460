#pragma once

#include "session/modes.h"

#include <array>

// Every number by which the program tells its windows, buttons and commands apart. The menu
// and dialog tables in resources/ use the same numbers; a test holds the two together.
namespace vl {

// A child push button's id, and the number of a menu command or of an internal command: two
// types, so that one is never taken for the other. Their values are the resource tables'.
enum class ButtonId : int {};
enum class CommandId : int {};

// The id `offset` places after `first`, and the place of `id` after `first`: the members of
// a range of ids (time periods, tested numbers, menu items by what they choose).
template <typename Id>
constexpr Id idAfter(Id first, int offset)
{
    return Id(int(first) + offset);
}
template <typename Id>
constexpr int placeAfter(Id first, Id id)
{
    return int(id) - int(first);
}
template <typename Id>
constexpr bool within(Id id, Id first, Id last)
{
    return int(id) >= int(first) && int(id) <= int(last);
}
// Every id of first..last, in order, for a range-for.
template <typename Id>
struct IdRange
{
    struct Iterator
    {
        int number;
        Id operator*() const { return Id(number); }
        Iterator &operator++()
        {
            ++number;
            return *this;
        }
        bool operator==(const Iterator &) const = default;
    };
    int first, last;
    Iterator begin() const { return {first}; }
    Iterator end() const { return {last + 1}; }
};
template <typename Id>
constexpr IdRange<Id> idsFrom(Id first, Id last)
{
    return {int(first), int(last)};
}

// Child push buttons.
namespace button {
// The main window's ten buttons open the feature windows, in the order of their modes
// (`featureOpenedBy`).
inline constexpr ButtonId kFrequencyAnalyses{1000};
inline constexpr ButtonId kRegressionAnalyses{1001};
inline constexpr ButtonId kConjunctionAnalyses{1002};
inline constexpr ButtonId kOverdueChart{1003};
inline constexpr ButtonId kFrequencyChart{1004};
inline constexpr ButtonId kPatterns{1005};
inline constexpr ButtonId kEnterData{1006};
inline constexpr ButtonId kTrendAnalyses{1007};
inline constexpr ButtonId kSkippingHabitTable{1008};
inline constexpr ButtonId kRandomGenerator{1009};
inline constexpr ButtonId kFirstFeature = kFrequencyAnalyses, kLastFeature = kRandomGenerator;
constexpr Mode featureOpenedBy(ButtonId id)
{
    return Mode(placeAfter(kFirstFeature, id) + int(Mode::FrequencyAnalyzer));
}
inline constexpr ButtonId kExitProgram{1010};
inline constexpr ButtonId kSaveEntry{1000}; // the draw entry window's, in place of the main window's 1000
inline constexpr ButtonId kExitView{1012};
inline constexpr ButtonId kExitFeature{1013};
inline constexpr ButtonId kNumberDown{1015};
inline constexpr ButtonId kNumberUp{1016};
inline constexpr ButtonId kPeriodFirst{1017}, kPeriodLast{1021}; // time period 1..5
constexpr ButtonId period(int timePeriod)
{
    return idAfter(kPeriodFirst, timePeriod - 1);
}
inline constexpr ButtonId kGenerate{1022};
inline constexpr ButtonId kOpenView{1023};
inline constexpr ButtonId kDrawBack{1024};
inline constexpr ButtonId kDrawAhead{1025};
inline constexpr ButtonId kEightBack{1026};
inline constexpr ButtonId kEightAhead{1027};
inline constexpr ButtonId kFirstDraw{1028};
inline constexpr ButtonId kLastDraw{1029};
} // namespace button

// Menu commands, and the internal redraw commands that are sent to the main window.
namespace command {
inline constexpr CommandId kAbout{12};
inline constexpr CommandId kImportResults{21};
inline constexpr CommandId kExportResults{22};
inline constexpr CommandId kShowChanceBand{23};
inline constexpr CommandId kReplaceHistory{24};
inline constexpr CommandId kTimePeriodFirst{101}, kTimePeriodLast{106}; // time period 1..6
inline constexpr CommandId kMainHelpFirst{109}, kMainHelpLast{118};
inline constexpr CommandId kPickCountFirst{201}, kPickCountLast{209}; // 2..10 numbers
inline constexpr CommandId kGoBackFirst{301}, kGoBackLast{304};       // 100, 200, 500, 1000 draws
inline constexpr CommandId kGoForwardFirst{401}, kGoForwardLast{404};
inline constexpr CommandId kNumberFirst{601}, kNumberLast{680}; // tested number 1..80
inline constexpr CommandId kChartSelectorHelp{1131}, kChartHelp{1132};
inline constexpr CommandId kEntrySelectorHelp{1151}, kEntryHelp{1152};
inline constexpr CommandId kTrendSelectorHelp{1161}, kTrendHelp{1162};
inline constexpr CommandId kRedrawCalendar{11115};
inline constexpr CommandId kRedrawPattern{11116};
inline constexpr CommandId kRedrawSkippingTable{11117};
inline constexpr CommandId kEntryBoardClick{11118};
inline constexpr CommandId kRedrawFirst = kRedrawCalendar, kRedrawLast = kEntryBoardClick;

// The item of a menu by what it chooses.
constexpr CommandId timePeriod(int period)
{
    return idAfter(kTimePeriodFirst, period - 1);
} // 1..6
constexpr CommandId mainHelp(int feature)
{
    return idAfter(kMainHelpFirst, feature - 1);
} // 1..10
constexpr CommandId pickCount(int count)
{
    return idAfter(kPickCountFirst, count - 2);
} // 2..10
constexpr CommandId goBack(int item)
{
    return idAfter(kGoBackFirst, item - 1);
} // 1..4
constexpr CommandId goForward(int item)
{
    return idAfter(kGoForwardFirst, item - 1);
} // 1..4
constexpr CommandId testedNumber(int number)
{
    return idAfter(kNumberFirst, number - 1);
} // 1..80

// Every menu command, first to last of each range.
struct Range
{
    CommandId first, last;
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
