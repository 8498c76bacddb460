#pragma once

#include "archive/draw_archive.h"
#include "import/draw_import.h"

#include <optional>
#include <vector>

namespace vl {

// Whether the file's draws continue the stored history after its newest draw, or take its
// place.
enum class ImportMode { Append, Replace };

// What an import makes of the stored history. Appended rows that repeat a stored draw exactly
// are passed over; rows that contradict one, or fall among the stored draws on a day without
// one, are bad lines. The built-in sample draws are never continued: a file takes their place.
// A history of fewer than 182 or more than 32,767 draws is refused.
struct ImportPlan
{
    ImportMode mode = ImportMode::Append;
    std::optional<DrawArchive> archive;        // the new history; none when refused
    std::vector<DrawImport::Problem> problems; // bad lines found against the stored draws
    std::optional<DrawImport::Problem> refusal; // line 0: of the file as a whole
    int added = 0;          // draws new to the store
    int alreadyStored = 0;  // rows passed over
    int replaced = 0;       // draws of the history that a replacement sets aside
    bool replacesSample = false; // what it replaces is the built-in sample
    // The days of the draws the import brings, after the newest stored one when appending,
    // and whether the history they make keeps the default calendar (no draw on December 25).
    std::vector<long> newDays;
    bool defaultCalendar = false;
};

// With `skipBad`, the bad lines (of the file and against the store) are left out; without it,
// any bad line leaves no archive.
ImportPlan planImport(const DrawImport &imported, const DrawArchive &current, ImportMode mode, bool skipBad);

} // namespace vl
