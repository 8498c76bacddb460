#pragma once

#include "platform/window.h"
#include "shell/ids.h"
#include "shell/window_def.h"

#include <functional>
#include <span>
#include <vector>

namespace vl {

class Program;
struct SharedState;

// The one window type of the program. Every window routes its button clicks and commands
// through one shared handler table; a subtype replaces the paint routine and may put a few
// handlers of its own in front of that table.
class AnalyzerWindow : public platform::Window
{
    Q_OBJECT

public:
    using Handler = WindowHandler;

    AnalyzerWindow(AnalyzerWindow *parent, const QString &title, platform::WindowStyle style, Program &program);

    // The creation routine of a feature or view window: `AppMode`, buttons, the `TimePeriod`
    // reset where the window has one, and the menu, all before the window is shown.
    void create(const WindowDef &def);

    Program &program() const { return m_program; }
    SharedState &state() const;
    AnalyzerWindow *parentWindow() const { return static_cast<AnalyzerWindow *>(owner()); }
    AnalyzerWindow &mainWindow();

    // The internal redraw commands (`command::kRedrawFirst`..`kRedrawLast`) of the window that holds the focus.
    virtual void redrawCommand(CommandId redraw) { (void)redraw; }

    // The platform's buttons and menu items, by the program's ids.
    QPushButton *button(ButtonId id) const { return platform::Window::button(int(id)); }
    void setMenuItemEnabled(CommandId command, bool enabled)
    {
        platform::Window::setMenuItemEnabled(int(command), enabled);
    }
    bool isMenuItemEnabled(CommandId command) const { return platform::Window::isMenuItemEnabled(int(command)); }
    void setMenuItemChecked(CommandId command, bool checked)
    {
        platform::Window::setMenuItemChecked(int(command), checked);
    }
    QAction *menuAction(CommandId command) const { return platform::Window::menuAction(int(command)); }
    // Delivers `command` synchronously, from the focus window up (see platform::Window).
    static void sendCommand(AnalyzerWindow &receiver, CommandId command)
    {
        platform::Window::sendCommand(receiver, int(command));
    }

protected:
    // Creates the push buttons, in this order.
    void addButtons(const std::vector<ButtonDef> &buttons);
    // The window's own part of its creation routine, after the common part.
    virtual void initialise() {}
    // The window's own handlers, looked up before the shared table's.
    virtual std::span<const Handler> extraHandlers() const { return {}; }
    // A handler of the window's own table that is a member function of its class `W`, or a
    // plain function of a `W`: only a `W` runs the handlers of its own table, so the window is
    // one.
    template <typename W, auto Run, typename Id>
    static void own(AnalyzerWindow &window, Id id)
    {
        std::invoke(Run, static_cast<W &>(window), id);
    }
    bool handleCommand(int command) override;
    void handleButton(int id) override;
    // Escape does what the window's Exit button does; Ctrl+Q ends the program, as closing the
    // main window does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    template <typename Id>
    bool dispatch(Id id);

    Program &m_program;
};

} // namespace vl
