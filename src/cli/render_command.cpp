#include "cli/cli_support.h"
#include "cli/commands.h"

#include "platform/dialog_template.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "views/window_catalog.h"

#include <QDialog>
#include <QPushButton>

#include <algorithm>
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

} // namespace

int runRender(const QStringList &arguments)
{
    QCommandLineParser parser;
    QStringList names;
    for (const WindowPath &path : windowPaths())
        names << QString::fromLatin1(path.name);
    parser.addPositionalArgument(QStringLiteral("WINDOW"), names.join(QStringLiteral(", ")) + '.');
    addViewOptions(parser);
    parser.addOption({QStringLiteral("out"), QStringLiteral("The PNG file to write."), QStringLiteral("FILE.png")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("Device pixels per pixel, for sharp pictures (default 1)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("chance"), QStringLiteral("Show the chance band on the count charts (frequency, "
                                                               "conjunction, chart), as \"Show Chance Band\" does.")});
    parser.addOption({QStringLiteral("box"), QStringLiteral("Render the Help or About box this menu command opens "
                                                            "on the window, instead of the window."),
                      QStringLiteral("COMMAND")});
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

    QString problem;
    std::optional<DrawArchive> archive = storedDraws(&problem);
    if (!archive)
        return fail(kBadInput, problem);
    const std::optional<SharedState> choices = viewState(parser, *archive, window->appMode, &problem);
    if (!choices)
        return fail(kBadUsage, problem);

    Program program(std::move(*archive), DrawStore(storePath()), windowRegistry()); // never saved here
    auto *mainWindow = new MainWindow(program);
    mainWindow->open();
    for (int id : window->buttons) {
        platform::Window::focusWindow()->button(id)->click();
        applyChoices(program.state, *choices, parser);
        static_cast<AnalyzerWindow *>(platform::Window::focusWindow())->repaintAll();
    }
    QWidget *top = platform::Window::focusWindow();
    const QString out = parser.value(QStringLiteral("out"));
    bool saved = false;
    if (parser.isSet(QStringLiteral("box"))) {
        platform::setModalHook([&](QDialog &box) {
            box.show();
            saved = box.grab().save(out);
        });
        platform::Window::sendCommand(*platform::Window::focusWindow(), parser.value(QStringLiteral("box")).toInt());
    } else {
        top->adjustSize();
        saved = top->grab().save(out);
    }
    mainWindow->closeWindow();
    if (!saved)
        return fail(kBadInput, QStringLiteral("nothing written to %1").arg(out));
    return kDone;
}

} // namespace vl::cli
