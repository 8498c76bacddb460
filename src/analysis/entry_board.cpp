/*
 * Holds the chosen numbers in one array where 0 marks an empty slot, so membership, completeness
 * and free room are each a search for a value.
 */
#include "analysis/entry_board.h"

#include <algorithm>

namespace vl {

EntrySelection::EntrySelection(const DrawRecord &record)
{
    std::copy(record.begin(), record.end(), m_slots.begin());
}

bool EntrySelection::contains(int n) const
{
    return std::find(m_slots.begin(), m_slots.end(), n) != m_slots.end();
}

bool EntrySelection::complete() const
{
    return !contains(0);
}

EntrySelection::Toggle EntrySelection::toggle(int n)
{
    Toggle result = Toggle::Full;
    // Yields a pointer into the slots, so the caller can overwrite what was found, or null when
    // the value is absent.
    const auto last = [&](int value) {
        auto it = std::find(m_slots.rbegin(), m_slots.rend(), value);
        return it == m_slots.rend() ? nullptr : &*it;
    };
    // The chosen number is looked for before an empty slot, so a click on it in a full set still
    // deselects it.
    if (int *chosen = last(n)) {
        *chosen = 0;
        result = Toggle::Deselected;
    } else if (int *empty = last(0)) {
        *empty = n;
        result = Toggle::Selected;
    }
    sort();
    return result;
}

void EntrySelection::sort()
{
    // The exchange sort of the entry window; on 20 slots nothing faster is needed.
    for (int i = 0; i < 19; ++i)
        for (int j = i + 1; j < 20; ++j)
            if (m_slots[i] > m_slots[j])
                std::swap(m_slots[i], m_slots[j]);
}

DrawRecord EntrySelection::record() const
{
    DrawRecord record{};
    std::transform(m_slots.begin(), m_slots.end(), record.begin(), [](int v) { return std::uint8_t(v); });
    return record;
}

} // namespace vl
