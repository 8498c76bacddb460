#pragma once

#include "archive/draw_record.h"

#include <string_view>
#include <vector>

namespace vl::import {

// A line in the export's own layout ("YYYY-MM-DD,n1,...,n20", ascending, years 1900..2199),
// read in one pass: the common case of a large file, taken several times faster than the
// general path. False for anything else, which the general path then reads, and explains when
// it is bad; where both read a line they read the same draw.
bool readExportLine(std::string_view line, long &day, DrawRecord &record);

// What readExportLine makes of a line, by each method this processor runs, for the tests to
// hold them to one another.
struct ExportLineRead
{
    bool taken = false;
    long day = 0;
    DrawRecord record{};
};
std::vector<ExportLineRead> readExportLineByEachMethod(std::string_view line);

} // namespace vl::import
