#pragma once

#include "archive/draw_record.h"

#include <array>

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

} // namespace vl
