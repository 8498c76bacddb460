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
    DrawRecord record{}; // ascending
    std::string problem; // empty for a draw
};

// `values` is the caller's, reused from line to line.
RowRead readRow(const Fields &fields, const Layout &layout, TextEncoding encoding, Fields &values);

} // namespace vl::import
