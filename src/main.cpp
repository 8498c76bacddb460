#include "platform/display.h"
#include "platform/font.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (!vl::platform::explainMissingDisplay())
        return 1;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VL"));

    const vl::platform::SingleInstanceLock lock(QStringLiteral("vl-keno"));
    if (lock.heldElsewhere())
        return 0;

    QApplication::setFont(vl::platform::windowFont());
    const vl::StartUp start = vl::startProgram(vl::DrawStore(vl::DrawStore::defaultPath()));
    auto *mainWindow = new vl::MainWindow(*start.program);
    QObject::connect(mainWindow, &vl::platform::Window::windowClosed, &application, &QApplication::quit);
    mainWindow->open();
    if (!start.notice.isEmpty())
        vl::platform::showWarning(mainWindow, QStringLiteral("Saved draws not loaded"), start.notice);
    const int result = QApplication::exec();
    delete mainWindow;
    return result;
}
