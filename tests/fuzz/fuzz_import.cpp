// libFuzzer target for the CSV importer. Two kinds of input, chosen by the first byte:
//  - any bytes as a CSV: the importer must never crash, and what it accepts must be complete
//    draws that read back the same once written in the export's layout;
//  - bytes that describe lines of a date and some numbers: the test knows which lines are
//    draws, so the importer must take exactly their numbers, and report exactly the others.

#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "archive/draw_import.h"
#include "archive/history_csv.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFirst = 1538; // the draw after the built-in history

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void fuzzAnyText(std::string_view text)
{
    for (int first : {0, kFirst}) {
        const vl::DrawImport imported = vl::importDraws(text, first);
        check(imported.ok() || imported.draws.empty());
        for (const vl::DrawRecord &draw : imported.draws)
            check(vl::isCompleteDraw(draw));
        for (const auto &problem : imported.problems)
            check(problem.line >= 1 && !problem.reason.empty());
        check(imported.problems.size() <= std::size_t(vl::DrawImport::kProblemsKept));
        if (!imported.ok() || first != 0)
            continue;
        const vl::DrawImport again = vl::importDraws(vl::formatHistoryCsv(imported.draws), 0);
        check(again.ok() && again.draws == imported.draws);
    }
}

void fuzzDescribedLines(const std::uint8_t *data, std::size_t size)
{
    std::string text;
    std::vector<vl::DrawRecord> expected;
    std::vector<int> badLines;
    std::size_t at = 0;
    for (int line = 1; at < size; ++line) {
        int count = data[at++] % 24;
        if (count == 1)
            count = 0; // a line of a date and one field would be read as the one-field layout
        std::vector<int> numbers;
        for (int k = 0; k < count && at < size; ++k)
            numbers.push_back(data[at++] % 84);
        text += vl::isoDate(vl::DrawDate(kFirst + line - 1));
        for (int n : numbers)
            text += ',' + std::to_string(n);
        text += '\n';
        std::vector<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        const bool isDraw = sorted.size() == 20 && sorted.front() >= 1 && sorted.back() <= 80
                            && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
        if (isDraw) {
            vl::DrawRecord record{};
            std::copy(sorted.begin(), sorted.end(), record.begin());
            expected.push_back(record);
        } else {
            badLines.push_back(line);
        }
    }
    const vl::DrawImport imported = vl::importDraws(text, kFirst);
    if (badLines.empty() && !expected.empty()) {
        check(imported.ok() && imported.draws == expected);
        return;
    }
    check(imported.draws.empty());
    if (expected.empty() && badLines.empty())
        return;
    // One message for each bad line, in order, the first 20 of them in full.
    const std::size_t shown = std::min(badLines.size(), std::size_t(vl::DrawImport::kProblemsKept));
    check(imported.problems.size() == shown);
    for (std::size_t i = 0; i < shown; ++i)
        check(imported.problems[i].line == badLines[i]);
    check(imported.moreProblems == long(badLines.size() - shown));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        fuzzAnyText(std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));
    else
        fuzzDescribedLines(data + 1, size - 1);
    return 0;
}
