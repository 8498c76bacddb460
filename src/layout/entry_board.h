#pragma once

#include "layout/geometry.h"

#include <optional>

namespace vl {

// The board: column c (0..7) holds 10c+1..10c+10 from top to bottom.
struct EntryBoard
{
    // A click inside 24 < x < 344, 41 < y < 412 goes to the board.
    static bool inClickBand(int x, int y) { return x > 24 && x < 344 && y > 41 && y < 412; }
    // The number of the cell under a click in the band, nothing for the sliver right of the
    // last column (337 <= x <= 343).
    static std::optional<int> numberAt(int x, int y);
    // The highlight box of number n, top-left and bottom-right.
    static Point highlightTopLeft(int n);
};

} // namespace vl
