#include "shell/application.h"

#include "platform/message_box.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>
#include <QPointer>

namespace vl {

int runMainWindow(const StartUp &start)
{
    QPointer<MainWindow> mainWindow = new MainWindow(*start.program);
    QObject::connect(mainWindow, &platform::Window::windowClosed, qApp, &QApplication::quit);
    mainWindow->open();
    if (!start.notice.isEmpty())
        platform::showWarning(mainWindow, start.noticeTitle, start.notice);
    const int result = QApplication::exec();
    // A closed window deletes itself once control is back in the loop; whatever is left
    // (the loop ended otherwise) goes now. Never twice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete mainWindow.data();
    return result;
}

} // namespace vl
