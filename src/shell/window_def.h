#pragma once

#include "session/modes.h"

#include <span>
#include <vector>

class QString;

namespace vl {

class AnalyzerWindow;

struct ButtonDef
{
    int id;
    const char *caption;
    int x, y, width, height; // client pixels
};

// What the creation routine of a feature or view window sets before the window is shown.
struct WindowDef
{
    using Factory = AnalyzerWindow *(*)(AnalyzerWindow &parent, const QString &title);

    Mode appMode;
    const char *title;
    const char *menu;               // its menu resource
    bool resetsTimePeriod;          // opens on the six-month period
    std::vector<ButtonDef> buttons; // in the order of creation
    Factory make;                   // the window object, before its creation routine
};

// One entry of a handler table: the input and the range of child ids or command numbers it
// handles.
struct WindowHandler
{
    enum class Input { Button, Command };
    Input input;
    int first, last;
    void (*run)(AnalyzerWindow &window, int number);
};

// What the composition root gives the shell, which itself knows no window but the main one:
// the window of each `AppMode` 1..13, and the handler table every window shares.
struct WindowRegistry
{
    const WindowDef &(*windowOf)(Mode appMode);
    std::span<const WindowHandler> sharedHandlers;
};

// Creates the window of `appMode` over `parent` (its creation routine sets `AppMode`) and
// shows it.
AnalyzerWindow *openWindow(Mode appMode, AnalyzerWindow &parent);

} // namespace vl
