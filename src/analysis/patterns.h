#pragma once

#include "analysis/geometry.h"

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

    static constexpr int columnX(int record) { return 3 * record + 45; }
    static constexpr int rowTop(int number) { return 4 * number + 24; }
};

PatternPicture analysePatterns(const EntryBuffer &buffer, int testedNumber);

// A click at height y picks the row's number (28..347 are the rows of 1..80), whatever x.
bool isPatternRow(int y);
int patternNumberAt(int y);

} // namespace vl
