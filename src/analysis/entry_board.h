#pragma once

#include "analysis/geometry.h"
#include "archive/draw_record.h"

#include <array>
#include <optional>

namespace vl {

// The working set of the draw entry window: 20 slots, 0 for an empty one, the numbers always
// distinct and, after every click on the board, sorted ascending (empty slots first).
class EntrySelection
{
public:
    EntrySelection() = default;
    explicit EntrySelection(const DrawRecord &record);

    enum class Toggle { Deselected, Selected, Full };
    // A click on number n: a chosen number is deselected (its last slot emptied), another is
    // chosen into the last empty slot while there is one; then the slots are sorted.
    Toggle toggle(int n);

    bool contains(int n) const;
    // `EntryInvalid` is the opposite: at least one empty slot.
    bool complete() const;
    const std::array<int, 20> &slotValues() const { return m_slots; }
    DrawRecord record() const;

private:
    void sort();
    std::array<int, 20> m_slots{};
};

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
