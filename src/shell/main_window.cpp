/*
 * Sets up the main menu window: its buttons, menu and title picture, and the first values of the
 * state that all windows share. The constructor needs a `Program` that already has its archive,
 * because the entry buffer and the caption are both derived from it. The Results commands are
 * routed from here to the import and export handlers, and an import calls back into
 * `showHistoryKind` once the history has changed.
 */
#include "shell/main_window.h"

#include "analysis/random_pick.h"
#include "archive/builtin_history.h"
#include "shell/ids.h"
#include "shell/program.h"
#include "shell/results_commands.h"

namespace vl {
namespace {

// The two columns form a V; "Exit Program" fills the gap between the top two rows.
const std::vector<ButtonDef> kMainButtons{
    {button::kFrequencyAnalyses, "Frequency Analyses", 10, 260, 229, 35},
    {button::kRegressionAnalyses, "Regression Analyses", 30, 295, 229, 35},
    {button::kConjunctionAnalyses, "Conjunction Analyses", 50, 330, 229, 35},
    {button::kOverdueChart, "'OVERDUE' Chart", 70, 365, 229, 35},
    {button::kFrequencyChart, "Frequency Chart", 90, 400, 229, 35},
    {button::kPatterns, "Patterns", 399, 260, 229, 35},
    {button::kSkippingHabitTable, "Skipping Habit Table", 379, 295, 229, 35},
    {button::kTrendAnalyses, "Archives and Trend Analyses", 359, 330, 229, 35},
    {button::kEnterData, "Enter New or Change Old Data", 339, 365, 229, 35},
    {button::kRandomGenerator, "Random Generator", 319, 400, 229, 35},
    {button::kExitProgram, "Exit Program", 259, 260, 120, 70},
};

} // namespace

void DrawPicture(platform::Surface &surface, int x, int y, const platform::Picture &picture)
{
    surface.drawPicture(x, y, picture);
}

constexpr const char *kTitle = "Velmora State 'KENO' Analyzer";

MainWindow::MainWindow(Program &program)
    : AnalyzerWindow(nullptr, QString::fromLatin1(kTitle), platform::WindowStyle{true, true}, program),
      m_titlePicture(platform::Picture::load(QStringLiteral("BITMAP_1")))
{
    addButtons(kMainButtons);
    if (const platform::MenuResource *menu = program.menus.find("menum"))
        setMenu(*menu);

    // A reference, so these assignments reach the one state that the other windows read.
    SharedState &s = state();
    s.AppMode = Mode::Main;
    // The buffer is filled from the archive; `Program::replaceHistory` does the same again when
    // the archive changes.
    LoadEntryBuffer(s.archive, s.entryBuffer);
    GenerateRandomPick(s.RandomPick, 10);
    s.TestedNumber = 1;
    showHistoryKind();
}

void MainWindow::showHistoryKind()
{
    // The caption is built from `kTitle` each time, so repeated calls never pile up the suffix,
    // and it goes away once the user's own draws are in.
    setWindowTitle(startsWithBuiltinHistory(state().archive)
                       ? QString::fromLatin1(kTitle) + QStringLiteral(" - built-in sample draws, not real results")
                       : QString::fromLatin1(kTitle));
}

MainWindow::~MainWindow() = default;

std::span<const AnalyzerWindow::Handler> MainWindow::extraHandlers() const
{
    // Each entry is a first and last command, equal here. Import and Replace share one handler,
    // which tells them apart by the command it gets. The table is static because the returned span
    // only points to it.
    static constexpr Handler kHandlers[] = {
        {command::kImportResults, command::kImportResults, own<MainWindow, &importResults>},
        {command::kReplaceHistory, command::kReplaceHistory, own<MainWindow, &importResults>},
        {command::kExportResults, command::kExportResults, own<MainWindow, &exportResults>}};
    return kHandlers;
}

void MainWindow::paint(platform::Surface &surface)
{
    DrawPicture(surface, kPictureX, kPictureY, m_titlePicture);
}

} // namespace vl
