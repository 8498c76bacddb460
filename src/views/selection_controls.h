#pragma once

#include "views/window_catalog.h"

namespace vl {

class AnalyzerWindow;

// The shared bottom rows for choosing the tested number and the time period.
std::vector<ButtonSpec> NumberButtonRow(const char *downCaption, int exitId);
std::vector<ButtonSpec> PeriodButtonRow(const char *lastPeriodCaption);

// Handlers of the shared table for the tested number and time period controls.
void chooseTestedNumber(AnalyzerWindow &window, int command);  // 601..680
void chooseTimePeriod(AnalyzerWindow &window, int command);    // 101..106
void testedNumberDown(AnalyzerWindow &window, int id);         // 1015
void testedNumberUp(AnalyzerWindow &window, int id);           // 1016
void periodButton(AnalyzerWindow &window, int id);             // 1017..1021

// Internal command that redraws the Skipping Habit Table.
inline constexpr int kRedrawSkippingTable = 11117;

} // namespace vl
