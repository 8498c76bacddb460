#pragma once

#include "archive/draw_record.h"
#include "import/dates.h"
#include "import/layout.h"

#include <string>

namespace vl::import {

// One line read under a layout: its date, and its draw, or why it holds none.
struct RowRead
{
    DateField date;
    DrawRecord record{};      // ascending
    int minute = -1;          // its time of day, from a field of its own or after the date; -1 when none
    std::uint32_t number = 0; // its draw number; 0 when none
    std::string problem;      // empty for a draw
};

// `values` is the caller's, reused from line to line.
RowRead readRow(const Fields &fields, const Layout &layout, TextEncoding encoding, Fields &values);

} // namespace vl::import
