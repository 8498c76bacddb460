#pragma once

#include "shell/main_window.h"
#include "shell/program.h"

#include <QPointer>
#include <QTemporaryDir>

#include <memory>

class QPushButton;

namespace vl::test {

// A fresh run of the program on the built-in history, its store in a temporary folder: the
// main window open, nothing above it. Closing tears every window down, so the next test
// starts from scratch.
class ShellFixture
{
public:
    ShellFixture();
    // A run whose store already holds `stored`, as after imports of the user's own results.
    explicit ShellFixture(const DrawArchive &stored);
    ~ShellFixture();

    Program &program() { return *m_program; }
    SharedState &state() { return m_program->state; }
    MainWindow &mainWindow() { return *m_main; }
    // The window on top, where clicks and commands go.
    AnalyzerWindow &top();

    // A click on a push button of the window on top (by child id).
    void click(ButtonId id);
    // A menu command as the user gives it: the item of the window on top. False when the
    // item is missing or greyed.
    bool choose(CommandId command);
    // Lets deferred destruction run, so closed windows are really gone.
    static void settle();
    // The store file of this run.
    QString storePath() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<Program> m_program;
    QPointer<MainWindow> m_main; // gone once a test closes it, as Ctrl+Q does
};

} // namespace vl::test
