#include "cli/cli_support.h"
#include "cli/commands.h"

#include "archive/builtin_history.h"
#include "archive/draw_import.h"
#include "archive/draw_store.h"
#include "archive/history_csv.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vl::cli {
namespace {

// More than any file of the most draws a store holds can need, at the longest line each.
constexpr qint64 kLargestImportBytes = qint64(kMaxDrawCount) * qint64(kLongestImportLine);

// Feeds a results file, or standard input for "-", to the importer a piece at a time, so
// that memory follows the draws read, not the size of the input. Only a regular file or
// standard input is read: a named pipe or a device at a path is refused without blocking.
std::optional<QString> readInto(DrawImporter &importer, const QString &path)
{
    const bool standardInput = path == QLatin1String("-");
    const int fd = standardInput
                       ? STDIN_FILENO
                       : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return QStringLiteral("%1: %2").arg(path, systemReason(errno));
    struct stat status{};
    if (!standardInput && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return QStringLiteral("%1 is not a regular file; give a file of draw results, or - for standard input").arg(path);
    }
    std::optional<QString> problem;
    std::vector<char> piece(1 << 16);
    qint64 total = 0;
    while (!importer.stopped()) {
        const ssize_t n = ::read(fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            problem = QStringLiteral("%1: %2").arg(path, systemReason(errno));
        if (n <= 0)
            break;
        total += n;
        if (total > kLargestImportBytes) {
            importer.stopWith("the input is larger than " + std::to_string(kLargestImportBytes >> 20)
                              + " MiB, more than any file of " + std::to_string(kMaxDrawCount) + " draws needs");
            break;
        }
        importer.addText(std::string_view(piece.data(), std::size_t(n)));
    }
    if (!standardInput)
        ::close(fd);
    return problem;
}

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
                                 QStringLiteral("CSV of draws: a date, then the 20 numbers; - for standard input."));
    parser.addOption({QStringLiteral("replace"),
                      QStringLiteral("Replace the whole history (the file must start on 1992-11-08).")});
    if (auto done = parseArguments(parser, arguments,
                                   QStringLiteral("Loads draw results into the store. Every bad line is "
                                                  "reported; if there is any, nothing is changed."),
                                   1, 1))
        return *done;
    const bool replace = parser.isSet(QStringLiteral("replace"));
    const QString path = parser.positionalArguments().at(0);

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

    DrawImporter importer(replace ? 0 : current.DrawCount());
    if (const auto problem = readInto(importer, path))
        return fail(kBadInput, *problem);
    const DrawImport imported = importer.finish();
    const QString shownPath = path == QLatin1String("-") ? QStringLiteral("(standard input)") : path;
    for (const DrawImport::Problem &p : imported.problems)
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(shownPath), p.line, p.reason.c_str());
    if (imported.moreProblems > 0)
        std::fprintf(stderr, "%s: and %ld more bad %s\n", qPrintable(shownPath), imported.moreProblems,
                     imported.moreProblems == 1 ? "line" : "lines");
    if (!imported.ok())
        return fail(kBadInput, QStringLiteral("nothing was imported"));

    // The importer has checked the counts; these only guard the archive's own limits.
    std::optional<DrawArchive> result = replace ? DrawArchive::fromDraws(imported.draws) : current;
    for (std::size_t i = 0; result && !replace && i < imported.draws.size(); ++i)
        if (!result->appendDraw(imported.draws[i]))
            result.reset();
    if (!result)
        return fail(kBadInput, QStringLiteral("nothing was imported: a store holds %1 to %2 draws")
                                   .arg(kRingSize).arg(kMaxDrawCount));
    if (const auto error = store.save(*result))
        return fail(kBadInput, QStringLiteral("nothing was imported: %1").arg(*error));
    std::fprintf(stderr, "vl-cli: %s imported; the store holds %s\n", qPrintable(drawsText(long(imported.draws.size()))),
                 qPrintable(drawsText(result->DrawCount())));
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
