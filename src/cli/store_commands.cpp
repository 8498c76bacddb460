#include "cli/cli_support.h"
#include "cli/commands.h"

#include "archive/draw_import.h"
#include "archive/draw_store.h"
#include "archive/history_csv.h"
#include "platform/single_instance.h"

#include <QFile>

#include <cstdio>

namespace vl::cli {

int runImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("CSV of draws: a date, then the 20 numbers."));
    parser.addOption({QStringLiteral("replace"),
                      QStringLiteral("Replace the whole history (the file must start on 1992-11-08).")});
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Loads draw results into the store. Every bad line is "
                                                  "reported; if there is any, nothing is changed."),
                                   1, 1))
        return *done;

    // The windowed program holds this lock while it runs; neither may overwrite the other.
    const platform::SingleInstanceLock lock(QStringLiteral("vl-keno"));
    if (lock.heldElsewhere())
        return fail(kBadInput, QStringLiteral("the program is running; close it first, so that neither "
                                              "overwrites the other's draws"));
    const QString path = parser.positionalArguments().at(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(kBadInput, QStringLiteral("%1: %2").arg(path, file.errorString()));
    const QByteArray text = file.readAll();

    const bool replace = parser.isSet(QStringLiteral("replace"));
    QString problem;
    std::optional<DrawArchive> current = replace ? std::nullopt : storedDraws(&problem);
    if (!replace && !current)
        return fail(kBadInput, problem);
    const DrawImport imported = importDraws(std::string_view(text.constData(), text.size()),
                                            replace ? 0 : current->DrawCount());
    for (const DrawImport::Problem &p : imported.problems)
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(path), p.line, p.reason.c_str());
    if (!imported.ok())
        return fail(kBadInput, QStringLiteral("nothing was imported"));

    std::optional<DrawArchive> result;
    if (replace) {
        result = DrawArchive::fromDraws(imported.draws);
        if (!result)
            return fail(kBadInput, QStringLiteral("a history needs 182 to %1 draws, the file has %2")
                                       .arg(kMaxDrawCount).arg(imported.draws.size()));
    } else {
        result = current;
        for (const DrawRecord &draw : imported.draws)
            if (!result->appendDraw(draw))
                return fail(kBadInput, QStringLiteral("the store would pass %1 draws, the most it can hold; "
                                                      "nothing was imported").arg(kMaxDrawCount));
    }
    DrawStore store(DrawStore::defaultPath());
    if (const auto error = store.save(*result))
        return fail(kBadInput, QStringLiteral("nothing was imported: %1").arg(*error));
    std::fprintf(stderr, "vl-cli: %zu draws imported; the store holds %d\n", imported.draws.size(),
                 result->DrawCount());
    return kDone;
}

int runExport(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Where to write (standard output if none)."));
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Writes the stored history as CSV, one draw a line."), 0, 1))
        return *done;
    QString problem;
    const std::optional<DrawArchive> archive = storedDraws(&problem);
    if (!archive)
        return fail(kBadInput, problem);
    std::vector<DrawRecord> draws;
    for (int d = 0; d < archive->DrawCount(); ++d)
        draws.push_back(archive->draw(d));
    const std::string csv = formatHistoryCsv(draws);
    if (parser.positionalArguments().isEmpty()) {
        std::fwrite(csv.data(), 1, csv.size(), stdout);
        return std::fflush(stdout) == 0 ? kDone : fail(kBadInput, QStringLiteral("cannot write the output"));
    }
    QFile out(parser.positionalArguments().at(0));
    if (!out.open(QIODevice::WriteOnly) || out.write(csv.data(), qint64(csv.size())) != qint64(csv.size()) || !out.flush())
        return fail(kBadInput, QStringLiteral("%1: %2").arg(out.fileName(), out.errorString()));
    return kDone;
}

} // namespace vl::cli
