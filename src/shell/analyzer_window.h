#pragma once

#include "platform/window.h"
#include "shell/ids.h"
#include "shell/window_def.h"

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
    virtual void redrawCommand(int redraw) { (void)redraw; }

protected:
    // Creates the push buttons, in this order.
    void addButtons(const std::vector<ButtonDef> &buttons);
    // The window's own part of its creation routine, after the common part.
    virtual void initialise() {}
    // The window's own handlers, looked up before the shared table's.
    virtual std::span<const Handler> extraHandlers() const { return {}; }
    // A handler of the window's own table that is a member function of its class `W`: only a
    // `W` runs the handlers of its own table, so the window is one.
    template <typename W, void (W::*Member)(int)>
    static void own(AnalyzerWindow &window, int number)
    {
        (static_cast<W &>(window).*Member)(number);
    }
    // The same for a plain function of a `W`.
    template <typename W, void (*Run)(W &, int)>
    static void own(AnalyzerWindow &window, int number)
    {
        Run(static_cast<W &>(window), number);
    }
    bool handleCommand(int command) override;
    void handleButton(int id) override;
    // Escape does what the window's Exit button does; Ctrl+Q ends the program, as closing the
    // main window does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool dispatch(Handler::Input input, int number);

    Program &m_program;
};

} // namespace vl
