// The program's start-up, as in its main, ending at the first painted frame.

#include "startup_probe.h"

#include "platform/font.h"
#include "platform/single_instance.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VL"));
    const vl::platform::SingleInstanceLock lock(QStringLiteral("vl-keno-bench"));
    QApplication::setFont(vl::platform::windowFont());
    const vl::StartUp start = vl::startProgram(vl::DrawStore(vl::DrawStore::defaultPath()));
    auto *mainWindow = new vl::MainWindow(*start.program);
    FirstFrameProbe probe(mainWindow->clientArea());
    mainWindow->open();
    return QApplication::exec();
}
