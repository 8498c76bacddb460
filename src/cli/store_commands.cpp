/*
 * Two commands on the store of draws: one loads a results file into it, the other writes the
 * stored history out as CSV. The import reads its input first, then takes the store's lock (not
 * for a dry run), reads the stored draws, lets the import object make a plan from them and saves
 * the planned archive. Each command returns an exit code, and problems end through fail() with a
 * text. The import's reports go to standard error, and the export may use standard output for the
 * CSV itself.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

#include "archive/builtin_history.h"
#include "archive/draw_store.h"
#include "archive/history_csv.h"
#include "import/results_import.h"

#include <QFile>

#include <cstdio>

namespace vl::cli {
namespace {

// Words the refusal by who holds the lock. The last text also covers a holder that is neither the
// program nor an import, so call this only after lock() has failed as Busy.
QString storeBusyReason(const StoreLock &lock)
{
    if (lock.otherHolder() == StoreLock::Holder::Program)
        return QStringLiteral("the program is running; close it first, so that neither overwrites the other's draws");
    if (lock.otherHolder() == StoreLock::Holder::Import)
        return QStringLiteral("another import is writing the draws; try again when it is done");
    return QStringLiteral("another program is writing the draws; try again in a moment");
}

} // namespace

// Each check returns before the store is written, so a refusal leaves no half-done import. The one
// change an early return may leave behind is a damaged store file moved aside by load(), which is
// reported on standard error when it happens.
int runImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Draw results as published (CSV and the like); - for standard input."));
    parser.addOption({QStringLiteral("replace"),
                      QStringLiteral("Replace the whole history with the file's; the stored one is kept beside the "
                                     "store, renamed.")});
    parser.addOption({QStringLiteral("skip-bad"),
                      QStringLiteral("Import the good lines and leave out the bad ones (which are still reported).")});
    parser.addOption({QStringLiteral("keep-newest"),
                      QStringLiteral("Of a history longer than the 32767 draws a store holds, keep the newest (with "
                                     "--replace).")});
    parser.addOption({QStringLiteral("dry-run"), QStringLiteral("Check and summarise, and write nothing.")});
    parser.addOption(
        {QStringLiteral("date-format"),
         QStringLiteral("How slash dates are written, when no day above 12 tells: MM/DD/YYYY or DD/MM/YYYY."),
         QStringLiteral("FORM")});
    // A value here means that the command is already over, and it is the exit code to return. The
    // bounds 1, 1 ask for exactly one positional argument, which is what makes at(0) below valid.
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Loads draw results into the store. Every bad line is reported; if "
                                                  "there is any, nothing is changed, unless --skip-bad is given. The "
                                                  "built-in sample draws are never added to: --replace puts a whole "
                                                  "history in their place."),
                                   1, 1))
        return *done;
    const bool replace = parser.isSet(QStringLiteral("replace"));
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    const QString path = parser.positionalArguments().at(0);
    SlashDates slashDates = SlashDates::FromTheFile;
    if (parser.isSet(QStringLiteral("date-format"))) {
        // Upper case before comparing, so that dd/mm/yyyy is taken as well.
        const QString form = parser.value(QStringLiteral("date-format")).toUpper();
        if (form != QLatin1String("MM/DD/YYYY") && form != QLatin1String("DD/MM/YYYY"))
            return fail(kBadUsage, QStringLiteral("--date-format takes MM/DD/YYYY or DD/MM/YYYY"));
        // Just two forms pass the check above, so the first two letters decide: DD/MM/YYYY gives
        // DayFirst, MM/DD/YYYY gives MonthFirst.
        slashDates = form.startsWith(QLatin1String("DD")) ? SlashDates::DayFirst : SlashDates::MonthFirst;
    }

    // The input is read and checked whole before the store's lock is taken, so that a slow or
    // silent input keeps no other writer waiting.
    const QString shownPath = path == QLatin1String("-") ? QStringLiteral("(standard input)") : path;
    ResultsImport import(path, shownPath.toStdString(), slashDates);
    if (import.fileRead().failed())
        return fail(kBadInput, import.fileRead().failure().text());

    // Every program that writes the store takes the lock beside it first, and reads the store
    // under it, also for a replacement: a damaged file is kept aside before anything is
    // written, and one that cannot be read is left alone. A dry run reads it and changes
    // nothing, not even a damaged file.
    DrawStore store(storePath(), StoreLock::Holder::Import);
    if (!dryRun) {
        // A busy lock gets a text naming its holder; another failure gives its own reason. Both
        // return before the store is read.
        if (const Result<void> locked = store.lock(); locked.failed())
            return fail(kBadInput, locked.failure().kind == Failure::Kind::Busy
                                       ? storeBusyReason(store.storeLock())
                                       : QStringLiteral("nothing was imported: %1").arg(locked.failure().reason));
    }
    Result<DrawStore::Stored> loaded = dryRun ? store.read() : store.load();
    // Two kinds of failure part here. An unreadable store ends the command, even with --replace; a
    // damaged one may go on, but just for a replacement.
    if (!loaded) {
        const QString problem = loaded.failure().reason;
        if (loaded.failure().kind == Failure::Kind::Unreadable)
            return fail(kBadInput, QStringLiteral("nothing was imported: the store %1 cannot be read: %2; it was "
                                                  "left where it is")
                                       .arg(store.path(), problem));
        // The order of these branches matters: a dry run moves nothing, so its empty keptAside()
        // must not be taken for a failed move. In a real import an empty name means that the
        // damaged file still stands at the store's path, where a save would destroy it, so the
        // command ends.
        if (dryRun)
            std::fprintf(stderr, "vl-cli: the store %s is damaged (%s); an import would keep it aside\n",
                         qPrintable(store.path()), qPrintable(problem));
        else if (store.keptAside().isEmpty())
            return fail(kBadInput, QStringLiteral("nothing was imported: the store %1 is damaged (%2), and it could "
                                                  "not be moved aside")
                                       .arg(store.path(), problem));
        else
            std::fprintf(stderr, "vl-cli: the store %s was damaged (%s); it is kept unchanged as %s\n",
                         qPrintable(store.path()), qPrintable(problem), qPrintable(store.keptAside()));
        // Appending needs sound stored draws. This holds for a dry run too, so that it ends as the
        // real import would.
        if (!replace)
            return fail(kBadInput, QStringLiteral("nothing was imported: there are no stored draws to add to; "
                                                  "import a whole history with --replace"));
    }
    // The built-in history stands in both when the store loaded without an archive and when a
    // damaged one is about to be replaced. The test of loaded must come first, as a failed result
    // has no value to look into.
    DrawArchive current = loaded && loaded->archive ? std::move(*loaded->archive) : builtinHistory();
    const ImportPlan &plan = import.plan(std::move(current), {replace ? ImportMode::Replace : ImportMode::Append,
                                                              parser.isSet(QStringLiteral("skip-bad")),
                                                              parser.isSet(QStringLiteral("keep-newest"))});
    // Printed before the plan is looked at, so that the bad lines and the refusal are also seen
    // when there is no archive to save.
    std::fputs((import.badLines() + import.refusal()).c_str(), stderr);
    // Stays as constructed unless the import is a dry run or has been saved; summary() words its
    // ending from it.
    ImportEnd end;
    if (plan.archive && dryRun) {
        end.kind = ImportEnd::Kind::DryRun;
    } else if (plan.archive) {
        // A replacement drops the old history, so its file is kept aside. An append carries the
        // stored draws on into the new archive, so the old file may be overwritten.
        const Result<void> saved =
            store.save(*plan.archive, replace ? DrawStore::OldFile::KeepAside : DrawStore::OldFile::Overwrite);
        if (saved.failed()) {
            // The end has not been set to Saved yet, so the summary does not claim a save that
            // failed.
            std::fputs(import.summary(end).c_str(), stderr);
            return fail(kBadInput, QStringLiteral("nothing was imported: %1").arg(saved.failure().text()));
        }
        // The name is asked for after the save, because a replacement renames the old file during
        // it.
        end = {ImportEnd::Kind::Saved, store.keptAside().toStdString()};
    }
    std::fputs(import.summary(end).c_str(), stderr);
    // A dry run with a usable plan also returns kDone, so a script can test a file by the exit
    // code.
    return plan.archive ? kDone : fail(kBadInput, QStringLiteral("nothing was imported"));
}

// Takes no lock of its own here: the history comes from storedDraws(), and a failure there returns
// before the output is opened, so an existing file at the path is not touched.
int runExport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Where to write; standard output if none, or for -."),
                                 QStringLiteral("[FILE]"));
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Writes the stored history as CSV, one draw a line."), 0, 1))
        return *done;
    const Result<DrawArchive> archive = storedDraws();
    if (!archive)
        return fail(kBadInput, archive.failure().text());
    // A missing argument becomes "-", so both ways of asking for standard output take the one
    // branch below.
    const QString out = parser.positionalArguments().value(0, QStringLiteral("-"));
    if (out == QLatin1String("-"))
        return writeHistoryCsv(*archive, kFilePiece, writeStandardOutput) ? kDone : kBadInput;
    // As the store is written: a half-written backup never stands under its name (a device or
    // a named pipe at the path is written into). The lines go out in pieces as they are made.
    if (const Result<void> written = writeOutputFile(out, historyCsvWriter(*archive)); written.failed())
        return fail(kBadInput, written.failure().text());
    return kDone;
}

} // namespace vl::cli
