/*
 * Reads a file or standard input in pieces of up to 64 KiB and passes each to the importer. A
 * system error comes back as the result, while too much input or a cancel is told to the importer
 * through stopWith. The loop ends at the end of input, on an error, or once the importer reports
 * that it has stopped.
 */
#include "import/results_file.h"

#include "archive/file_safety.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vl {

Result<void> readResultsFile(DrawImporter &importer, const QString &path, const ReadProgress &progress)
{
    const bool standardInput = path == QLatin1String("-");
    const int fd = standardInput ? STDIN_FILENO : openWithoutBlocking(path);
    if (fd < 0)
        return Failure{systemReason(errno), path};
    struct stat status
    {};
    // Checked on the open descriptor rather than the path, so the file examined is the one then
    // read.
    if (!standardInput && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return Failure{
            QStringLiteral("%1 is not a regular file; give a file of draw results, or - for standard input").arg(path)};
    }
    const qint64 size = standardInput ? 0 : qint64(status.st_size);
    Result<void> read;
    std::vector<char> piece(1 << 16);
    qint64 total = 0;
    while (!importer.stopped()) {
        const long n = readRetrying(fd, piece.data(), piece.size());
        if (n < 0)
            read = Failure{systemReason(errno), path};
        if (n <= 0)
            break;
        total += n;
        // Tested before addText, so the piece that crosses the limit is not handed on.
        if (total > kLargestImportBytes) {
            importer.stopWith("the input is larger than " + std::to_string(kLargestImportBytes >> 20)
                              + " MiB, more than any file of " + std::to_string(kMaxDrawCount) + " draws needs");
            break;
        }
        importer.addText(std::string_view(piece.data(), std::size_t(n)));
        if (progress && !progress(total, size))
            importer.stopWith("the import was cancelled");
    }
    if (!standardInput)
        ::close(fd);
    return read;
}

} // namespace vl
