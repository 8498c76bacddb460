#pragma once

#include "analysis/entry_board.h"
#include "layout/geometry.h"

#include <string>

namespace vl {

namespace platform {
class Surface;
}

// Paint: frame, board, help texts, the date, the twenty boxes and the state of the entry.
void PaintEntryBoard(platform::Surface &surface, const EntrySelection &selection, const std::string &dateText);
// The list of the twenty slots and the verdict line.
void ShowEntryState(platform::Surface &surface, const EntrySelection &selection);
// The red (chosen) or silver (erased) frame of number n on the board.
void drawHighlight(platform::Surface &surface, int n, Rgb colour);

} // namespace vl
