#include "cli/cli_support.h"
#include "cli/commands.h"

#include "platform/dialog_template.h"
#include "platform/font.h"
#include "shell/ids.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include "archive/file_safety.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace vl::cli {
namespace {

// The options' choices, put into the state once the window's own creation has reset it.
void applyChoices(SharedState &target, const SharedState &choices, const QCommandLineParser &parser)
{
    target.TestedNumber = choices.TestedNumber;
    target.chanceBandShown = parser.isSet(QStringLiteral("chance"));
    if (parser.isSet(QStringLiteral("period")))
        target.TimePeriod = choices.TimePeriod;
    if (parser.isSet(QStringLiteral("date")) || parser.isSet(QStringLiteral("draw"))) {
        selectDraw(target, choices.SelectedDraw);
        target.EntryPosition = choices.EntryPosition;
    }
}

// The boxes --box draws, by name: the About box and every Help box, each the one a menu item
// of the window opens.
struct BoxName
{
    const char *name;
    CommandId command;
};
constexpr BoxName kBoxes[] = {
    {"about", command::kAbout},
    {"frequency-help", command::mainHelp(1)},
    {"regression-help", command::mainHelp(2)},
    {"conjunction-help", command::mainHelp(3)},
    {"overdue-help", command::mainHelp(4)},
    {"chart-help", command::mainHelp(5)},
    {"patterns-help", command::mainHelp(6)},
    {"entry-help", command::mainHelp(7)},
    {"trend-help", command::mainHelp(8)},
    {"skipping-help", command::mainHelp(9)},
    {"random-help", command::mainHelp(10)},
    {"chart-select-help", command::kChartSelectorHelp},
    {"chart-view-help", command::kChartHelp},
    {"entry-select-help", command::kEntrySelectorHelp},
    {"entry-view-help", command::kEntryHelp},
    {"trend-select-help", command::kTrendSelectorHelp},
    {"trend-view-help", command::kTrendHelp},
};

QString boxNames()
{
    QStringList names;
    for (const BoxName &box : kBoxes)
        names << QString::fromLatin1(box.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::unique_ptr<QCoreApplication> renderApplication(int &argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool separate = argument == "--scale";
        if (!separate && !argument.starts_with("--scale="))
            continue;
        if (separate && i + 1 == argc)
            break; // the parser names the missing value
        const QString value = QString::fromLocal8Bit(separate ? argv[i + 1] : argv[i] + 8);
        bool number = false;
        const double scale = value.toDouble(&number);
        if (!number || scale < 1 || scale > 4) {
            std::fprintf(stderr, "vl-cli render: --scale takes a number from 1 to 4, not '%s'\n", qPrintable(value));
            return nullptr;
        }
        qputenv("QT_SCALE_FACTOR", value.toLocal8Bit());
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    QApplication::setFont(platform::windowFont());
    return application;
}

int runRender(const QStringList &arguments)
{
    QCommandLineParser parser;
    QStringList names;
    for (const WindowPath &path : windowPaths())
        names << QString::fromLatin1(path.name);
    parser.addPositionalArgument(QStringLiteral("WINDOW"), names.join(QStringLiteral(", ")) + '.');
    addViewOptions(parser);
    parser.addOption({QStringLiteral("out"), QStringLiteral("The PNG file to write; - for standard output."),
                      QStringLiteral("FILE.png")});
    parser.addOption({QStringLiteral("scale"),
                      QStringLiteral("Device pixels per pixel, for sharp pictures (default 1)."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("chance"), QStringLiteral("Show the chance band on the count charts (frequency, "
                                                               "conjunction, chart), as \"Show Chance Band\" does.")});
    parser.addOption({QStringLiteral("box"),
                      QStringLiteral("Render the About or Help box a menu item of the window opens, instead of the "
                                     "window: %1.")
                          .arg(boxNames()),
                      QStringLiteral("BOX")});
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Draws a window offscreen into a PNG, exactly as it shows."), 1, 1))
        return *done;
    if (!parser.isSet(QStringLiteral("out")))
        return fail(kBadUsage, QStringLiteral("--out FILE.png is needed"));
    const QString name = parser.positionalArguments().at(0);
    const auto window = std::find_if(windowPaths().begin(), windowPaths().end(),
                                     [&](const WindowPath &path) { return name == QLatin1String(path.name); });
    if (window == windowPaths().end())
        return fail(kBadUsage, QStringLiteral("no window %1 (see --help)").arg(name));
    std::optional<CommandId> boxCommand;
    if (parser.isSet(QStringLiteral("box"))) {
        const QString box = parser.value(QStringLiteral("box"));
        const auto named = std::find_if(std::begin(kBoxes), std::end(kBoxes),
                                        [&](const BoxName &b) { return box == QLatin1String(b.name); });
        if (named == std::end(kBoxes))
            return fail(kBadUsage, QStringLiteral("no box %1; --box takes %2").arg(box, boxNames()));
        boxCommand = named->command;
    }

    Result<DrawArchive> archive = storedDraws();
    if (!archive)
        return fail(kBadInput, archive.failure().text());
    const Result<SharedState> choices = viewState(parser, *archive, window->appMode);
    if (!choices)
        return fail(kBadUsage, choices.failure().text());

    Program program(std::move(*archive), DrawStore(storePath()), windowRegistry()); // never saved here
    auto *mainWindow = new MainWindow(program);
    mainWindow->open();
    for (const ButtonId id : window->buttons) {
        static_cast<AnalyzerWindow *>(platform::Window::focusWindow())->button(id)->click();
        applyChoices(program.state, *choices, parser);
        static_cast<AnalyzerWindow *>(platform::Window::focusWindow())->repaintAll();
    }
    auto *top = static_cast<AnalyzerWindow *>(platform::Window::focusWindow());
    QPixmap picture;
    if (boxCommand) {
        // Only a box the window's own menus offer, as the user opens it.
        const QAction *item = top->menuAction(*boxCommand);
        if (!item || !item->isEnabled()) {
            mainWindow->closeWindow();
            return fail(kBadUsage, QStringLiteral("the window %1 has no menu item for the box %2")
                                       .arg(name, parser.value(QStringLiteral("box"))));
        }
        platform::setModalHook([&](QDialog &box) {
            box.show();
            picture = box.grab();
        });
        AnalyzerWindow::sendCommand(*top, *boxCommand);
    } else {
        top->adjustSize();
        picture = top->grab();
    }
    mainWindow->closeWindow();
    QByteArray png;
    QBuffer buffer(&png);
    // Qt's quality 80 is zlib's fastest level: a window's flat colours come out a quarter
    // larger in a third of the encoding time, the same pixels.
    constexpr int kFastestDeflate = 80;
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG", kFastestDeflate))
        return fail(kBadInput, QStringLiteral("the picture could not be drawn and encoded as PNG"));
    // Written whole or not at all, as every file is: a failed write leaves the file there was.
    const QString out = parser.value(QStringLiteral("out"));
    if (out == QLatin1String("-"))
        return writeStandardOutput(std::string_view(png.constData(), std::size_t(png.size()))) ? kDone : kBadInput;
    if (const Result<void> written = writeOutputFile(out, png); written.failed())
        return fail(kBadInput, written.failure().text());
    return kDone;
}

} // namespace vl::cli
