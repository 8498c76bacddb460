#pragma once

#include "archive/draw_archive.h"
#include "archive/draw_import.h"

#include <optional>
#include <string>
#include <vector>

namespace vl {

// What an import makes of the stored history: the rows of a results file replace it, or
// continue it after its newest draw. Rows that repeat a stored draw exactly are passed over;
// rows that contradict one, or fall among the stored draws on a day without one, are bad
// lines. A history of fewer than 182 or more than 32,767 draws is refused.
struct ImportPlan
{
    std::optional<DrawArchive> archive;     // the new history; none when refused
    std::vector<DrawImport::Problem> problems; // bad lines found against the stored draws
    std::optional<DrawImport::Problem> refusal;
    int added = 0;         // draws new to the store
    int alreadyStored = 0; // rows passed over
};

// `current` null: a replacement. With `skipBad`, the bad lines (of the file and against the
// store) are left out; without it, any bad line leaves no archive.
ImportPlan planImport(const DrawImport &imported, const DrawArchive *current, bool skipBad);

// The bad lines of the file and those found against the store, as "FILE:LINE: reason" lines:
// the first 20, then one line that counts the rest.
std::string badLinesText(const DrawImport &imported, const ImportPlan &plan, const std::string &file);

// The summary said after every import, one fact a line: the draws read with their first and
// last dates, the days without a draw (how many, and the first few), the lines skipped and
// what the store then holds.
std::string importSummary(const DrawImport &imported, const ImportPlan &plan);

} // namespace vl
