#include "archive/file_safety.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/message_box.h"
#include "platform/qt_messages.h"
#include "shell/application.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

const char *const kHelp =
    "Usage: vl [--help] [--version]\n"
    "The VL keno analyser: a desktop analyser of the Velmora State daily keno draws (20 of\n"
    "1..80 every day): how often each number came lately, trends, pairs, overdue numbers,\n"
    "patterns, gaps, long-range counts, the entry of new draws and random picks.\n\n"
    "The draws are kept in $XDG_DATA_HOME/VL/draws.vla (~/.local/share/VL/draws.vla); results\n"
    "files as lotteries publish them are loaded from its Results menu, or with vl-cli. Whether\n"
    "the count charts show the chance band is kept in $XDG_CONFIG_HOME/VL/vl.ini\n"
    "(~/.config/VL/vl.ini).\n\n"
    "Options:\n"
    "  -h, --help     this text\n"
    "  --version      the version\n";

} // namespace

int main(int argc, char **argv)
{
    vl::openStandardDescriptors();
    // The program takes no options but these two, which need no display.
    // What they print is checked to the last byte, as every output is.
    const auto print = [](const std::string &text) {
        if (const int error = vl::writeAll(STDOUT_FILENO, QByteArrayView(text.data(), qsizetype(text.size())))) {
            std::fprintf(stderr, "vl: standard output: %s\n", qPrintable(vl::systemReason(error)));
            return 1;
        }
        return 0;
    };
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h"))
            return print(kHelp);
        if (!std::strcmp(argv[i], "--version"))
            return print(std::string("vl ") + VL_VERSION + "\n");
    }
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
    const vl::StartUp start = vl::startProgram(std::move(store), vl::windowRegistry());
    return vl::runMainWindow(start);
}
