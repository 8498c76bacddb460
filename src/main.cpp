#include "platform/display.h"
#include "platform/font.h"
#include "platform/message_box.h"
#include "platform/qt_messages.h"
#include "shell/application.h"
#include "shell/program.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    if (!vl::platform::explainMissingDisplay())
        return 1;
    // Past a file-size limit a write then fails with EFBIG, which a save reports, instead of
    // the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    vl::platform::installQtMessageFilter("vl");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VL"));

    QString pathWarning;
    vl::DrawStore store(vl::DrawStore::defaultPath(&pathWarning));
    if (!pathWarning.isEmpty())
        std::fprintf(stderr, "vl: %s\n", qPrintable(pathWarning));
    switch (vl::lockStoreAtStart(store)) {
    case vl::StartLock::Go:
        break;
    case vl::StartLock::AlreadyRunning:
        return 0; // a second copy ends at once, silently
    case vl::StartLock::ImportInProgress: {
        const QString text = QStringLiteral("An import of draws is writing %1. Start the program again when it is "
                                            "done.").arg(store.path());
        std::fprintf(stderr, "vl: %s\n", qPrintable(text));
        vl::platform::showWarning(nullptr, QStringLiteral("Import in progress"), text);
        return 1;
    }
    }

    QApplication::setFont(vl::platform::windowFont());
    const vl::StartUp start = vl::startProgram(std::move(store));
    return vl::runMainWindow(*start.program, start.notice);
}
