/*
 * Turns a click into a number and a number into its highlight box: x 64, y 79 gives 12.
 */
#include "layout/entry_board.h"

namespace vl {

std::optional<int> EntryBoard::numberAt(int x, int y)
{
    const int c = (x - 25) / 39, r = (y - 42) / 37;
    if (c > 7 || r > 9)
        return std::nullopt;
    return 10 * c + r + 1;
}

Point EntryBoard::highlightTopLeft(int n)
{
    const int c = (n - 1) / 10, r = (n - 1) % 10;
    return {39 * c + 31, 37 * r + 48};
}

} // namespace vl
