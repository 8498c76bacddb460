/*
 * Lays out ten cards and builds the digits of the shown ones from blocks. Each card takes its
 * place and colours from its position; digitHasBlock then decides, cell by cell, which blocks its
 * value needs. Cards from pickCount on keep their place and colours but get no value or blocks.
 */
#include "analysis/random_cards.h"

#include "layout/palette.h"

#include <array>

namespace vl {

using namespace palette;

namespace {

// The block font: seven row shapes, and for each digit the shape of each of its seven rows.
constexpr std::array<const char *, 7> kRowShapes{"001", "010", "011", "100", "101", "110", "111"};
// Each entry is an index into kRowShapes, not a bit mask: the 6 that opens digit 7 means "111",
// the 0 after it "001".
constexpr std::array<std::array<int, 7>, 10> kDigitRows{{
    {6, 4, 4, 4, 4, 4, 6}, // 0
    {1, 1, 1, 1, 1, 1, 1}, // 1
    {6, 4, 0, 1, 3, 3, 6}, // 2
    {6, 4, 0, 2, 0, 4, 6}, // 3
    {3, 4, 4, 6, 0, 0, 0}, // 4
    {6, 3, 3, 6, 0, 4, 6}, // 5
    {6, 4, 3, 3, 6, 4, 6}, // 6
    {6, 0, 0, 1, 1, 3, 3}, // 7
    {6, 4, 6, 1, 6, 4, 6}, // 8
    {6, 4, 6, 0, 0, 4, 6}, // 9
}};

struct CardColours
{
    Rgb border, digits;
};
// By card position: 0 and 7, 1 and 8, 2 and 9, 3 and 6, 4 and 5 share their colours.
constexpr std::array<CardColours, 10> kCardColours{{
    {grey, blue},
    {magenta, orange},
    {cyan, magenta},
    {red, lime},
    {blue, red},
    {blue, red},
    {red, lime},
    {grey, blue},
    {magenta, orange},
    {cyan, magenta},
}};

} // namespace

bool digitHasBlock(int d, int r, int c)
{
    return kRowShapes[kDigitRows[d][r]][c] == '1';
}

RandomCards analyseRandomCards(const RandomPick &pick, int pickCount)
{
    RandomCards layout;
    for (int p = 0; p < 10; ++p) {
        RandomCards::Card card;
        card.position = p;
        card.origin = p < 5 ? Point{128 * p, 0} : Point{128 * (p - 5), 189};
        card.shown = p < pickCount;
        card.border = kCardColours[p].border;
        card.digits = kCardColours[p].digits;
        if (card.shown) {
            card.value = pick[p];
            const int tens = card.value / 10, units = card.value % 10;
            for (int r = 0; r < 7; ++r) {
                for (int c = 0; c < 3; ++c) {
                    // Rows step by 19 pixels while a block is 20 high, so stacked blocks overlap
                    // by one and leave no seam.
                    const int y = card.origin.y + 19 * r + 33;
                    // A value below 10 gets no leading zero, and its units digit stays in the
                    // right half.
                    if (tens > 0 && digitHasBlock(tens, r, c))
                        card.blocks.push_back({card.origin.x + 30 + 10 * c, y});
                    if (digitHasBlock(units, r, c))
                        card.blocks.push_back({card.origin.x + 73 + 10 * c, y});
                }
            }
        }
        layout.cards.push_back(std::move(card));
    }
    return layout;
}

} // namespace vl
