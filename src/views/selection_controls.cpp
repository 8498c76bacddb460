/*
 * Supplies the bottom button rows and the handlers that change the tested number or the time
 * period. Each handler writes the shared state first and then asks for a redraw, so the painting
 * reads the new value. No analysis is run here.
 */
#include "views/selection_controls.h"

#include "gfx/primitives.h"
#include "session/shared_state.h"
#include "shell/analyzer_window.h"
#include "shell/ids.h"

namespace vl {
namespace {

// Shared by both rows, so that they stand at the same height in whichever window uses them.
constexpr int kRowY = 395, kRowHeight = 40;

// Rule A: the Skipping Habit Table redraws through its own command, every other window by
// running its paint routine over the chart area.
void redrawRuleA(AnalyzerWindow &window)
{
    if (window.state().AppMode == Mode::SkippingHabitTable)
        AnalyzerWindow::sendCommand(window.mainWindow(), command::kRedrawSkippingTable);
    else
        gfx::InvalidateChartArea(window);
}

} // namespace

// The widths 208, 208 and 209 add up to 625, so the row runs from x 7 to 632 without gaps.
std::vector<ButtonDef> NumberButtonRow(const char *downCaption, ButtonId exitId)
{
    return {{button::kNumberDown, downCaption, 7, kRowY, 208, kRowHeight},
            {button::kNumberUp, "Number UP", 215, kRowY, 208, kRowHeight},
            {exitId, "Exit", 423, kRowY, 209, kRowHeight}};
}

std::vector<ButtonDef> PeriodButtonRow(const char *lastPeriodCaption)
{
    // Five widths of 104 and one of 105 fill the same 625 pixels; the last button takes the odd
    // one.
    return {{button::period(1), "6 Months", 7, kRowY, 104, kRowHeight},
            {button::period(2), "3 Months", 111, kRowY, 104, kRowHeight},
            {button::period(3), "6 Weeks", 215, kRowY, 104, kRowHeight},
            {button::period(4), "3 Weeks", 319, kRowY, 104, kRowHeight},
            {button::period(5), lastPeriodCaption, 423, kRowY, 104, kRowHeight},
            {button::kExitFeature, "Exit", 527, kRowY, 105, kRowHeight}};
}

void chooseTestedNumber(AnalyzerWindow &window, CommandId menuCommand)
{
    // Menu places count from 0 and numbers from 1, so the first command chooses number 1.
    window.state().TestedNumber = placeAfter(command::kNumberFirst, menuCommand) + 1;
    redrawRuleA(window);
}

void chooseTimePeriod(AnalyzerWindow &window, CommandId menuCommand)
{
    window.state().TimePeriod = placeAfter(command::kTimePeriodFirst, menuCommand) + 1;
    redrawRuleA(window);
}

void testedNumberDown(AnalyzerWindow &window, ButtonId)
{
    int &n = window.state().TestedNumber;
    // Going down from 1 leads round to 80, which keeps the number within 1 to 80.
    n = n <= 1 ? 80 : n - 1;
    redrawRuleA(window);
}

void testedNumberUp(AnalyzerWindow &window, ButtonId)
{
    int &n = window.state().TestedNumber;
    // Going up from 80 leads round to 1.
    n = n >= 80 ? 1 : n + 1;
    redrawRuleA(window);
}

void periodButton(AnalyzerWindow &window, ButtonId id)
{
    window.state().TimePeriod = placeAfter(button::kPeriodFirst, id) + 1;
    // Unlike the menu's chooseTimePeriod, this does not look at the mode and has the chart area
    // painted in any window.
    gfx::InvalidateChartArea(window);
}

} // namespace vl
