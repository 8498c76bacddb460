/*
 * Opens and closes windows as moves of the one shared `AppMode`, and keeps the menu of the window
 * beneath in step. Opening a feature window greys the main menu; its Exit enables the menu again
 * and sets `AppMode` back to main. Closing a view gives its selector the same treatment, through
 * `parentWindow()`.
 */
#include "shell/shell_handlers.h"

#include "session/shared_state.h"
#include "shell/analyzer_window.h"
#include "shell/ids.h"

namespace vl {
namespace {

void setMainMenuItemsEnabled(AnalyzerWindow &mainWindow, bool enabled)
{
    mainWindow.setMenuItemEnabled(command::kAbout, enabled);
    mainWindow.setMenuItemEnabled(command::kImportResults, enabled);
    mainWindow.setMenuItemEnabled(command::kReplaceHistory, enabled);
    mainWindow.setMenuItemEnabled(command::kExportResults, enabled);
    for (const CommandId help : idsFrom(command::kMainHelpFirst, command::kMainHelpLast))
        mainWindow.setMenuItemEnabled(help, enabled);
}

} // namespace

void openFeatureWindow(AnalyzerWindow &window, ButtonId id)
{
    // An open feature window has moved `AppMode` off `Main`, so a second press opens nothing.
    if (window.state().AppMode != Mode::Main)
        return;
    GreyMainMenuItems(window);
    openWindow(button::featureOpenedBy(id), window);
}

void exitProgram(AnalyzerWindow &window, ButtonId)
{
    if (window.state().AppMode == Mode::Main)
        window.closeWindow();
}

void exitFeatureWindow(AnalyzerWindow &window, ButtonId)
{
    // A selector stays while its view is on top, because `closeViewWindow` still has to reach it
    // as the view's parent.
    if (isView(window.state().AppMode))
        return;
    enableMainMenuItems(*window.parentWindow());
    window.state().AppMode = Mode::Main;
    window.closeWindow();
}

void exitViewWindow(AnalyzerWindow &window, ButtonId)
{
    closeViewWindow(window);
}

void redrawCommand(AnalyzerWindow &window, CommandId redraw)
{
    window.redrawCommand(redraw);
}

void GreyMainMenuItems(AnalyzerWindow &mainWindow)
{
    setMainMenuItemsEnabled(mainWindow, false);
}

void enableMainMenuItems(AnalyzerWindow &mainWindow)
{
    setMainMenuItemsEnabled(mainWindow, true);
}

void setGoBackAndForwardEnabled(AnalyzerWindow &selector, bool enabled)
{
    // The commands count from 1, so n = 0..3 covers `goBack(1)` to `goBack(4)` and their forward
    // twins.
    for (int n = 0; n < 4; ++n) {
        selector.setMenuItemEnabled(command::goBack(n + 1), enabled);
        selector.setMenuItemEnabled(command::goForward(n + 1), enabled);
    }
}

void closeViewWindow(AnalyzerWindow &view)
{
    AnalyzerWindow &selector = *view.parentWindow();
    setGoBackAndForwardEnabled(selector, true);
    Mode &appMode = view.state().AppMode;
    // The mode still names the view being closed and so picks the selector to return to:
    // `TrendGraph` becomes `TrendGraphSelector`. Any other mode is left as it is, and the window
    // closes all the same.
    switch (appMode) {
    case Mode::FrequencyChart:
        appMode = Mode::FrequencyChartSelector;
        selector.setMenuItemEnabled(command::kChartSelectorHelp, true);
        break;
    case Mode::TrendGraph:
        appMode = Mode::TrendGraphSelector;
        selector.setMenuItemEnabled(command::kTrendSelectorHelp, true);
        break;
    case Mode::DrawEntry:
        appMode = Mode::EntrySelector;
        selector.setMenuItemEnabled(command::kEntrySelectorHelp, true);
        break;
    default:
        break;
    }
    view.closeWindow();
}

} // namespace vl
