// vl-cli: the companion command-line program. It computes every figure with the functions the
// windows paint from, and keeps the draws in the windowed program's store.

#include "archive/file_safety.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "program_texts.h"
#include "session/qt_messages.h"

#include <QCoreApplication>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace {

const char *const kUsage = "Usage: vl-cli COMMAND [OPTIONS]\n"
                           "The VL keno analyser's companion program.\n\n"
                           "Commands:\n"
                           "  import FILE [--replace] [--skip-bad] [--dry-run] [--date-format FORM]\n"
                           "                            load draw results as published (- for standard input)\n"
                           "  export [FILE]             write the stored history as CSV\n"
                           "  report VIEW [options]     the figures of a view, as text or --json\n"
                           "  render WINDOW --out FILE.png [options]   draw a window into a PNG\n"
                           "  stats [--from D] [--to D] [--json]      whether the draws look uniform (chi-square)\n"
                           "  odds [--json]             the probability of m hits with k numbers\n"
                           "  check TICKET... [--from D] [--to D] [--pay-table FILE] [--json]\n"
                           "                            how tickets did, and what they would have won\n\n"
                           "Run 'vl-cli COMMAND --help' for a command's options.\n";

} // namespace

int main(int argc, char **argv)
{
    vl::openStandardDescriptors();
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const char *command = argv[1];
    if (!std::strcmp(command, "--help") || !std::strcmp(command, "-h") || !std::strcmp(command, "--help-all"))
        return vl::cli::writeStandardOutput(std::string(kUsage) + vl::kBugReports) ? 0 : 1;
    if (!std::strcmp(command, "--version") || !std::strcmp(command, "-v"))
        return vl::cli::writeStandardOutput(vl::versionText("vl-cli")) ? 0 : 1;
    // Past a file-size limit a write then fails with EFBIG, which is reported, instead of the
    // signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    vl::installQtMessageFilter("vl-cli");
    // Only render draws windows, offscreen, and pays for a GUI and its application object;
    // every other command computes and prints with Qt's core classes, which need none, and so
    // starts without an event loop or the user's locale (read only when a message needs it).
    std::unique_ptr<QCoreApplication> application;
    if (!std::strcmp(command, "render")) {
        application = vl::cli::renderApplication(argc, argv);
        if (!application)
            return 2;
        // The application object takes the user's locale for everything; output meant to be
        // read by programs keeps the C locale's numbers (0.8865, never 0,8865).
        std::setlocale(LC_NUMERIC, "C");
    }
    QCoreApplication::setApplicationName(QStringLiteral("VL"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VL_VERSION));

    using Run = int (*)(const QStringList &);
    static const std::map<std::string, Run> kCommands{
        {"import", vl::cli::runImport}, {"export", vl::cli::runExport}, {"report", vl::cli::runReport},
        {"render", vl::cli::runRender}, {"stats", vl::cli::runStats},   {"odds", vl::cli::runOdds},
        {"check", vl::cli::runCheck},
    };
    const auto run = kCommands.find(command);
    if (run == kCommands.end()) {
        if (command[0] == '-')
            std::fprintf(stderr, "vl-cli: unknown option '%s'\n%s", command, kUsage);
        else
            std::fprintf(stderr, "vl-cli: no command '%s'\n%s", command, kUsage);
        return 2;
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    arguments[0] = QStringLiteral("vl-cli ") + arguments[0];
    return vl::cli::finishStandardOutput(run->second(arguments));
}
