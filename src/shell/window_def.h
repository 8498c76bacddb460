#pragma once

#include "session/modes.h"
#include "shell/ids.h"

#include <span>
#include <vector>

class QString;

namespace vl {

class AnalyzerWindow;

struct ButtonDef
{
    ButtonId id;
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

// One entry of a handler table: a range of buttons, or of commands, and what runs for them.
class WindowHandler
{
public:
    using ButtonRun = void (*)(AnalyzerWindow &window, ButtonId id);
    using CommandRun = void (*)(AnalyzerWindow &window, CommandId command);

    constexpr WindowHandler(ButtonId first, ButtonId last, ButtonRun run)
        : m_first(int(first)), m_last(int(last)), m_button(run)
    {}
    constexpr WindowHandler(CommandId first, CommandId last, CommandRun run)
        : m_first(int(first)), m_last(int(last)), m_command(run)
    {}

    // Runs the handler when it handles the button or the command; says whether it did.
    bool runIfHandled(AnalyzerWindow &window, ButtonId id) const { return runIfIn(m_button, window, id); }
    bool runIfHandled(AnalyzerWindow &window, CommandId command) const { return runIfIn(m_command, window, command); }

private:
    template <typename Run, typename Id>
    bool runIfIn(Run run, AnalyzerWindow &window, Id id) const
    {
        if (!run || int(id) < m_first || int(id) > m_last)
            return false;
        run(window, id);
        return true;
    }

    int m_first, m_last;
    ButtonRun m_button = nullptr;
    CommandRun m_command = nullptr;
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
