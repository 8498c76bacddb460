#pragma once

namespace vl {

struct StartUp;

// Shows the main window of the program started and runs the message loop until the main
// window is closed (its "Exit Program", or its system menu), which ends it with every window
// above it. The start-up notice (a damaged store, saving off) is shown once over the main
// window. Returns the exit code.
int runMainWindow(const StartUp &start);

} // namespace vl
