/*
 * Builds a window from its table entry and routes its input. openWindow makes the window, lets
 * create set the mode, buttons and menu, and only then shows it, since painting reads the shared
 * state. Button clicks and commands both end in dispatch, which searches the window's own handlers
 * and then the shared table.
 */
#include "shell/analyzer_window.h"

#include "platform/picture.h"
#include "shell/history_texts.h"
#include "shell/ids.h"
#include "shell/program.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vl {

AnalyzerWindow::AnalyzerWindow(AnalyzerWindow *parent, const QString &title, platform::WindowStyle style,
                               Program &program)
    : platform::Window(parent, title, style), m_program(program)
{
    // Built once, with the first window: a QPixmap needs the application object, which a static at
    // namespace level would precede.
    static const QIcon icon(QPixmap::fromImage(platform::Picture::load(QStringLiteral("VL")).image()));
    setWindowIcon(icon);
}

void AnalyzerWindow::create(const WindowDef &def)
{
    // Set before initialise, so that the window's own part already finds its mode in the state.
    state().AppMode = def.appMode;
    addButtons(def.buttons);
    if (def.resetsTimePeriod)
        state().TimePeriod = 1;
    initialise();
    if (const platform::MenuResource *menu = m_program.menus.find(def.menu))
        setMenu(forHistory(*menu, state().archive));
    // The flag outlives the windows, so each new menu takes its check mark from the state.
    setMenuItemChecked(command::kShowChanceBand, state().chanceBandShown);
}

void AnalyzerWindow::addButtons(const std::vector<ButtonDef> &buttons)
{
    for (const ButtonDef &b : buttons)
        addButton(int(b.id), QString::fromStdString(forHistory(b.caption, state().archive)), b.x, b.y, b.width,
                  b.height);
}

SharedState &AnalyzerWindow::state() const
{
    return m_program.state;
}

void AnalyzerWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Q where the platform's own bindings do not name it (the offscreen platform).
    if (event->matches(QKeySequence::Quit)
        || (event->key() == Qt::Key_Q && event->modifiers() == Qt::ControlModifier)) {
        // Goes to the topmost owner, since closing that one takes every window it owns with it.
        mainWindow().close();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The view's exit is looked up before the feature's; in a window with neither, Escape goes
        // on to the base class.
        for (const ButtonId exit : {button::kExitView, button::kExitFeature})
            if (QPushButton *button = this->button(exit)) {
                button->click();
                return;
            }
    }
    platform::Window::keyPressEvent(event);
}

AnalyzerWindow &AnalyzerWindow::mainWindow()
{
    AnalyzerWindow *w = this;
    while (w->parentWindow())
        w = w->parentWindow();
    return *w;
}

template <typename Id>
bool AnalyzerWindow::dispatch(Id id)
{
    // The first handler to accept the id ends the search, so a window's own entry overrides a
    // shared one.
    for (std::span<const Handler> table : {extraHandlers(), m_program.windows.sharedHandlers})
        for (const Handler &h : table)
            if (h.runIfHandled(*this, id))
                return true;
    return false;
}

bool AnalyzerWindow::handleCommand(int command)
{
    // False sends the command on to the owner; for a button, below, the result is dropped and the
    // click ends here.
    return dispatch(CommandId(command));
}

void AnalyzerWindow::handleButton(int id)
{
    dispatch(ButtonId(id));
}

AnalyzerWindow *openWindow(Mode appMode, AnalyzerWindow &parent)
{
    const WindowDef &def = parent.program().windows.windowOf(appMode);
    AnalyzerWindow *window = def.make(parent, QString::fromLatin1(def.title));
    window->create(def);
    window->open();
    return window;
}

} // namespace vl
