#pragma once

#include <QString>

namespace vl {

class Program;

// Shows the main window of `program` and runs the message loop until the main window is
// closed (its "Exit Program", or its system menu), which ends it with every window above it.
// A start-up notice (a damaged store) is shown once over the main window. Returns the exit code.
int runMainWindow(Program &program, const QString &startNotice = {});

} // namespace vl
