#include "shell/results_commands.h"

#include "archive/builtin_history.h"
#include "archive/file_safety.h"
#include "archive/history_csv.h"
#include "archive/import_plan.h"
#include "archive/results_file.h"
#include "platform/message_box.h"
#include "shell/main_window.h"
#include "shell/program.h"

#include <QFileInfo>
#include <QProgressDialog>

namespace vl {
namespace {

const QString kImportTitle = QStringLiteral("Import Results");

QString text(const std::string &s)
{
    return QString::fromStdString(s).trimmed();
}

} // namespace

void importResults(AnalyzerWindow &window, int)
{
    if (window.state().AppMode != mode::kMain)
        return;
    const QString path = platform::chooseFile(&window, kImportTitle, platform::FileUse::Open,
                                              QStringLiteral("Draw results (*.csv *.txt *.tsv);;All files (*)"));
    if (path.isEmpty())
        return;
    DrawImporter importer;
    QProgressDialog progress(QStringLiteral("Reading %1").arg(QFileInfo(path).fileName()), QStringLiteral("Cancel"),
                             0, 100, &window);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400); // shown only for a long file
    const auto problem = readResultsFile(importer, path, [&](qint64 read, qint64 size) {
        progress.setValue(size > 0 ? int(100 * read / size) : 0);
        if (progress.wasCanceled())
            importer.stopWith("the import was cancelled");
    });
    progress.reset();
    if (problem)
        return platform::showWarning(&window, kImportTitle, QStringLiteral("Nothing was imported: %1.").arg(*problem));
    const DrawImport imported = importer.finish();

    // The built-in draws are a stand-in: results of the user's own take their place, unless
    // the user wants them added after it.
    const DrawArchive &current = window.state().archive;
    const bool replace = startsWithBuiltinHistory(current)
                         && platform::askQuestion(&window, kImportTitle,
                                                  QStringLiteral("The program holds its built-in sample draws, which "
                                                                 "are not real results. Replace them with the draws "
                                                                 "of the file?"),
                                                  {}, QStringLiteral("Replace Them"), QStringLiteral("Add After Them"));
    const std::string file = QFileInfo(path).fileName().toStdString();
    ImportPlan plan = planImport(imported, replace ? nullptr : &current, false);
    if (!plan.archive && !plan.refusal) {
        const bool leaveOut = platform::askQuestion(
            &window, kImportTitle,
            QStringLiteral("%1 lines of the file are no draws that can be imported. Import the other lines?")
                .arg(imported.badLines + long(plan.problems.size())),
            text(badLinesText(imported, plan, file)), QStringLiteral("Import the Good Lines"), QStringLiteral("Cancel"));
        if (!leaveOut)
            return;
        plan = planImport(imported, replace ? nullptr : &current, true);
    }
    const QString summary = text(importSummary(imported, plan));
    if (plan.refusal || !plan.archive)
        return platform::showWarning(&window, kImportTitle,
                                     QStringLiteral("Nothing was imported: %1:%2: %3.\n\n%4")
                                         .arg(QString::fromStdString(file))
                                         .arg(plan.refusal ? plan.refusal->line : 0)
                                         .arg(plan.refusal ? text(plan.refusal->reason) : QString(), summary));
    if (const auto error = window.program().replaceHistory(std::move(*plan.archive)))
        return platform::showWarning(&window, kImportTitle, QStringLiteral("Nothing was imported: %1.").arg(*error));
    auto &main = static_cast<MainWindow &>(window.mainWindow());
    main.showHistoryKind();
    main.repaintAll();
    platform::showInformation(&window, kImportTitle, summary);
}

void exportResults(AnalyzerWindow &window, int)
{
    if (window.state().AppMode != mode::kMain)
        return;
    const QString title = QStringLiteral("Export Results");
    const QString path = platform::chooseFile(&window, title, platform::FileUse::Save,
                                              QStringLiteral("Draw results (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    const DrawArchive &archive = window.state().archive;
    const std::string csv = formatHistoryCsv(archive);
    if (const auto error = replaceFileAtomically(path, QByteArrayView(csv.data(), qsizetype(csv.size()))))
        return platform::showWarning(&window, title, QStringLiteral("Nothing was exported: %1.").arg(*error));
    platform::showInformation(&window, title,
                              QStringLiteral("%1 draws written to %2.").arg(archive.DrawCount()).arg(path));
}

} // namespace vl
