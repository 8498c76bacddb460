#include "platform/display.h"
#include "platform/font.h"
#include "platform/single_instance.h"
#include "shell/application.h"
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
    return vl::runMainWindow(*start.program, start.notice);
}
