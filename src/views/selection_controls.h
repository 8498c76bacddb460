#pragma once

#include "shell/window_def.h"

#include <vector>

namespace vl {

class AnalyzerWindow;

// The shared bottom rows for choosing the tested number and the time period.
std::vector<ButtonDef> NumberButtonRow(const char *downCaption, ButtonId exitId);
std::vector<ButtonDef> PeriodButtonRow(const char *lastPeriodCaption);

// Handlers of the shared table for the tested number and time period controls.
void chooseTestedNumber(AnalyzerWindow &window, CommandId menuCommand);
void chooseTimePeriod(AnalyzerWindow &window, CommandId menuCommand);
void testedNumberDown(AnalyzerWindow &window, ButtonId id);
void testedNumberUp(AnalyzerWindow &window, ButtonId id);
void periodButton(AnalyzerWindow &window, ButtonId id);

} // namespace vl
