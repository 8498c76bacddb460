#pragma once

#include "import/draw_import.h"
#include "import/import_plan.h"

#include <string>

namespace vl {

// The texts of an import, worded here alone, so that the window and the terminal say the same.

// The bad lines of the file and those found against the store, as "FILE:LINE: reason" lines:
// the first 20, then one line that counts the rest.
std::string badLinesText(const DrawImport &imported, const ImportPlan &plan, const std::string &file);

// Why nothing can be imported, as "FILE:LINE: reason" (or "FILE: reason" for the file as a
// whole); empty when the plan was not refused.
std::string refusalText(const ImportPlan &plan, const std::string &file);

// How an import ended, for the last line of its summary.
struct ImportEnd
{
    enum class Kind { NotWritten, DryRun, Saved } kind = Kind::NotWritten;
    std::string keptAside; // where a replaced history was kept, if there was a file of it
};

// The summary said once after every import, one fact a line: the draws read with their first
// and last dates, how the file was read where that is worth knowing (its encoding, rows sorted
// or repeated), the days without a draw (how many, and the first few), the lines skipped, and
// what the store then holds. Empty for a file refused as a whole.
std::string importSummary(const DrawImport &imported, const ImportPlan &plan, const ImportEnd &end);

} // namespace vl
