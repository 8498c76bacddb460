/*
 * Runs the program inside a test and drives it through whichever window has focus. Both
 * constructors end with an open main window that refers to the program; one builds the program
 * directly, the other takes the start-up path over a store written first. Clicks and commands look
 * up the focused window anew each time, so they follow windows as they open and close.
 */
#include "shell_fixture.h"

#include "fixtures.h"

#include "archive/builtin_history.h"
#include "views/window_catalog.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace vl::test {

ShellFixture::ShellFixture()
    : m_program(
        std::make_unique<Program>(builtinHistory(), DrawStore(m_folder.filePath("draws.vla")), windowRegistry()))
{
    m_main = new MainWindow(*m_program);
    m_main->open();
}

ShellFixture::ShellFixture(const DrawArchive &stored)
{
    const QString path = m_folder.filePath("draws.vla");
    QVERIFY(writeStore(path, stored));
    StartUp start = startProgram(readStartFiles(DrawStore(path)), windowRegistry());
    QVERIFY(start.notice.isEmpty());
    m_program = std::move(start.program);
    m_main = new MainWindow(*m_program);
    m_main->open();
}

ShellFixture::~ShellFixture()
{
    // Null when a test has already closed the window, or when a failed check ended the constructor
    // early.
    if (m_main)
        m_main->closeWindow();
    // Members are destroyed after this body, so windows awaiting deletion go while the program
    // still exists.
    settle();
}

AnalyzerWindow &ShellFixture::top()
{
    // The cast is unchecked: the focused window must exist and be an AnalyzerWindow.
    return *static_cast<AnalyzerWindow *>(platform::Window::focusWindow());
}

void ShellFixture::click(ButtonId id)
{
    QPushButton *button = top().button(id);
    QVERIFY2(button, qPrintable(QStringLiteral("no button %1 on top").arg(int(id))));
    QTest::mouseClick(button, Qt::LeftButton);
}

bool ShellFixture::choose(CommandId command)
{
    QAction *action = top().menuAction(command);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

QString ShellFixture::storePath() const
{
    return m_program->store.path();
}

void ShellFixture::settle()
{
    // Sent explicitly, because processEvents() alone leaves deferred deletions pending when no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace vl::test
