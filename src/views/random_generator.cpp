/*
 * Paints the random pick as cards whose digits are built from small blocks, and blanks the places
 * of cards that are not shown.
 */
#include "views/random_generator.h"

#include "gfx/primitives.h"

namespace vl {

using namespace gfx;

void paintRandomCards(Surface &s, const RandomCards &layout)
{
    DrawBox(s, 1, 1, 636, 438, 3, magenta);
    for (const RandomCards::Card &card : layout.cards) {
        const int x0 = card.origin.x, y0 = card.origin.y;
        // The blanking box is two pixels larger on each side than the card's box, so it also
        // covers the outer part of the 5-pixel border.
        if (!card.shown) {
            DrawFilledBox(s, x0 + 6, y0 + 13, x0 + 121, y0 + 187, 1, silver);
            continue;
        }
        const platform::Pen previous = s.selectPen({PenStyle::Solid, 1, card.digits});
        DrawFilledBox(s, x0 + 8, y0 + 15, x0 + 119, y0 + 185, 5, card.border);
        // A block is ten one-pixel lines, 20 pixels tall (the end point is not painted).
        for (const platform::Point &block : card.blocks) {
            // A block at x 100 fills the columns 97 to 106.
            for (int l = -3; l <= 6; ++l) {
                s.moveTo(block.x + l, block.y);
                s.lineTo(block.x + l, block.y + 20);
            }
        }
        s.selectPen(previous);
    }
}

} // namespace vl
