#pragma once

#include "analysis/random_pick.h"
#include "layout/geometry.h"

#include <vector>

namespace vl {

// The sorted pick as large block-digit cards: five in the top row, five below.
struct RandomCards
{
    struct Card
    {
        int position = 0;   // 0..9 in the sorted pick
        Point origin;       // (128p, 0) or (128(p-5), 189)
        bool shown = false; // p < `PickCount`; otherwise its place is cleared
        int value = 0;
        Rgb border{}, digits{};
        std::vector<Point> blocks; // top-left of each 10 x 20 block, tens first
    };
    std::vector<Card> cards; // all ten places
};

RandomCards analyseRandomCards(const RandomPick &pick, int pickCount);

// Whether digit d has a block in row r (0..6), column c (0..2).
bool digitHasBlock(int d, int r, int c);

} // namespace vl
