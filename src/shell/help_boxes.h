#pragma once

#include "shell/ids.h"

#include <QString>

namespace vl {

class AnalyzerWindow;

// The dialog template each Help and About command opens; empty for any other command.
QString helpTemplateOf(CommandId menuCommand);

// The handler of those commands: the box of the command over the window that handles it (the
// window whose menu was used), run modally.
void openHelpBox(AnalyzerWindow &window, CommandId menuCommand);

} // namespace vl
