/*
 * Puts the rows of a results file in order of date, and tells from the highest number drawn
 * whether they belong to a game with another pool. orderByDate orders the days first, then hands
 * each day with several rows to orderTheDay, which orders them by time or draw number, drops a row
 * that repeats the one before it and sets aside rows that share a key. All of them report into one
 * DateOrder: rows in order, clashes for single bad lines, or a refusal that ends the walk over the
 * days. The clashing groups are put into words last, when the whole file can be searched by draw
 * number.
 */
#include "import/file_checks.h"

#include "archive/calendar.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace vl::import {
namespace {

using Row = DrawImport::Row;
using Rows = DrawImport::Rows;

// The line is left out, as a repeat stands on a line of its own. Time and draw number count, so
// the same 20 numbers drawn at two times of a day remain two draws.
bool sameDraw(const Row &a, const Row &b)
{
    return std::tie(a.day, a.minute, a.number, a.record) == std::tie(b.day, b.minute, b.number, b.record);
}

std::string dateOf(const Row &row)
{
    std::string text = isoDate(dateOfCivilDay(row.day));
    if (row.minute >= 0)
        text += ' ' + timeText(row.minute);
    return text;
}

// "draw 4846 is dated 2010-02-12, between draws dated 2010-01-11 and 2010-01-13": the dates of
// the nearest draws by number on other days, which show a date written wrong. Empty where the
// draw has no number.
std::string neighboursByNumber(const Row &row, const std::vector<const Row *> &byNumber)
{
    if (row.number == 0)
        return {};
    // `byNumber` must be sorted by number. The search lands on the first row with this number or a
    // higher one, so the walk down meets only lower numbers. Both walks pass over rows of the same
    // day, whose dates would show nothing.
    const auto at = std::lower_bound(byNumber.begin(), byNumber.end(), row.number,
                                     [](const Row *r, std::uint32_t n) { return r->number < n; });
    const Row *before = nullptr, *after = nullptr;
    for (auto it = at; it != byNumber.begin() && !before;)
        if ((*--it)->day != row.day)
            before = *it;
    for (auto it = at; it != byNumber.end() && !after; ++it)
        if ((*it)->day != row.day)
            after = *it;
    std::string text = "; draw " + std::to_string(row.number) + " is dated " + isoDate(dateOfCivilDay(row.day));
    const auto dated = [](const Row *r) { return isoDate(dateOfCivilDay(r->day)); };
    if (before && after)
        return text + ", between draws dated " + dated(before) + " and " + dated(after);
    if (before || after)
        return text + ", " + (before ? "after a draw dated " + dated(before) : "before a draw dated " + dated(after));
    return text;
}

// A day's draws in order of draw number, where only some have a time: a time must then come
// after every earlier one and before every later one, or the draw is a bad line.
void leaveOutTimesAgainstNumbers(std::vector<Row> &day, DateOrder &order)
{
    constexpr int kEndOfDay = 24 * 60;
    const std::size_t n = day.size();
    // For numbers 1, 2, 3 at minutes 600, none, 540, latestBefore is -1, 600, 600 and
    // earliestAfter is 540, 540, 1440. Draw 1 fails because 600 is not below 540, draw 3 because
    // 540 is not above 600, and draw 2 stays for want of a time. Both sides of a contradiction go,
    // since nothing here tells which is wrong.
    std::vector<int> latestBefore(n, -1), earliestAfter(n, kEndOfDay);
    for (std::size_t i = 1; i < n; ++i)
        latestBefore[i] = std::max(latestBefore[i - 1], day[i - 1].minute);
    // A missing time is -1, which never raises the maximum above but would win every minimum, so
    // it counts as the end of the day here.
    for (std::size_t i = n; i-- > 1;)
        earliestAfter[i - 1] = std::min(earliestAfter[i], day[i].minute < 0 ? kEndOfDay : day[i].minute);
    std::vector<Row> kept;
    for (std::size_t i = 0; i < n; ++i) {
        const Row &row = day[i];
        if (row.minute < 0 || (row.minute > latestBefore[i] && row.minute < earliestAfter[i])) {
            kept.push_back(row);
            continue;
        }
        order.clashes.push_back({row.line, "the time and the draw number of draw " + std::to_string(row.number) + " ("
                                               + dateOf(row) + ") put it in different places among that day's draws"});
    }
    day = std::move(kept);
}

// Orders one day's draws [first, last) and leaves out its repeats; what it cannot order it
// says in `order`.
void orderTheDay(Rows::iterator first, Rows::iterator last, DateOrder &order, std::vector<std::vector<Row>> &clashing)
{
    // A key serves only if every row of the day has it. Where both are complete, the time decides.
    const bool timed = std::all_of(first, last, [](const Row &r) { return r.minute >= 0; });
    const bool numbered = std::all_of(first, last, [](const Row &r) { return r.number != 0; });
    const auto key = [timed](const Row &r) { return timed ? std::int64_t(r.minute) : std::int64_t(r.number); };
    // Besides ordering the day, the sort brings equal keys together, which the grouping below
    // relies on.
    if (timed || numbered)
        std::stable_sort(first, last, [&](const Row &a, const Row &b) { return key(a) < key(b); });
    std::vector<Row> kept;
    for (auto row = first; row != last; ++row) {
        if (!kept.empty() && sameDraw(kept.back(), *row)) {
            ++order.repeated;
            continue;
        }
        kept.push_back(*row);
    }
    // Tested before the refusal, so that a day whose one draw is merely written twice needs
    // neither a time nor a number and does not count as several draws.
    if (kept.size() < 2) {
        order.rows.insert(order.rows.end(), kept.begin(), kept.end());
        return;
    }
    if (!timed && !numbered) {
        // A file with the newest draws first has been reversed by now, so kept[0] may come from
        // the later line.
        const auto [a, b] = std::minmax(kept[0].line, kept[1].line);
        order.refusal =
            DrawImport::Problem{a, "the file has several draws on " + isoDate(dateOfCivilDay(kept[0].day)) + " (lines "
                                       + std::to_string(a) + " and " + std::to_string(b)
                                       + "), and neither a time of day nor a draw number tells their order"};
        return;
    }
    order.severalADay = true;
    std::vector<Row> single;
    // Cuts the day into runs of one key. Keys 600, 600, 720 send the first two rows to `clashing`
    // and the third to `single`; no row of a clashing run reaches the ordered rows.
    for (std::size_t i = 0; i < kept.size();) {
        std::size_t end = i + 1;
        while (end < kept.size() && key(kept[end]) == key(kept[i]))
            ++end;
        if (end - i == 1)
            single.push_back(kept[i]);
        else
            clashing.emplace_back(kept.begin() + long(i), kept.begin() + long(end));
        i = end;
    }
    // With a time on every row, the single rows already ascend strictly by time, so there is
    // nothing to check.
    if (!timed)
        leaveOutTimesAgainstNumbers(single, order);
    order.rows.insert(order.rows.end(), single.begin(), single.end());
}

} // namespace

DateOrder orderByDate(Rows rows)
{
    DateOrder order;
    // True when no row comes before the one above it by `before`.
    const auto ordered = [&](auto before) {
        return std::adjacent_find(rows.begin(), rows.end(),
                                  [&](const Row &a, const Row &b) { return before(b.day, a.day); })
               == rows.end();
    };
    // Rows of equal date pass both tests, so several draws a day do not force a sort. Reversing
    // also turns round the rows within a day, which orderTheDay then sorts by their key if they
    // have one.
    if (!ordered(std::less<long>())) {
        if (ordered(std::greater<long>())) {
            std::reverse(rows.begin(), rows.end()); // newest first
        } else {
            order.sorted = true;
            std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.day < b.day; });
        }
    }
    // Most files have one draw a day: their rows are then the order as they stand.
    if (std::adjacent_find(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.day == b.day; })
        == rows.end()) {
        order.rows = std::move(rows);
        return order;
    }
    order.rows.reserve(rows.size());
    std::vector<std::vector<Row>> clashing; // draws that share a date and time, by the time they share
    for (auto first = rows.begin(); first != rows.end() && !order.refusal;) {
        const auto last = std::find_if(first, rows.end(), [&](const Row &r) { return r.day != first->day; });
        if (last - first == 1)
            order.rows.push_back(*first); // a day's one draw: nothing to order (most files have only such)
        else
            orderTheDay(first, last, order, clashing);
        first = last;
    }
    // After a refusal, the ordered rows cover only the days before the refused one.
    if (order.refusal || clashing.empty())
        return order;

    // Points into `rows`, which is neither reordered nor resized from here on. It takes in every
    // numbered row, including those left out of the result.
    std::vector<const Row *> byNumber;
    byNumber.reserve(rows.size());
    for (const Row &row : rows)
        if (row.number != 0)
            byNumber.push_back(&row);
    std::stable_sort(byNumber.begin(), byNumber.end(),
                     [](const Row *a, const Row *b) { return a->number < b->number; });
    for (const std::vector<Row> &group : clashing) {
        for (const Row &row : group) {
            const Row &other = &row == &group.front() ? group[1] : group.front();
            const std::string at = row.minute >= 0
                                       ? "date and time " + dateOf(row)
                                       : "date " + dateOf(row) + " and draw number " + std::to_string(row.number);
            order.clashes.push_back({row.line, "another draw has the same " + at + " (line "
                                                   + std::to_string(other.line) + ")"
                                                   + neighboursByNumber(row, byNumber)});
        }
    }
    std::sort(order.clashes.begin(), order.clashes.end(),
              [](const DrawImport::Problem &a, const DrawImport::Problem &b) { return a.line < b.line; });
    return order;
}

std::optional<std::string> otherPoolSize(const Rows &rows)
{
    // A draw of 20 out of 80 misses the number 80 three times in four, and 20 such draws all miss
    // it about three times in a thousand, so a short file proves nothing.
    if (rows.size() < std::size_t(kDrawsThatTellThePool))
        return std::nullopt;
    int highest = 0;
    // The record is ascending, so its last number is its highest.
    for (const Row &row : rows)
        highest = std::max<int>(highest, row.record.back());
    if (highest == kHighestNumber)
        return std::nullopt;
    const std::string pool = std::to_string(highest);
    return "no number above " + pool + " in " + std::to_string(rows.size())
           + " draws: this looks like a game of 20 "
             "numbers out of "
           + pool + ", and this program analyses 20 out of 80";
}

} // namespace vl::import
