#pragma once

#include "shell/window_def.h"

#include <vector>

namespace vl {

class AnalyzerWindow;

// The shared bottom rows for choosing the tested number and the time period.
std::vector<ButtonDef> NumberButtonRow(const char *downCaption, int exitId);
std::vector<ButtonDef> PeriodButtonRow(const char *lastPeriodCaption);

// Handlers of the shared table for the tested number and time period controls.
void chooseTestedNumber(AnalyzerWindow &window, int menuCommand);
void chooseTimePeriod(AnalyzerWindow &window, int menuCommand);
void testedNumberDown(AnalyzerWindow &window, int id);
void testedNumberUp(AnalyzerWindow &window, int id);
void periodButton(AnalyzerWindow &window, int id);

} // namespace vl
