/*
 * Clears the stored click at initialisation, applies it as pending input, and invalidates the
 * chart area after an accepted click.
 */
#include "views/conjunction_window.h"

#include "gfx/primitives.h"
#include "session/shared_state.h"

namespace vl {

void ConjunctionWindow::initialise()
{
    state().ConjunctionClickX = kNoConjunctionClick;
}

void ConjunctionWindow::applyPendingInput()
{
    applyConjunctionClick(state());
}

void ConjunctionWindow::handleLeftButtonDown(int x, int y)
{
    if (acceptConjunctionClick(state(), x, y))
        gfx::InvalidateChartArea(*this);
}

} // namespace vl
