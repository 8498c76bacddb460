/*
 * Edits one draw on a number board and saves it. A left click is only remembered and announced as
 * a command; redrawCommand then takes it, toggles the number and paints the highlight and the
 * state text, while paint draws the whole board from the same selection. Saving stores the record
 * before it moves the shared entry position or closes the window.
 */
#include "views/draw_entry_window.h"

#include "layout/entry_board.h"
#include "layout/palette.h"
#include "platform/message_box.h"
#include "shell/ids.h"
#include "shell/program.h"
#include "shell/shell_handlers.h"

namespace vl {

void DrawEntryWindow::initialise()
{
    m_selection = EntrySelection(state().entryBuffer.record(state().EntryPosition));
}

void DrawEntryWindow::paint(platform::Surface &surface)
{
    PaintEntryBoard(surface, m_selection, state().SelectedDateText);
}

void DrawEntryWindow::handleLeftButtonDown(int x, int y)
{
    if (!EntryBoard::inClickBand(x, y))
        return;
    // The point must be in place before the command goes out, because redrawCommand returns at
    // once when no click is pending.
    m_pendingClick = platform::Point{x, y};
    sendCommand(mainWindow(), command::kEntryBoardClick);
}

void DrawEntryWindow::redrawCommand(CommandId redraw)
{
    if (redraw != command::kEntryBoardClick || !m_pendingClick)
        return;
    // Taking the click also empties the member, so a repeated command cannot toggle the same
    // number back.
    const platform::Point click = *std::exchange(m_pendingClick, std::nullopt);
    const auto surface = obtainSurface();
    surface->setBackgroundColour(palette::silver);
    // A click inside the band may still hit no number; then only the state text is painted again.
    if (const std::optional<int> n = EntryBoard::numberAt(click.x, click.y)) {
        switch (m_selection.toggle(*n)) {
        case EntrySelection::Toggle::Deselected:
            drawHighlight(*surface, *n, palette::silver);
            break;
        case EntrySelection::Toggle::Selected:
            drawHighlight(*surface, *n, palette::red);
            break;
        case EntrySelection::Toggle::Full:
            break;
        }
    }
    ShowEntryState(*surface, m_selection);
}

std::span<const AnalyzerWindow::Handler> DrawEntryWindow::extraHandlers() const
{
    static constexpr Handler kHandlers[] = {
        {button::kSaveEntry, button::kSaveEntry, own<DrawEntryWindow, &DrawEntryWindow::saveAndExit>}};
    return kHandlers;
}

void DrawEntryWindow::saveAndExit(ButtonId)
{
    // With an incomplete selection the button does nothing and the window stays open.
    if (!m_selection.complete())
        return;
    SharedState &s = state();
    // The store is written before anything changes; on failure the window stays open with
    // the user's numbers, so the save can be tried again once the cause is gone.
    if (const Result<void> stored = program().storeDraw(s.EntryPosition, m_selection.record()); stored.failed()) {
        platform::showWarning(this, QStringLiteral("The draw was not saved"),
                              QStringLiteral("The draw was not saved: %1.\n\nNothing was changed. Mend "
                                             "the cause, then press \"Save New Data and Exit\" again.")
                                  .arg(stored.failure().text()));
        return;
    }
    // storeDraw needs the old position, so the move has to wait until the record is stored.
    if (s.EntryPosition == kEntrySlot)
        s.EntryPosition = kRingSize; // the new draw is now the newest record
    closeViewWindow(*this);
}

} // namespace vl
