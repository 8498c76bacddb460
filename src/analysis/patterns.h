#pragma once

#include "layout/geometry.h"

#include <string>
#include <vector>

namespace vl {

class EntryBuffer;

// The last 182 draws as one picture: a column per draw (oldest left), a row per number, a
// short mark where a number was drawn; the tested number's marks yellow, empty positions red.
struct PatternPicture
{
    struct Mark
    {
        int x, top; // a line from (x, top) to (x, top + 3)
        Rgb colour;
    };

    std::string testedText;  // three characters: " 7 " or "42 "
    std::vector<Mark> marks; // 3640, in drawing order
    int lastEmptyRecord = 0; // the record of the last empty position drawn, 0 when none
};

PatternPicture analysePatterns(const EntryBuffer &buffer, int testedNumber);

} // namespace vl
