#pragma once

#include "archive/failure.h"
#include "shell/ids.h"

#include <QString>

namespace vl {

class AnalyzerWindow;

// The user's settings, kept between runs in the config folder ($XDG_CONFIG_HOME/VL/vl.ini,
// ~/.config/VL/vl.ini by default), in the INI form QSettings also reads.

// Whether the count charts show what chance alone gives; off when never set, or when the file
// cannot be read (stderr says why).
bool loadChanceBandShown();
// Fails, with the reason, when the setting could not be kept.
Result<void> saveChanceBandShown(bool shown);

// "Show Chance Band": turns the band on or off in every count chart, keeps the choice, and
// redraws the chart.
void toggleChanceBand(AnalyzerWindow &window, CommandId command);

} // namespace vl
