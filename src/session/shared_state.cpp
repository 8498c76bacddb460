/*
 * Records the selected draw and rebuilds its two texts, the date first because the caption
 * contains it.
 */
#include "session/shared_state.h"

#include "analysis/calendar_panel.h"

namespace vl {

void selectDraw(SharedState &state, int draw)
{
    state.SelectedDraw = draw;
    state.SelectedDateText = selectedDateText(state.archive, draw);
    state.SelectedDrawCaption = selectedDrawCaption(state.SelectedDateText, draw);
}

} // namespace vl
