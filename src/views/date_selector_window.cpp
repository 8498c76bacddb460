#include "views/date_selector_window.h"

#include "shell/shared_state.h"
#include "views/calendar_panel.h"
#include "views/date_selection.h"

namespace vl {

void DateSelectorWindow::initialise()
{
    SharedState &s = state();
    const DrawSelection selection = initialSelection(s.AppMode, s.archive.DrawCount());
    s.SelectedDraw = selection.selectedDraw;
    s.EntryPosition = selection.entryPosition;
}

void DateSelectorWindow::paint(platform::Surface &surface)
{
    PaintCalendarFrame(surface, *this);
}

void DateSelectorWindow::redrawCommand(int command)
{
    if (command == kRedrawCalendar)
        RedrawCalendar(*this);
}

} // namespace vl
