#pragma once

#include "shell/ids.h"

namespace vl {

class AnalyzerWindow;

// The shell's entries of the shared handler table: the main window's feature buttons (only
// from the main window alone), "Exit Program" (only from the main window alone), the Exit of
// a feature window (below the views) and of a view window, and the internal redraw commands,
// which go to the window that holds the focus.
void openFeatureWindow(AnalyzerWindow &window, ButtonId id);
void exitProgram(AnalyzerWindow &window, ButtonId id);
void exitFeatureWindow(AnalyzerWindow &window, ButtonId id);
void exitViewWindow(AnalyzerWindow &window, ButtonId id);
void redrawCommand(AnalyzerWindow &window, CommandId redraw);

// The main menu's About, Results and Help items, greyed while a feature window is open.
void GreyMainMenuItems(AnalyzerWindow &mainWindow);
void enableMainMenuItems(AnalyzerWindow &mainWindow);

// The "Go Back" and "Go Forward" items of a date selector, greyed while its view is open.
void setGoBackAndForwardEnabled(AnalyzerWindow &selector, bool enabled);

// The Exit of a view window: its selector's items enabled again, `AppMode` back to the
// selector's, the view closed.
void closeViewWindow(AnalyzerWindow &view);

} // namespace vl
