#include "views/date_selector_window.h"

#include "platform/message_box.h"
#include "shell/ids.h"
#include "shell/shared_state.h"
#include "views/calendar_panel.h"
#include "views/date_selection.h"

#include <utility>

namespace vl {

void DateSelectorWindow::initialise()
{
    SharedState &s = state();
    const DrawSelection selection = initialSelection(s.AppMode, s.archive.DrawCount());
    selectDraw(s, selection.selectedDraw);
    s.EntryPosition = selection.entryPosition;
    m_saidArchiveIsFull = false;
}

void DateSelectorWindow::sayArchiveIsFull()
{
    if (std::exchange(m_saidArchiveIsFull, true))
        return;
    platform::showWarning(this, QStringLiteral("Archive full"),
                          QStringLiteral("The archive holds %1 draws, the most it can hold, so no new draw can be "
                                         "added. The draws shown can still be corrected.")
                              .arg(kMaxDrawCount));
}

void DateSelectorWindow::paint(platform::Surface &surface)
{
    PaintCalendarFrame(surface, state().AppMode, analyseCalendarPanel(state()));
}

void DateSelectorWindow::redrawCommand(int redraw)
{
    if (redraw == command::kRedrawCalendar)
        RedrawCalendar(*this);
}

} // namespace vl
