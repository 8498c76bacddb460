#pragma once

#include "archive/failure.h"
#include "import/draw_import.h"

#include <QString>

#include <functional>

namespace vl {

// More than any file of the most draws a store holds can need, at the longest line each.
inline constexpr qint64 kLargestImportBytes = qint64(kMaxDrawCount) * qint64(kLongestImportLine);

// Hears the bytes read so far and the file's size (0 for standard input); false cancels the
// import.
using ReadProgress = std::function<bool(qint64 read, qint64 size)>;

// Feeds a results file, or standard input for "-", to the importer a piece at a time, so that
// memory follows the draws read, not the size of the input. Only a regular file or standard
// input is read: a named pipe or a device at a path is refused without blocking. Fails, with
// the reason, when the file could not be read.
Result<void> readResultsFile(DrawImporter &importer, const QString &path, const ReadProgress &progress = {});

} // namespace vl
