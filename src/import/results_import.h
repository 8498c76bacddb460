#pragma once

#include "import/draw_import.h"
#include "import/import_messages.h"
#include "import/import_plan.h"
#include "import/results_file.h"

#include <QString>

#include <string>

namespace vl {

// An import as both programs run it, so that the window and the terminal check and say the
// same: the file read and checked whole first (before any lock is taken), then planned against
// the stored draws, perhaps again with the bad lines left out; the texts come from
// import_messages. Saving the plan's archive is the caller's.
class ResultsImport
{
public:
    // `path` "-" is standard input; `shownName` names the file in every message.
    ResultsImport(const QString &path, std::string shownName, SlashDates slashDates, const ReadProgress &progress = {});

    // Whether the file could be read at all; when not, nothing else applies.
    const Result<void> &fileRead() const { return m_fileRead; }
    const DrawImport &imported() const { return m_imported; }

    // Plans against the stored history, taken whole as planImport takes it.
    const ImportPlan &plan(DrawArchive current, const ImportOptions &options);
    const ImportPlan &planned() const { return m_plan; }

    // "FILE:LINE: reason" lines of the bad lines, and of a refusal (empty without one).
    std::string badLines() const { return badLinesText(m_imported, m_plan, m_shownName); }
    std::string refusal() const { return refusalText(m_plan, m_shownName); }
    // How many lines the plan finds bad, of the file and against the store.
    int badLineCount() const { return m_imported.badLines + int(m_plan.problems.size()); }
    std::string summary(const ImportEnd &end) const { return importSummary(m_imported, m_plan, end); }

private:
    std::string m_shownName;
    Result<void> m_fileRead;
    DrawImport m_imported;
    ImportPlan m_plan;
};

} // namespace vl
