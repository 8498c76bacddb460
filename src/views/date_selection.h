#pragma once

#include "archive/draw_record.h"
#include "session/modes.h"
#include "shell/ids.h"

namespace vl {

class AnalyzerWindow;
class DateSelectorWindow;

// The selection of a date-selection window: the draw shown, and in the entry selector also
// its `EntryBuffer` record (`SelectedDraw` = `DrawCount` - 183 + `EntryPosition` there).
struct DrawSelection
{
    int selectedDraw = 0;
    int entryPosition = kRingSize;
    bool operator==(const DrawSelection &) const = default;
};

// A step of a date selector: one of its stepping buttons, or a "Go Back" / "Go Forward" item
// by `draws` draws.
struct SelectorStep
{
    enum class Kind { None, DrawBack, DrawAhead, EightBack, EightAhead, FirstDraw, LastDraw, GoBack, GoForward };
    Kind kind = Kind::None;
    int draws = 0;
};
// The step of a stepping button or of a "Go Back" / "Go Forward" item; `Kind::None` for any
// other.
SelectorStep selectorStepOf(ButtonId id);
SelectorStep selectorStepOf(CommandId command);

// The selection after a step of a date selector (`appMode` one of the three selectors),
// clamped to what it may show; the entry selector shows the slot of the next draw where the
// archive can take one.
DrawSelection steppedSelection(DrawSelection selection, Mode appMode, int drawCount, SelectorStep step,
                               bool nextDrawSlot);

// The initial selection of the selector opened in `appMode`.
DrawSelection initialSelection(Mode appMode, int drawCount);

// The selectors' own handlers of their stepping buttons and of "Go Back" / "Go Forward": a
// step always ends in a calendar redraw (unless a view is open, when nothing at all happens).
void stepByButton(DateSelectorWindow &selector, ButtonId id);
void stepByMenu(DateSelectorWindow &selector, CommandId command);
// A click on a day of the calendar selects that day's draw (its last, of a game drawn several
// times a day), where the selector may show it.
void selectClickedDay(AnalyzerWindow &selector, int x, int y);
// The shared-table handler of the view button, which greys the selector's items that must not
// act while its view is open and opens the view over it.
void openSelectedView(AnalyzerWindow &selector, ButtonId id);

} // namespace vl
