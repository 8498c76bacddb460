/*
 * Judges by the environment alone and opens nothing: one of the three variables with a value is
 * enough, even if no server answers there.
 */
#include "platform/display.h"

#include <cstdio>
#include <cstdlib>

namespace vl::platform {

bool explainMissingDisplay()
{
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        // A variable set to an empty string counts as unset.
        return value && *value;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM"))
        return true;
    std::fputs("vl: no display to show the window on.\n"
               "Start it from a desktop session, or on a machine without one under a virtual X "
               "server:\n  xvfb-run -a -s '-screen 0 1024x768x24' vl\n",
               stderr);
    return false;
}

} // namespace vl::platform
