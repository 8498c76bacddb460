/*
 * Reads and checks the whole input once, in the constructor; plan() then works from that result,
 * each call replacing the plan before it.
 */
#include "import/results_import.h"

namespace vl {

ResultsImport::ResultsImport(const QString &path, std::string shownName, SlashDates slashDates,
                             const ReadProgress &progress)
    : m_shownName(std::move(shownName))
{
    DrawImporter importer(slashDates);
    m_fileRead = readResultsFile(importer, path, progress);
    m_imported = importer.finish();
}

const ImportPlan &ResultsImport::plan(DrawArchive current, const ImportOptions &options)
{
    m_plan = planImport(m_imported, std::move(current), options);
    return m_plan;
}

} // namespace vl
