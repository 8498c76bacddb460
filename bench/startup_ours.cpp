// The program's start-up, as in its main, ending at the first painted frame.

#include "startup_probe.h"

#include "platform/font.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VL"));
    QApplication::setFont(vl::platform::windowFont());
    vl::DrawStore store(vl::DrawStore::defaultPath());
    if (vl::lockStoreAtStart(store) != vl::StartLock::Go)
        return 0;
    // The store is moved from here, so the lock has to be settled before this call.
    const vl::StartUp start = vl::startProgram(std::move(store), vl::windowRegistry());
    auto *mainWindow = new vl::MainWindow(*start.program);
    // Installed before the window opens, so that the first paint can't be missed; the probe then
    // ends the event loop below.
    FirstFrameProbe probe(mainWindow->clientArea());
    mainWindow->open();
    return QApplication::exec();
}
