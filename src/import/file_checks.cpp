#include "import/file_checks.h"

#include "archive/calendar.h"

#include <algorithm>
#include <functional>

namespace vl::import {

DateOrder orderByDate(std::vector<DrawImport::Row> rows)
{
    DateOrder order;
    // True when no row comes before the one above it by `before`.
    const auto ordered = [&](auto before) {
        return std::adjacent_find(rows.begin(), rows.end(), [&](const DrawImport::Row &a, const DrawImport::Row &b) {
                   return before(b.day, a.day);
               }) == rows.end();
    };
    if (!ordered(std::less<long>())) {
        if (ordered(std::greater<long>())) {
            std::reverse(rows.begin(), rows.end()); // newest first
        } else {
            order.sorted = true;
            std::stable_sort(rows.begin(), rows.end(),
                             [](const DrawImport::Row &a, const DrawImport::Row &b) { return a.day < b.day; });
        }
    }
    order.rows.reserve(rows.size());
    for (const DrawImport::Row &row : rows) {
        if (!order.rows.empty() && order.rows.back().day == row.day) {
            const DrawImport::Row &first = order.rows.back();
            if (first.record != row.record) {
                const auto [a, b] = std::minmax(first.line, row.line);
                order.refusal = severalDrawsADay(isoDate(dateOfCivilDay(row.day)), a, b);
                return order;
            }
            ++order.repeated;
            continue;
        }
        order.rows.push_back(row);
    }
    return order;
}

DrawImport::Problem severalDrawsADay(const std::string &date, int first, int second)
{
    return {first, "the file has several draws on " + date + " (lines " + std::to_string(first) + " and "
                       + std::to_string(second) + "): it is of a game drawn more than once a day, and this one is "
                       "drawn once a day"};
}

std::optional<std::string> otherPoolSize(const std::vector<DrawImport::Row> &rows)
{
    if (rows.size() < std::size_t(kDrawsThatTellThePool))
        return std::nullopt;
    int highest = 0;
    for (const DrawImport::Row &row : rows)
        highest = std::max<int>(highest, row.record.back());
    if (highest == kHighestNumber)
        return std::nullopt;
    const std::string pool = std::to_string(highest);
    return "no number above " + pool + " in " + std::to_string(rows.size()) + " draws: this looks like a game of 20 "
           "numbers out of " + pool + ", and this program analyses 20 out of 80";
}

} // namespace vl::import
