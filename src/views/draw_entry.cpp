/*
 * Paints the board of 80 numbers on which a draw is entered, with the twenty slots and the verdict
 * beside and below it. PaintEntryBoard draws everything and ends with ShowEntryState, which can
 * also run alone to refresh slots and verdict after a change. The highlights are not part of that
 * refresh; drawHighlight handles them one number at a time.
 */
#include "views/draw_entry.h"

#include "gfx/primitives.h"
#include "layout/entry_board.h"
#include "texts/number_text.h"

namespace vl {

using namespace gfx;

void drawHighlight(Surface &s, int n, Rgb colour)
{
    const platform::Point p = EntryBoard::highlightTopLeft(n);
    // The same frame serves for both colours, so silver exactly covers an earlier red one.
    DrawBox(s, p.x, p.y, p.x + 26, p.y + 26, 4, colour);
}

void PaintEntryBoard(Surface &s, const EntrySelection &selection, const std::string &dateText)
{
    s.setBackgroundColour(silver);
    DrawBox(s, 1, 1, 636, 438, 3, red);
    s.setTextColour(navy);
    for (int i = 0; i <= 10; ++i) {
        DrawLine(s, 27, 37 * i + 42, 333, 37 * i + 42, PenStyle::Solid, 3, navy);
        if (i < 9)
            DrawLine(s, 39 * i + 24, 42, 39 * i + 24, 412, PenStyle::Solid, 3, navy);
        if (i < 10) {
            for (int c = 0; c < 8; ++c) {
                // Numbers run down the columns, ten in each: c = 3 and i = 4 give 35, written at
                // (153, 201).
                const int n = 10 * c + i + 1;
                writeText(s, 39 * c + 36, 37 * i + 53, rightAligned(n, 2));
                if (selection.contains(n))
                    drawHighlight(s, n, red);
            }
        }
    }
    DrawFilledBox(s, 362, 297, 631, 361, 5, red);
    writeText(s, 23, 8, "Entering New or Changing Old Data");
    writeText(s, 377, 306, "Use  Left Mouse Button  to  Select  or");
    writeText(s, 377, 321, "Deselect  Numbers.    Unwanted  Old");
    writeText(s, 377, 336, "Numbers Should be First Deselected.");
    writeText(s, 385, 80, "Enter New Data for:");
    s.setTextColour(yellow);
    writeText(s, 385, 100, dateText);
    for (int i = 0; i < 20; ++i) {
        const int x = 397 + 40 * (i % 5), y = 130 + 40 * (i / 5);
        DrawBox(s, x, y, x + 36, y + 36, 3, blue);
    }
    ShowEntryState(s, selection);
}

void ShowEntryState(Surface &s, const EntrySelection &selection)
{
    for (int i = 0; i < 20; ++i) {
        const int v = selection.slotValues()[i];
        s.setTextColour(v > 0 ? purple : green);
        // Three places and a blank keep the width constant, so a new value covers the old one.
        writeText(s, 405 + 40 * (i % 5), 140 + 40 * (i / 5), rightAligned(v, 3) + " ");
    }
    if (selection.complete()) {
        s.setTextColour(blue);
        // The blanks around the shorter verdict are there to cover the longer one when the entry
        // becomes complete.
        writeText(s, 63, 418, "   Data is VALID and CAN be Saved    ");
    } else {
        s.setTextColour(red);
        writeText(s, 63, 418, "Data is INVALID and CAN'T be Saved");
    }
}

} // namespace vl
