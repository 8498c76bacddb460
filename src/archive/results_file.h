#pragma once

#include "archive/draw_import.h"

#include <QString>

#include <functional>
#include <optional>

namespace vl {

// More than any file of the most draws a store holds can need, at the longest line each.
inline constexpr qint64 kLargestImportBytes = qint64(kMaxDrawCount) * qint64(kLongestImportLine);

// Feeds a results file, or standard input for "-", to the importer a piece at a time, so that
// memory follows the draws read, not the size of the input. Only a regular file or standard
// input is read: a named pipe or a device at a path is refused without blocking. `progress`
// hears the bytes read so far and the file's size (0 for standard input). Returns why the file
// could not be read.
std::optional<QString> readResultsFile(DrawImporter &importer, const QString &path,
                                       const std::function<void(qint64 read, qint64 size)> &progress = {});

} // namespace vl
