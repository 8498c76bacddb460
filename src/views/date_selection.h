#pragma once

namespace vl {

class AnalyzerWindow;

// The selection of a date-selection window: the draw shown, and in the entry selector also
// its `EntryBuffer` record (`SelectedDraw` = `DrawCount` - 183 + `EntryPosition` there).
struct DrawSelection
{
    int selectedDraw = 0;
    int entryPosition = 182;
    bool operator==(const DrawSelection &) const = default;
};

// The selection after a stepping button (1024..1029) or a "Go Back" / "Go Forward" item
// (301..304, 401..404) of the selector in `appMode` 5, 7 or 8, clamped to what it may show.
DrawSelection steppedSelection(DrawSelection selection, int appMode, int drawCount, int step);

// The initial selection of the selector opened in `appMode`.
DrawSelection initialSelection(int appMode, int drawCount);

// Shared-table handlers of the selectors: stepping, which always ends in a calendar redraw
// (unless a view is open, when nothing at all happens), and button 1023, which greys the
// selector's items that must not act while its view is open and opens the view over it.
void stepSelection(AnalyzerWindow &selector, int number);
void openSelectedView(AnalyzerWindow &selector, int id);

} // namespace vl
