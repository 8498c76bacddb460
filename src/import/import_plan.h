#pragma once

#include "archive/draw_archive.h"
#include "import/draw_import.h"

#include <optional>
#include <vector>

namespace vl {

// Whether the file's draws continue the stored history after its newest draw, or take its
// place.
enum class ImportMode { Append, Replace };

struct ImportOptions
{
    ImportMode mode = ImportMode::Append;
    bool skipBad = false;    // leave the bad lines out rather than import nothing
    bool keepNewest = false; // of a history longer than a store holds, keep the newest draws
};

// What an import makes of the stored history. Appended rows that repeat a stored draw exactly
// are passed over; rows that contradict one, or fall among the stored draws where none was
// drawn, are bad lines. The built-in sample draws are never continued: a file takes their
// place. A history of fewer than 182 draws is refused, and one of more than 32,767 unless the
// newest are kept.
struct ImportPlan
{
    ImportMode mode = ImportMode::Append;
    std::optional<DrawArchive> archive;         // the new history; none when refused
    std::vector<DrawImport::Problem> problems;  // bad lines found against the stored draws
    std::optional<DrawImport::Problem> refusal; // line 0: of the file as a whole
    bool passesTheLimit = false;                // refused for more draws than a store holds, which keepNewest mends
    int added = 0;                              // draws new to the store
    int alreadyStored = 0;                      // rows passed over
    int replaced = 0;                           // draws of the history that a replacement sets aside
    int leftOut = 0;                            // the oldest draws of the file that keepNewest left out
    bool replacesSample = false;                // what it replaces is the built-in sample
    // The days of the draws the import brings, after the newest stored one when appending,
    // and whether the history they make keeps the default calendar (no draw on December 25).
    std::vector<long> newDays;
    bool defaultCalendar = false;
};

// Without `skipBad`, any bad line (of the file or against the store) leaves no archive. The
// stored history is taken whole: an import that adds to it adds in place, so the caller that
// keeps it passes a copy.
ImportPlan planImport(const DrawImport &imported, DrawArchive current, const ImportOptions &options);

} // namespace vl
