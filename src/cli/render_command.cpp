#include "cli/cli_support.h"
#include "cli/commands.h"

#include "platform/dialog_template.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QDialog>
#include <QPushButton>

#include <map>
#include <vector>

namespace vl::cli {
namespace {

// The buttons that reach each window from the main window, and the `AppMode` it opens in.
struct WindowPath
{
    std::vector<int> buttons;
    int appMode;
};

const std::map<QString, WindowPath> &windows()
{
    static const std::map<QString, WindowPath> table{
        {"main", {{}, mode::kMain}},
        {"frequency", {{1000}, mode::kFrequencyAnalyzer}},
        {"regression", {{1001}, mode::kRegressionAnalyzer}},
        {"conjunction", {{1002}, mode::kConjunctionAnalyzer}},
        {"overdue", {{1003}, mode::kOverdueChart}},
        {"chart-select", {{1004}, mode::kFrequencyChartSelector}},
        {"patterns", {{1005}, mode::kPatterns}},
        {"entry-select", {{1006}, mode::kEntrySelector}},
        {"trend-select", {{1007}, mode::kTrendGraphSelector}},
        {"skipping", {{1008}, mode::kSkippingHabitTable}},
        {"random", {{1009}, mode::kRandomGenerator}},
        {"chart", {{1004, 1023}, mode::kFrequencyChart}},
        {"trend", {{1007, 1023}, mode::kTrendGraph}},
        {"entry", {{1006, 1023}, mode::kDrawEntry}},
    };
    return table;
}

// The options' choices, put into the state once the window's own creation has reset it.
void applyChoices(SharedState &target, const SharedState &choices, const QCommandLineParser &parser)
{
    target.TestedNumber = choices.TestedNumber;
    if (parser.isSet(QStringLiteral("period")))
        target.TimePeriod = choices.TimePeriod;
    if (parser.isSet(QStringLiteral("date")) || parser.isSet(QStringLiteral("draw"))) {
        target.SelectedDraw = choices.SelectedDraw;
        target.EntryPosition = choices.EntryPosition;
    }
}

} // namespace

int runRender(const QStringList &arguments)
{
    QCommandLineParser parser;
    QStringList names;
    for (const auto &[name, path] : windows())
        names << name;
    parser.addPositionalArgument(QStringLiteral("WINDOW"), names.join(QStringLiteral(", ")) + '.');
    addViewOptions(parser);
    parser.addOption({QStringLiteral("out"), QStringLiteral("The PNG file to write."), QStringLiteral("FILE.png")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("Device pixels per pixel, for sharp pictures (default 1)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("box"), QStringLiteral("Render the Help or About box this menu command opens "
                                                            "on the window, instead of the window."),
                      QStringLiteral("COMMAND")});
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Draws a window offscreen into a PNG, exactly as it shows."), 1, 1))
        return *done;
    if (!parser.isSet(QStringLiteral("out")))
        return fail(kBadUsage, QStringLiteral("--out FILE.png is needed"));
    const auto window = windows().find(parser.positionalArguments().at(0));
    if (window == windows().end())
        return fail(kBadUsage, QStringLiteral("no window %1 (see --help)").arg(parser.positionalArguments().at(0)));

    QString problem;
    std::optional<DrawArchive> archive = storedDraws(&problem);
    if (!archive)
        return fail(kBadInput, problem);
    const std::optional<SharedState> choices = viewState(parser, *archive, window->second.appMode, &problem);
    if (!choices)
        return fail(kBadUsage, problem);

    Program program(std::move(*archive), DrawStore(DrawStore::defaultPath())); // never saved here
    auto *mainWindow = new MainWindow(program);
    mainWindow->open();
    for (int id : window->second.buttons) {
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
