/*
 * Ties button ids and command numbers to the functions that run them, and keeps AppMode and the
 * greyed menu items in step as windows open and close. Opening a feature window greys the main
 * window's items; leaving it enables them and returns the mode to main. Closing a view returns the
 * mode to the selector beneath it. Several handlers check AppMode first and do nothing when
 * another window is on top.
 */
#include "shell/handler_table.h"

#include "shell/analyzer_window.h"
#include "shell/help_boxes.h"
#include "shell/ids.h"
#include "shell/results_commands.h"
#include "shell/shared_state.h"
#include "views/date_selection.h"
#include "views/selection_controls.h"
#include "views/window_catalog.h"

namespace vl {
namespace {

// Greying and enabling share this one list, so that both cover the same items; the help range
// includes its last command.
void setMainMenuItemsEnabled(AnalyzerWindow &mainWindow, bool enabled)
{
    mainWindow.setMenuItemEnabled(command::kAbout, enabled);
    mainWindow.setMenuItemEnabled(command::kImportResults, enabled);
    mainWindow.setMenuItemEnabled(command::kExportResults, enabled);
    for (int help = command::kMainHelpFirst; help <= command::kMainHelpLast; ++help)
        mainWindow.setMenuItemEnabled(help, enabled);
}

// The main window's feature buttons open their feature window, only from the main window alone.
void openFeatureWindow(AnalyzerWindow &window, int id)
{
    if (window.state().AppMode != mode::kMain)
        return;
    // Done while the main window is still the current one: openWindow changes AppMode as it
    // creates the new window.
    GreyMainMenuItems(window);
    // Feature button ids run in the order of the modes, so taking off the offset gives the mode to
    // open.
    openWindow(id - button::kFeatureWindowOffset, window);
}

void exitProgram(AnalyzerWindow &window, int)
{
    if (window.state().AppMode == mode::kMain)
        window.closeWindow();
}

void exitFeatureWindow(AnalyzerWindow &window, int)
{
    // With a view on top the feature window must stay: closing it would destroy the view it owns
    // as well.
    if (window.state().AppMode >= mode::kFirstView)
        return;
    // Menu and mode are put back before the close, because the window beneath repaints afterwards
    // and reads the state.
    enableMainMenuItems(*window.parentWindow());
    window.state().AppMode = mode::kMain;
    window.closeWindow();
}

void exitViewWindow(AnalyzerWindow &window, int)
{
    closeViewWindow(window);
}

// Leads from the table to the window's virtual redrawCommand; a window that does not override it
// ignores the command.
void redrawCommand(AnalyzerWindow &window, int redraw)
{
    window.redrawCommand(redraw);
}

using Input = AnalyzerWindow::Handler::Input;

// A row gives the kind of input, the first and last id it serves, and the function; a row for a
// single id names it twice. One function may serve several rows, as stepSelection does for the
// buttons and for both command ranges.
constexpr AnalyzerWindow::Handler kSharedHandlers[] = {
    {Input::Button, button::kFirstFeature, button::kLastFeature, openFeatureWindow},
    {Input::Button, button::kExitProgram, button::kExitProgram, exitProgram},
    {Input::Button, button::kExitView, button::kExitView, exitViewWindow},
    {Input::Button, button::kExitFeature, button::kExitFeature, exitFeatureWindow},
    {Input::Button, button::kNumberDown, button::kNumberDown, testedNumberDown},
    {Input::Button, button::kNumberUp, button::kNumberUp, testedNumberUp},
    {Input::Button, button::kPeriodFirst, button::kPeriodLast, periodButton},
    {Input::Button, button::kOpenView, button::kOpenView, openSelectedView},
    {Input::Button, button::kDrawBack, button::kLastDraw, stepSelection},
    {Input::Command, command::kAbout, command::kAbout, openHelpBox},
    {Input::Command, command::kImportResults, command::kImportResults, importResults},
    {Input::Command, command::kExportResults, command::kExportResults, exportResults},
    {Input::Command, command::kTimePeriodFirst, command::kTimePeriodLast, chooseTimePeriod},
    {Input::Command, command::kMainHelpFirst, command::kMainHelpLast, openHelpBox},
    {Input::Command, command::kGoBackFirst, command::kGoBackLast, stepSelection},
    {Input::Command, command::kGoForwardFirst, command::kGoForwardLast, stepSelection},
    {Input::Command, command::kNumberFirst, command::kNumberLast, chooseTestedNumber},
    {Input::Command, command::kChartSelectorHelp, command::kChartHelp, openHelpBox},
    {Input::Command, command::kEntrySelectorHelp, command::kEntryHelp, openHelpBox},
    {Input::Command, command::kTrendSelectorHelp, command::kTrendHelp, openHelpBox},
    {Input::Command, command::kRedrawFirst, command::kRedrawLast, redrawCommand},
};

} // namespace

void GreyMainMenuItems(AnalyzerWindow &mainWindow)
{
    setMainMenuItemsEnabled(mainWindow, false);
}

void enableMainMenuItems(AnalyzerWindow &mainWindow)
{
    setMainMenuItemsEnabled(mainWindow, true);
}

void closeViewWindow(AnalyzerWindow &view)
{
    // A view's owner is the selector that opened it, and its menu is the one restored here.
    AnalyzerWindow &selector = *view.parentWindow();
    // Four commands in each direction, at offsets 0 to 3 from the first.
    for (int n = 0; n < 4; ++n) {
        selector.setMenuItemEnabled(command::kGoBackFirst + n, true);
        selector.setMenuItemEnabled(command::kGoForwardFirst + n, true);
    }
    // A reference, so that the assignments below change the shared state itself.
    int &appMode = view.state().AppMode;
    // Each view leads back to its own selector and enables that selector's help item; in another
    // mode AppMode stays as it is.
    switch (appMode) {
    case mode::kFrequencyChart:
        appMode = mode::kFrequencyChartSelector;
        selector.setMenuItemEnabled(command::kChartSelectorHelp, true);
        break;
    case mode::kTrendGraph:
        appMode = mode::kTrendGraphSelector;
        selector.setMenuItemEnabled(command::kTrendSelectorHelp, true);
        break;
    case mode::kDrawEntry:
        appMode = mode::kEntrySelector;
        selector.setMenuItemEnabled(command::kEntrySelectorHelp, true);
        break;
    default:
        break;
    }
    // Comes last, so that the selector repaints with its own mode already set.
    view.closeWindow();
}

std::span<const AnalyzerWindow::Handler> AnalyzerWindow::sharedHandlers()
{
    // The table has static storage, so the span stays valid for the whole run.
    return kSharedHandlers;
}

} // namespace vl
