#pragma once

#include "shell/window_def.h"

#include <vector>

namespace vl {

// The program's feature and view windows and the handler table they share, as the
// composition root registers them with the shell.
const WindowRegistry &windowRegistry();

// Every window of the program by a short name, with the buttons that reach it from the main
// window ("main" itself: none), for the programs that open windows offscreen.
struct WindowPath
{
    const char *name;
    std::vector<ButtonId> buttons;
    Mode appMode;
};
const std::vector<WindowPath> &windowPaths();

} // namespace vl
