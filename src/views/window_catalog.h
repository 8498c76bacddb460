#pragma once

#include <vector>

class QString;

namespace vl {

class AnalyzerWindow;

struct ButtonSpec
{
    int id;
    const char *caption;
    int x, y, width, height; // client pixels
};

// What the creation routine of a feature or view window sets before the window is shown.
struct WindowSpec
{
    using Factory = AnalyzerWindow *(*)(AnalyzerWindow &parent, const QString &title);

    int appMode;
    const char *title;
    const char *menu;       // its menu resource
    bool resetsTimePeriod;  // opens on the six-month period
    std::vector<ButtonSpec> buttons; // in the order of creation
    Factory make;                    // the window object, before its creation routine
};

// The window opened in `AppMode` 1..13.
const WindowSpec &windowSpec(int appMode);

// Every window of the program by a short name, with the buttons that reach it from the main
// window ("main" itself: none), for the programs that open windows offscreen.
struct WindowPath
{
    const char *name;
    std::vector<int> buttons;
    int appMode;
};
const std::vector<WindowPath> &windowPaths();

// Creates the window of `appMode` over `parent` (its creation routine sets `AppMode`) and
// shows it.
AnalyzerWindow *openWindow(int appMode, AnalyzerWindow &parent);

} // namespace vl
