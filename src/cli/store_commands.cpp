#include "cli/cli_support.h"
#include "cli/commands.h"

#include "archive/builtin_history.h"
#include "archive/draw_import.h"
#include "archive/draw_store.h"
#include "archive/history_csv.h"
#include "archive/import_plan.h"
#include "archive/results_file.h"

#include <QFile>

#include <cstdio>

namespace vl::cli {
namespace {

QString storeBusyReason(const StoreLock &lock)
{
    if (lock.otherHolder() == StoreLock::Holder::Program)
        return QStringLiteral("the program is running; close it first, so that neither overwrites the other's draws");
    if (lock.otherHolder() == StoreLock::Holder::Import)
        return QStringLiteral("another import is writing the draws; try again when it is done");
    return QStringLiteral("another program is writing the draws; try again in a moment");
}

QString drawsText(long count)
{
    return count == 1 ? QStringLiteral("1 draw") : QStringLiteral("%1 draws").arg(count);
}

} // namespace

int runImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Draw results as published (CSV and the like); - for standard input."));
    parser.addOption({QStringLiteral("replace"), QStringLiteral("Replace the whole history with the file's.")});
    parser.addOption({QStringLiteral("skip-bad"),
                      QStringLiteral("Import the good lines and leave out the bad ones (which are still reported).")});
    parser.addOption({QStringLiteral("dry-run"), QStringLiteral("Check and summarise, and write nothing.")});
    parser.addOption({QStringLiteral("date-format"),
                      QStringLiteral("How slash dates are written, when no day above 12 tells: MM/DD/YYYY or DD/MM/YYYY."),
                      QStringLiteral("FORM")});
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Loads draw results into the store. Every bad line is reported; if "
                                                  "there is any, nothing is changed, unless --skip-bad is given."),
                                   1, 1))
        return *done;
    const bool replace = parser.isSet(QStringLiteral("replace"));
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    const QString path = parser.positionalArguments().at(0);
    SlashDates slashDates = SlashDates::FromTheFile;
    if (parser.isSet(QStringLiteral("date-format"))) {
        const QString form = parser.value(QStringLiteral("date-format")).toUpper();
        if (form != QLatin1String("MM/DD/YYYY") && form != QLatin1String("DD/MM/YYYY"))
            return fail(kBadUsage, QStringLiteral("--date-format takes MM/DD/YYYY or DD/MM/YYYY"));
        slashDates = form.startsWith(QLatin1String("DD")) ? SlashDates::DayFirst : SlashDates::MonthFirst;
    }

    // Every program that writes the store takes the lock beside it first.
    DrawStore store(storePath(), StoreLock::Holder::Import);
    switch (store.lock()) {
    case StoreLock::Status::Held:
        break;
    case StoreLock::Status::Busy:
        return fail(kBadInput, storeBusyReason(store.storeLock()));
    case StoreLock::Status::Unavailable:
        return fail(kBadInput, QStringLiteral("nothing was imported: %1").arg(store.storeLock().problem()));
    }
    // Read under the lock, also for a replacement: a damaged file is kept aside before anything
    // is written, and one that cannot be read is left alone.
    DrawStore::Loaded loaded = store.load();
    switch (loaded.status) {
    case DrawStore::Loaded::Status::Missing:
    case DrawStore::Loaded::Status::Loaded:
        break;
    case DrawStore::Loaded::Status::Unreadable:
        return fail(kBadInput, QStringLiteral("nothing was imported: the store %1 cannot be read: %2; it was left "
                                              "where it is").arg(store.path(), loaded.problem));
    case DrawStore::Loaded::Status::Damaged:
        if (loaded.keptAside.isEmpty())
            return fail(kBadInput, QStringLiteral("nothing was imported: the store %1 is damaged (%2), and it could "
                                                  "not be moved aside").arg(store.path(), loaded.problem));
        std::fprintf(stderr, "vl-cli: the store %s was damaged (%s); it is kept unchanged as %s\n",
                     qPrintable(store.path()), qPrintable(loaded.problem), qPrintable(loaded.keptAside));
        if (!replace)
            return fail(kBadInput, QStringLiteral("nothing was imported: there are no stored draws to add to; "
                                                  "import a whole history with --replace"));
        break;
    }
    const DrawArchive current = loaded.archive ? std::move(*loaded.archive) : builtinHistory();

    DrawImporter importer(slashDates);
    if (const auto problem = readResultsFile(importer, path))
        return fail(kBadInput, *problem);
    const DrawImport imported = importer.finish();
    const ImportPlan plan = planImport(imported, replace ? nullptr : &current, parser.isSet(QStringLiteral("skip-bad")));

    const QString shownPath = path == QLatin1String("-") ? QStringLiteral("(standard input)") : path;
    std::fputs(badLinesText(imported, plan, shownPath.toStdString()).c_str(), stderr);
    if (plan.refusal)
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(shownPath), plan.refusal->line, plan.refusal->reason.c_str());
    std::fputs(importSummary(imported, plan).c_str(), stderr);
    if (!plan.archive)
        return fail(kBadInput, QStringLiteral("nothing was imported"));
    if (dryRun) {
        std::fputs("vl-cli: a dry run: nothing was written\n", stderr);
        return kDone;
    }
    if (const auto error = store.save(*plan.archive))
        return fail(kBadInput, QStringLiteral("nothing was imported: %1").arg(*error));
    std::fprintf(stderr, "vl-cli: %s imported; the store holds %s\n", qPrintable(drawsText(plan.added)),
                 qPrintable(drawsText(plan.archive->DrawCount())));
    return kDone;
}

int runExport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Where to write; standard output if none, or for -."), QStringLiteral("[FILE]"));
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Writes the stored history as CSV, one draw a line."), 0, 1))
        return *done;
    QString problem;
    const std::optional<DrawArchive> archive = storedDraws(&problem);
    if (!archive)
        return fail(kBadInput, problem);
    const std::string csv = formatHistoryCsv(*archive);
    const QString out = parser.positionalArguments().value(0, QStringLiteral("-"));
    if (out == QLatin1String("-"))
        return writeStandardOutput(csv) ? kDone : kBadInput;
    // As the store is written: a half-written backup never stands under its name.
    if (const auto error = replaceFileAtomically(out, QByteArrayView(csv.data(), qsizetype(csv.size()))))
        return fail(kBadInput, *error);
    return kDone;
}

} // namespace vl::cli
