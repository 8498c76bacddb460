#pragma once

#include "archive/draw_archive.h"
#include "archive/entry_buffer.h"
#include "session/modes.h"

#include <array>
#include <cstdint>
#include <string>

namespace vl {

// The state every window reads and the handlers change; it lives for the whole run. The
// windows own only their buttons and menus and recompute what they show from this at every
// paint.
struct SharedState
{
    explicit SharedState(DrawArchive store) : archive(std::move(store)) {}

    DrawArchive archive;
    EntryBuffer entryBuffer;

    Mode AppMode = Mode::Main;     // which window is on top: the main window, a feature window or a view
    int TestedNumber = 1;          // 1..80
    int TimePeriod = 1;            // 1..6
    int SelectedDraw = 0;          // the `DrawIndex` the calendar shows
    int EntryPosition = kRingSize; // the `EntryBuffer` record of the entry selector, 1..183
    std::string SelectedDateText;
    std::string SelectedDrawCaption;
    std::array<std::uint8_t, 10> RandomPick{};
    int ConjunctionClickX = 1000; // x of the last accepted click on the Conjunction chart
    bool chanceBandShown = false; // the count charts show what chance alone gives
};

// Makes `draw` the selected draw (`SelectedDraw`), with the texts of it that the views print.
void selectDraw(SharedState &state, int draw);

} // namespace vl
