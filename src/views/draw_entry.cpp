#include "views/draw_entry.h"

#include "gfx/number_text.h"
#include "gfx/primitives.h"

#include <algorithm>

namespace vl {

using namespace gfx;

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
    const auto last = [&](int value) {
        auto it = std::find(m_slots.rbegin(), m_slots.rend(), value);
        return it == m_slots.rend() ? nullptr : &*it;
    };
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

std::optional<int> EntryBoard::numberAt(int x, int y)
{
    const int c = (x - 25) / 39, r = (y - 42) / 37;
    if (c > 7 || r > 9)
        return std::nullopt;
    return 10 * c + r + 1;
}

platform::Point EntryBoard::highlightTopLeft(int n)
{
    const int c = (n - 1) / 10, r = (n - 1) % 10;
    return {39 * c + 31, 37 * r + 48};
}

void drawHighlight(Surface &s, int n, Rgb colour)
{
    const platform::Point p = EntryBoard::highlightTopLeft(n);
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
        writeText(s, 405 + 40 * (i % 5), 140 + 40 * (i / 5), rightAligned(v, 3) + " ");
    }
    if (selection.complete()) {
        s.setTextColour(blue);
        writeText(s, 63, 418, "   Data is VALID and CAN be Saved    ");
    } else {
        s.setTextColour(red);
        writeText(s, 63, 418, "Data is INVALID and CAN'T be Saved");
    }
}

} // namespace vl
