/*
 * Shows the gaps of the tested number as a table on a fixed grid. A full paint draws both; the
 * redraw command draws the table alone.
 */
#include "views/skipping_habit_window.h"

#include "session/shared_state.h"
#include "shell/ids.h"
#include "views/skipping_habit.h"

namespace vl {

void SkippingHabitWindow::paint(platform::Surface &surface)
{
    paintSkippingGrid(surface);
    paintTableOf(surface);
}

void SkippingHabitWindow::redrawCommand(CommandId redraw)
{
    if (redraw == command::kRedrawSkippingTable)
        paintTableOf(*obtainSurface());
}

void SkippingHabitWindow::paintTableOf(platform::Surface &surface)
{
    const SharedState &s = state();
    // The key must name all that analyseGaps reads: an input left out could change and the kept
    // table would still be shown.
    paintSkippingTable(surface, m_gaps.of({s.archive.revision(), s.TestedNumber, s.TimePeriod},
                                          [&s] { return analyseGaps(s.archive, s.TestedNumber, s.TimePeriod); }));
}

} // namespace vl
