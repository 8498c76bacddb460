#include "shell/handler_table.h"

#include "shell/analyzer_window.h"
#include "shell/help_boxes.h"
#include "shell/results_commands.h"
#include "shell/shared_state.h"
#include "views/date_selection.h"
#include "views/selection_controls.h"
#include "views/window_catalog.h"

namespace vl {
namespace {

constexpr int kAboutCommand = 12;
constexpr int kFirstMainHelp = 109, kLastMainHelp = 118;

void setMainMenuItemsEnabled(AnalyzerWindow &mainWindow, bool enabled)
{
    mainWindow.setMenuItemEnabled(kAboutCommand, enabled);
    mainWindow.setMenuItemEnabled(kImportResultsCommand, enabled);
    mainWindow.setMenuItemEnabled(kExportResultsCommand, enabled);
    for (int command = kFirstMainHelp; command <= kLastMainHelp; ++command)
        mainWindow.setMenuItemEnabled(command, enabled);
}

// Main window buttons 1000..1009 open feature window 1..10, only from the main window alone.
void openFeatureWindow(AnalyzerWindow &window, int id)
{
    if (window.state().AppMode != mode::kMain)
        return;
    GreyMainMenuItems(window);
    openWindow(id - 999, window);
}

void exitProgram(AnalyzerWindow &window, int)
{
    if (window.state().AppMode == mode::kMain)
        window.closeWindow();
}

void exitFeatureWindow(AnalyzerWindow &window, int)
{
    if (window.state().AppMode >= mode::kFirstView)
        return;
    enableMainMenuItems(*window.parentWindow());
    window.state().AppMode = mode::kMain;
    window.closeWindow();
}

void exitViewWindow(AnalyzerWindow &window, int)
{
    closeViewWindow(window);
}

void redrawCommand(AnalyzerWindow &window, int command)
{
    window.redrawCommand(command);
}

using Input = AnalyzerWindow::Handler::Input;

constexpr AnalyzerWindow::Handler kSharedHandlers[] = {
    {Input::Button, 1000, 1009, openFeatureWindow},
    {Input::Button, 1010, 1010, exitProgram},
    {Input::Button, 1012, 1012, exitViewWindow},
    {Input::Button, 1013, 1013, exitFeatureWindow},
    {Input::Button, 1015, 1015, testedNumberDown},
    {Input::Button, 1016, 1016, testedNumberUp},
    {Input::Button, 1017, 1021, periodButton},
    {Input::Button, 1023, 1023, openSelectedView},
    {Input::Button, 1024, 1029, stepSelection},
    {Input::Command, 12, 12, openHelpBox},
    {Input::Command, kImportResultsCommand, kImportResultsCommand, importResults},
    {Input::Command, kExportResultsCommand, kExportResultsCommand, exportResults},
    {Input::Command, 101, 106, chooseTimePeriod},
    {Input::Command, 109, 118, openHelpBox},
    {Input::Command, 301, 304, stepSelection},
    {Input::Command, 401, 404, stepSelection},
    {Input::Command, 601, 680, chooseTestedNumber},
    {Input::Command, 1131, 1132, openHelpBox},
    {Input::Command, 1151, 1152, openHelpBox},
    {Input::Command, 1161, 1162, openHelpBox},
    {Input::Command, 11115, 11118, redrawCommand},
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
    AnalyzerWindow &selector = *view.parentWindow();
    for (int n = 1; n <= 4; ++n) {
        selector.setMenuItemEnabled(300 + n, true);
        selector.setMenuItemEnabled(400 + n, true);
    }
    int &appMode = view.state().AppMode;
    switch (appMode) {
    case mode::kFrequencyChart:
        appMode = mode::kFrequencyChartSelector;
        selector.setMenuItemEnabled(1131, true);
        break;
    case mode::kTrendGraph:
        appMode = mode::kTrendGraphSelector;
        selector.setMenuItemEnabled(1161, true);
        break;
    case mode::kDrawEntry:
        appMode = mode::kEntrySelector;
        selector.setMenuItemEnabled(1151, true);
        break;
    default:
        break;
    }
    view.closeWindow();
}

std::span<const AnalyzerWindow::Handler> AnalyzerWindow::sharedHandlers()
{
    return kSharedHandlers;
}

} // namespace vl
