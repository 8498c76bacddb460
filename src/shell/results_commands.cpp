/*
 * Carries out the main window's import, replace and export commands, from the choice of a file to
 * the closing message. An import is read, read again if the user had to settle the order of its
 * dates, and then planned against the current archive. Agreeing to leave out older draws or bad
 * lines changes the options and plans anew. Only `Program::replaceHistory` at the end changes the
 * history, so a cancel at any question leaves both memory and file alone.
 */
#include "shell/results_commands.h"

#include "archive/builtin_history.h"
#include "archive/calendar.h"
#include "archive/file_safety.h"
#include "archive/history_csv.h"
#include "import/results_import.h"
#include "platform/message_box.h"
#include "shell/ids.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QFileInfo>
#include <QProgressDialog>

namespace vl {
namespace {

// Trimming drops a line break at the end, which would otherwise leave a gap in a message box.
QString text(const std::string &s)
{
    return QString::fromStdString(s).trimmed();
}

// Reads the whole file, with a progress box that only a long file shows and that can cancel.
ResultsImport readWithProgress(AnalyzerWindow &window, const QString &path, SlashDates slashDates)
{
    QProgressDialog progress(QStringLiteral("Reading %1").arg(QFileInfo(path).fileName()), QStringLiteral("Cancel"), 0,
                             100, &window);
    progress.setWindowModality(Qt::WindowModal);
    // In milliseconds: a file read faster than this shows no box.
    progress.setMinimumDuration(400);
    ResultsImport import(path, QFileInfo(path).fileName().toStdString(), slashDates, [&](qint64 read, qint64 size) {
        // A percentage, to match the box's range of 0 to 100: 3000 read of 12000 gives 25. A size
        // of zero gives 0 rather than a division by zero.
        progress.setValue(size > 0 ? int(100 * read / size) : 0);
        // False tells the reader that the user has cancelled.
        return !progress.wasCanceled();
    });
    progress.reset();
    return import;
}

// Where no day above 12 tells MM/DD/YYYY from DD/MM/YYYY, the user does, from the two readings
// of one of the file's dates; nothing when the user cancels.
std::optional<SlashDates> askSlashDates(AnalyzerWindow &window, const QString &title, const QString &file,
                                        const DrawImport::UndecidedDate &date)
{
    // Spells out one reading with the month as a word. For "03/04/1999" the two calls give "March
    // 4, 1999" and "April 3, 1999".
    const auto reading = [&](int month, int day) {
        return QString::fromStdString(longDateText(dateOfCivilDay(civilDay(date.year, month, day))));
    };
    const int answer = platform::askChoice(
        &window, title,
        QStringLiteral("The dates of %1 can be read two ways: no day above 12 tells whether the month or the day comes "
                       "first. Is %2 %3 or %4?")
            .arg(file, QString::fromStdString(date.text), reading(date.first, date.second),
                 reading(date.second, date.first)),
        {}, {reading(date.first, date.second), reading(date.second, date.first), QStringLiteral("Cancel")});
    if (answer == 2)
        return std::nullopt;
    // Answers are places in the button list: 0 is the month-first reading, 1 the day-first one.
    return answer == 0 ? SlashDates::MonthFirst : SlashDates::DayFirst;
}

} // namespace

// Replace History always replaces. Import Results appends, unless the archive starts with the
// built-in draws.
void importResults(MainWindow &window, CommandId command)
{
    if (window.state().AppMode != Mode::Main)
        return;
    const bool replaceAsked = command == command::kReplaceHistory;
    const QString title = replaceAsked ? QStringLiteral("Replace History") : QStringLiteral("Import Results");
    const QString path = platform::chooseFile(&window, title, platform::FileUse::Open,
                                              QStringLiteral("Draw results (*.csv *.txt *.tsv);;All files (*)"));
    if (path.isEmpty())
        return;
    const QString file = QFileInfo(path).fileName();
    ResultsImport import = readWithProgress(window, path, SlashDates::FromTheFile);
    // The first reading leaves the order to the file; a date is set here only if the file did not
    // settle it. `date` is used up before `import` is assigned again, since it can refer into it.
    if (const auto &date = import.imported().undecidedDate) {
        const std::optional<SlashDates> slashDates = askSlashDates(window, title, file, *date);
        if (!slashDates)
            return;
        import = readWithProgress(window, path, *slashDates);
    }
    // Placed after the second reading so that a failure of either one ends here.
    if (import.fileRead().failed())
        return platform::showWarning(
            &window, title, QStringLiteral("Nothing was imported: %1.").arg(import.fileRead().failure().text()));

    // The built-in sample draws are no results of the user's: a file takes their place, and is
    // never added after them.
    Program &program = window.program();
    // A reference to the live archive, so it shows the old history only until `replaceHistory`
    // runs.
    const DrawArchive &current = program.state.archive;
    const ImportMode mode =
        replaceAsked || startsWithBuiltinHistory(current) ? ImportMode::Replace : ImportMode::Append;
    // The options start with the mode alone; `keepNewest` and `skipBad` are set only after the
    // user agrees, and both can be set in one import.
    ImportOptions options{mode};
    // A history longer than a store holds: its newest draws, if the user wants them.
    if (import.plan(current, options).passesTheLimit && mode == ImportMode::Replace) {
        if (platform::askChoice(&window, title,
                                QStringLiteral(
                                    "%1 holds more draws than the %2 a history can hold. Import its newest %2 "
                                    "draws and leave out the older ones?")
                                    .arg(file)
                                    .arg(kMaxDrawCount),
                                {}, {QStringLiteral("Import the Newest"), QStringLiteral("Cancel")})
            != 0)
            return;
        // `planned` has to reflect the new option before the checks below read it.
        options.keepNewest = true;
        import.plan(current, options);
    }
    // Neither an archive nor a refusal means that bad lines alone hold the import up, which the
    // user can decide. A refusal skips the question and is reported below.
    if (!import.planned().archive && !import.planned().refusal) {
        const int leaveOut = platform::askChoice(
            &window, title,
            QStringLiteral("%1 lines of the file are no draws that can be imported. Import the other lines?")
                .arg(import.badLineCount()),
            text(import.badLines()), {QStringLiteral("Import the Good Lines"), QStringLiteral("Cancel")}, 1);
        if (leaveOut != 0)
            return;
        options.skipBad = true;
        import.plan(current, options);
    }
    // Taken after the last call of `plan`, so it is the result for the final options.
    const ImportPlan &plan = import.planned();
    if (!plan.archive)
        return platform::showWarning(
            &window, title,
            QStringLiteral("Nothing was imported: %1.\n\n%2").arg(text(import.refusal()), text(import.summary({}))));
    // A history of the user's is set aside only when the user has said so.
    if (replaceAsked && QFileInfo::exists(program.store.path())
        && platform::askChoice(&window, title,
                               QStringLiteral(
                                   "The %1 stored draws will be set aside, kept beside the store under a new "
                                   "name, and the %2 draws of %3 will take their place.")
                                   .arg(current.DrawCount())
                                   .arg(plan.archive->DrawCount())
                                   .arg(file),
                               {}, {QStringLiteral("Replace History"), QStringLiteral("Cancel")})
               != 0)
        return;
    // Built-in draws that are replaced through Import Results also take the `KeepAside` way,
    // though without the question above. An append overwrites the file, as the plan's archive
    // becomes the whole history in either mode.
    const auto old = mode == ImportMode::Replace ? DrawStore::OldFile::KeepAside : DrawStore::OldFile::Overwrite;
    // The archive is passed as a copy, which leaves the plan whole for the summary below.
    if (const Result<void> saved = program.replaceHistory(*plan.archive, old); saved.failed())
        return platform::showWarning(&window, title,
                                     QStringLiteral("Nothing was imported: %1.").arg(saved.failure().text()));
    // The built-in draws may just have given way to the user's, so the caption is worked out
    // again.
    window.showHistoryKind();
    window.repaintAll();
    // `keptAside` is read after the save, which is what sets the old file aside.
    platform::showInformation(&window, title,
                              text(import.summary({ImportEnd::Kind::Saved, program.store.keptAside().toStdString()})));
}

// Writes the archive as it is in memory and changes neither it nor the store.
void exportResults(MainWindow &window, CommandId)
{
    if (window.state().AppMode != Mode::Main)
        return;
    const QString title = QStringLiteral("Export Results");
    const QString path = platform::chooseFile(&window, title, platform::FileUse::Save,
                                              QStringLiteral("Draw results (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    const DrawArchive &archive = window.state().archive;
    if (const Result<void> written = writeOutputFile(path, historyCsvWriter(archive)); written.failed())
        return platform::showWarning(&window, title,
                                     QStringLiteral("Nothing was exported: %1.").arg(written.failure().text()));
    // The count goes in before the path, so a "%2" within the path is not taken for a placeholder.
    platform::showInformation(&window, title,
                              QStringLiteral("%1 draws written to %2.").arg(archive.DrawCount()).arg(path));
}

} // namespace vl
