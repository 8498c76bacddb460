#pragma once

namespace vl {

class AnalyzerWindow;

// The main menu's About, Results and Help items, greyed while a feature window is open.
void GreyMainMenuItems(AnalyzerWindow &mainWindow);
void enableMainMenuItems(AnalyzerWindow &mainWindow);

// The Exit of a view window: its selector's items enabled again, `AppMode` back to the
// selector's, the view closed.
void closeViewWindow(AnalyzerWindow &view);

} // namespace vl
