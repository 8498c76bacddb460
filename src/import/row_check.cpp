/*
 * Turns the fields of one line into a draw, or into the reason it holds none. The date is settled
 * first, then the optional time and draw number, then the fields with the numbers are collected
 * and checked. The first problem found ends the work, so a line carries one reason at most.
 */
#include "import/row_check.h"

#include "import/fields.h"

#include <algorithm>

namespace vl::import {
namespace {

// The fields that hold the numbers under the layout; more than 20 where a header ends before
// the line does.
void numberFields(const Fields &fields, const Layout &layout, Fields &values)
{
    values.clear();
    const auto field = [&](int i) { return i < int(fields.size()) ? fields[std::size_t(i)] : std::string_view(); };
    switch (layout.numbers) {
    case Layout::Numbers::AfterDate:
        // Starts after the later of the two columns: with date 0 and time 1 at field 2, and with
        // time -1 right after the date. An empty field in the middle is kept, so that it counts
        // and is reported.
        for (std::size_t i = std::size_t(std::max(layout.date, layout.time)) + 1; i < fields.size(); ++i)
            if (!fields[i].empty() || i + 1 < fields.size()) // a separator at the end is no field
                values.push_back(fields[i]);
        if (values.size() == 1) {
            // Copied out first, because splitWords writes into the vector that holds this view.
            const std::string_view all = values.front();
            splitWords(all, values);
        }
        return;
    case Layout::Numbers::OneField:
        splitWords(field(layout.columns[0]), values);
        return;
    case Layout::Numbers::Columns:
        for (int i : layout.columns)
            if (!field(i).empty())
                values.push_back(field(i));
        // Surplus fields are added so that the count check in readRow refuses the line: one extra
        // value makes 21.
        for (int i = layout.headerFields; layout.headerFields && i < int(fields.size()); ++i)
            if (!fields[std::size_t(i)].empty())
                values.push_back(fields[std::size_t(i)]);
        return;
    }
}

} // namespace

RowRead readRow(const Fields &fields, const Layout &layout, TextEncoding encoding, Fields &values)
{
    RowRead row;
    const bool hasDate = layout.date < int(fields.size()) && !fields[std::size_t(layout.date)].empty();
    if (hasDate)
        row.date = parseDate(fields[std::size_t(layout.date)]);
    if (row.date.kind == DateField::Kind::None) {
        row.problem = !row.date.invalid.empty() ? row.date.invalid
                      : hasDate ? quotedField(fields[std::size_t(layout.date)], encoding) + " is not a date"
                                : std::string("the line has no date");
        return row;
    }
    const auto field = [&](int i) {
        return i >= 0 && i < int(fields.size()) ? fields[std::size_t(i)] : std::string_view();
    };
    row.minute = timeOfDay(field(layout.time)).value_or(row.date.minute);
    // A draw number that can't be read is no problem of the line; it stays 0.
    if (const std::optional<int> drawNumber = number(field(layout.drawNumber)))
        row.number = std::uint32_t(*drawNumber);
    numberFields(fields, layout, values);
    // The loop below indexes 20 values without a bounds check, so the count has to be settled
    // here.
    if (values.size() != std::size_t(kNumbersPerDraw)) {
        row.problem = std::to_string(values.size()) + (values.size() == 1 ? " number" : " numbers")
                      + " where a draw has exactly 20";
        return row;
    }
    for (int k = 0; k < kNumbersPerDraw; ++k) {
        const std::optional<int> n = number(values[std::size_t(k)]);
        if (!n) {
            row.problem = quotedField(values[std::size_t(k)], encoding) + " is not a number";
            return row;
        }
        if (*n < 1 || *n > kHighestNumber) {
            row.problem = std::to_string(*n) + " is out of range 1..80";
            return row;
        }
        row.record[std::size_t(k)] = std::uint8_t(*n);
    }
    // The duplicate check compares neighbours only and needs this order: 5, 9, 5 becomes 5, 5, 9.
    // The record stays filled when a duplicate is found, so callers go by the problem text.
    if (!std::is_sorted(row.record.begin(), row.record.end())) // results files mostly list them sorted
        std::sort(row.record.begin(), row.record.end());
    if (std::adjacent_find(row.record.begin(), row.record.end()) != row.record.end())
        row.problem = "a number is there twice";
    return row;
}

} // namespace vl::import
