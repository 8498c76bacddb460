/*
 * Shows the pattern of the tested number and lets a click choose another. The click's height is
 * kept and a redraw command sent; that command turns the height into a number and repaints the
 * pattern without the frame.
 */
#include "views/patterns_window.h"

#include "layout/patterns.h"
#include "session/shared_state.h"
#include "shell/ids.h"
#include "views/patterns.h"

namespace vl {

void PatternsWindow::applyPendingInput()
{
    // The -1 for no click fails this test too. Resetting it keeps a later redraw from setting the
    // number again after it was changed elsewhere.
    if (m_pendingClick > 27) {
        state().TestedNumber = patternNumberAt(m_pendingClick);
        m_pendingClick = -1;
    }
}

void PatternsWindow::paint(platform::Surface &surface)
{
    paintPatternsFrame(surface, periodNamesOf(state().archive));
    paintPatternOf(surface);
}

// The redraw command paints the pattern alone, on a surface of its own.
void PatternsWindow::redrawCommand(CommandId redraw)
{
    if (redraw != command::kRedrawPattern)
        return;
    // Must come before the painting, or the pattern would still show the former number.
    applyPendingInput();
    paintPatternOf(*obtainSurface());
}

void PatternsWindow::paintPatternOf(platform::Surface &surface) const
{
    paintPattern(surface, analysePatterns(state().entryBuffer, state().TestedNumber));
}

void PatternsWindow::handleLeftButtonDown(int, int y)
{
    if (!isPatternRow(y))
        return;
    m_pendingClick = y;
    sendCommand(mainWindow(), command::kRedrawPattern);
}

} // namespace vl
