#pragma once

namespace vl {

class AnalyzerWindow;

// The main menu's About (12) and Help (109..118) items, greyed while a feature window is open.
void GreyMainMenuItems(AnalyzerWindow &mainWindow);
void enableMainMenuItems(AnalyzerWindow &mainWindow);

} // namespace vl
