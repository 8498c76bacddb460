#pragma once

#include "import/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::import {

using Fields = std::vector<std::string_view>;

// Where the date and the numbers stand in the lines of a results file.
struct Layout
{
    enum class Numbers {
        Columns,   // 20 fields, named by the header or found in the rows
        OneField,  // one field holding all 20
        AfterDate, // every field after the date (and its time), 20 of them or one of all 20
    };
    int date = 0;
    int time = -1;       // a field of its own holding the time of day, or -1
    int drawNumber = -1; // the field of the draw number the file names each draw by, or -1
    Numbers numbers = Numbers::AfterDate;
    std::vector<int> columns; // Columns: the 20 fields in order; OneField: the one
    // A header that named the numbers: fields past its last are numbers too many. 0 otherwise,
    // and fields past the numbers (a bonus, winner counts) are not read.
    int headerFields = 0;
    bool exportLayout = false; // the date first, then the 20 numbers in order, nothing else
};

// What the names of a header line say.
struct HeaderNames
{
    std::string names; // "Date, n1, ...", as UTF-8, for messages
    int date = -1;
    int time = -1;       // named "Time", "Uhrzeit", ...
    int drawNumber = -1; // named "Draw Number", "Lottery Issue", "Розыгрыш", "期号", ...
    int oneField = -1;   // a column named for all the numbers ("Winning Numbers")
    // Each family of 20 columns named alike with a running number 1..20 ("Ball 7"), in the
    // order of their first columns: one names the numbers; of several (the balls, and winner
    // counts by prize tier), the rows tell which.
    std::vector<std::vector<int>> families;
    int count = 0; // of the fields
    int line = 0;  // of the file
};

// Matched without regard to case, blanks, '_', '-', '.' or '#': a date column by a word for
// date in some languages ("Draw Date", "Datum", "Дата проведения", "日期"), the numbers as one
// family of names with a running number 1..20 ("n1", "Nr. 1", "NUMBER DRAWN 1", "Шар номер 1",
// "boule1") or as one column of them all ("Numbers", "Winning Numbers").
HeaderNames readHeaderNames(const Fields &fields, TextEncoding encoding);

// A line that is a header rather than data: no field is a date, and not every field a number.
bool isHeaderLine(const Fields &fields);

// The layout of a file from its header (if any) and its first rows. Where the header names
// something it decides; the rest comes from the rows: the date column is the one holding a
// date in most rows; a time of day may follow it; the numbers are the fields after them when
// most rows have 20 there (or one field of 20), else the 20 fields in a row, or the one field,
// that hold 20 distinct numbers 1..80 in clearly more rows than any other. Fields before and
// after them (draw numbers, drum letters, bonus numbers, winner counts) are ignored.
struct LayoutSearch
{
    std::optional<Layout> layout;
    int date = -1;       // the date column, even when the numbers were not found
    std::string failure; // why there is no layout: what was found, and what is missing
};
// `separator` and `encoding` are for the message.
LayoutSearch findLayout(const HeaderNames *header, const std::vector<Fields> &rows, char separator,
                        TextEncoding encoding);

// Whether the numbers of a layout can be known from the header alone.
std::optional<Layout> layoutOfHeader(const HeaderNames &header);

} // namespace vl::import
