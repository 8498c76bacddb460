#include "archive/file_safety.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/front_door.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "program_texts.h"
#include "session/qt_messages.h"
#include "shell/application.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include <QApplication>
#include <QCommandLineParser>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <unistd.h>

namespace {

const char *const kHelp = "Usage: vl [--help] [--version]\n"
                          "The VL keno analyser: a desktop analyser of the Velmora State daily keno draws (20 of\n"
                          "1..80 every day): how often each number came lately, trends, pairs, overdue numbers,\n"
                          "patterns, gaps, long-range counts, the entry of new draws and random picks.\n\n"
                          "The draws are kept in $XDG_DATA_HOME/VL/draws.vla (~/.local/share/VL/draws.vla); results\n"
                          "files as lotteries publish them are loaded from its Results menu, or with vl-cli. Whether\n"
                          "the count charts show the chance band is kept in $XDG_CONFIG_HOME/VL/vl.ini\n"
                          "(~/.config/VL/vl.ini). A second start brings the running copy to the front.\n\n"
                          "Options:\n"
                          "  -h, --help     this text\n"
                          "  -v, --version  the version\n"
                          "The options of every Qt program (-platform, -style, -display, ...) are taken too.\n";

// The options of the command line: the program's own, and Qt's own, which the application
// object takes; anything else is a usage error.
QCommandLineParser &commandLine()
{
    static QCommandLineParser parser;
    static const bool built = [] {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({{{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("help-all")}, {}},
                           {{QStringLiteral("v"), QStringLiteral("version")}, {}}});
        for (const char *qtOption :
             {"platform", "platformpluginpath", "platformtheme", "plugin", "style", "stylesheet", "display", "geometry",
              "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "widgetcount"}) {
            QCommandLineOption option(QString::fromLatin1(qtOption), {}, QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        parser.addOption(QCommandLineOption(QStringLiteral("reverse")));
        return true;
    }();
    Q_UNUSED(built)
    return parser;
}

// Where a second start knocks: a socket beside the store's lock.
QString frontDoorOf(const vl::DrawStore &store)
{
    return store.path() + QStringLiteral(".socket");
}

} // namespace

int main(int argc, char **argv)
{
    vl::openStandardDescriptors();
    // The command line, read before any display is needed: --help and --version print, and
    // what they print is checked to the last byte, as every output is.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser &parser = commandLine();
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "vl: %s (see vl --help)\n", qPrintable(vl::usageError(parser, arguments)));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "vl: takes no file or other argument, only options ('%s'; see vl --help)\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }
    const auto print = [](const std::string &text) {
        if (const int error = vl::writeAll(STDOUT_FILENO, QByteArrayView(text.data(), qsizetype(text.size())))) {
            std::fprintf(stderr, "vl: standard output: %s\n", qPrintable(vl::systemReason(error)));
            return 1;
        }
        return 0;
    };
    if (parser.isSet(QStringLiteral("help")))
        return print(std::string(kHelp) + vl::kBugReports);
    if (parser.isSet(QStringLiteral("version")))
        return print(vl::versionText("vl"));
    if (!vl::platform::explainMissingDisplay())
        return 1;
    // Past a file-size limit a write then fails with EFBIG, which a save reports, instead of
    // the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    vl::installQtMessageFilter("vl");
    std::future<void> fontConfiguration = vl::platform::readFontConfigurationAhead();
    QApplication application(argc, argv);
    fontConfiguration.wait(); // read by now: Qt's start takes longer
    QApplication::setApplicationName(QStringLiteral("VL"));
    QApplication::setApplicationVersion(QStringLiteral(VL_VERSION));
    // The launcher and the icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.VLKeno"));
    std::setlocale(LC_NUMERIC, "C"); // the user's locale for all but numbers

    const vl::DrawStore::DefaultPath storePath = vl::DrawStore::defaultPath();
    if (!storePath.warning.isEmpty())
        std::fprintf(stderr, "vl: %s\n", qPrintable(storePath.warning));
    vl::DrawStore store(storePath.path);
    switch (vl::lockStoreAtStart(store)) {
    case vl::StartLock::Go:
        break;
    case vl::StartLock::AlreadyRunning:
        // A second copy brings the running one to the front, and ends.
        vl::platform::askToComeToTheFront(frontDoorOf(store));
        return 0;
    case vl::StartLock::ImportInProgress: {
        const QString text = QStringLiteral("An import of draws is writing %1. Start the program again when it is "
                                            "done.")
                                 .arg(store.path());
        std::fprintf(stderr, "vl: %s\n", qPrintable(text));
        vl::platform::showWarning(nullptr, QStringLiteral("Import in progress"), text);
        return 1;
    }
    }

    const QString door = frontDoorOf(store);
    // The files are read on a thread of their own while Qt finds the windows' font, which takes
    // longer; nothing else touches the store or the settings meanwhile. Where no
    // thread can be had, they are read here when they are wanted: so the store is taken by
    // reference, as an argument moved into a thread that failed to start would be lost with it.
    std::future<vl::StartFiles> reading = std::async(std::launch::async | std::launch::deferred,
                                                     [&store] { return vl::readStartFiles(std::move(store)); });
    QApplication::setFont(vl::platform::windowFont());
    const vl::StartUp start = vl::startProgram(reading.get(), vl::windowRegistry());
    const vl::platform::FrontDoor frontDoor(door, vl::platform::Window::bringAllToTheFront);
    return vl::runMainWindow(start);
}
