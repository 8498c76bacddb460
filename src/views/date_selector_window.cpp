/*
 * Ties the calendar, the stepping controls and the mouse to the shared selection for all three
 * date selectors. The mode in the shared state tells them apart, so it must be set before
 * initialise chooses the first selection. Steps and clicks are handed to the functions of date
 * selection, which come back through redrawCommand to repaint the panel.
 */
#include "views/date_selector_window.h"

#include "platform/message_box.h"
#include "session/shared_state.h"
#include "session/state_analyses.h"
#include "shell/ids.h"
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
    // A new visit may explain once more why no draw can be added.
    m_saidNoNextDraw = false;
}

void DateSelectorWindow::sayNoNextDraw(DrawArchive::NoNextDraw reason)
{
    // Sets the flag and tests its old value in one go, so a second call returns before any
    // message.
    if (std::exchange(m_saidNoNextDraw, true))
        return;
    const QString why = QString::fromStdString(DrawArchive::noNextDrawText(reason));
    const auto title = [reason] {
        switch (reason) {
        case DrawArchive::NoNextDraw::Full:
            return QStringLiteral("Archive full");
        case DrawArchive::NoNextDraw::PastTheLastDate:
            return QStringLiteral("No later date");
        case DrawArchive::NoNextDraw::ByImportOnly:
            break;
        }
        return QStringLiteral("New draws by import");
    };
    // The reason opens the sentence, hence its capital first letter. The two-argument arg fills
    // both places in one pass, so a percent sign in the reason is not taken for a place.
    platform::showWarning(this, title(),
                          QStringLiteral("%1%2, so no new draw can be added. The draws shown can still be corrected.")
                              .arg(why.left(1).toUpper(), why.mid(1)));
}

std::span<const AnalyzerWindow::Handler> DateSelectorWindow::extraHandlers() const
{
    // Static, because the returned span only points to the table. The first entry covers the ids
    // from kDrawBack to kLastDraw as one range.
    static constexpr Handler kHandlers[] = {
        {button::kDrawBack, button::kLastDraw, own<DateSelectorWindow, &stepByButton>},
        {command::kGoBackFirst, command::kGoBackLast, own<DateSelectorWindow, &stepByMenu>},
        {command::kGoForwardFirst, command::kGoForwardLast, own<DateSelectorWindow, &stepByMenu>}};
    return kHandlers;
}

void DateSelectorWindow::paint(platform::Surface &surface)
{
    PaintCalendarFrame(surface, state().AppMode, analyseCalendarPanel(state()));
}

void DateSelectorWindow::handleLeftButtonDown(int x, int y)
{
    selectClickedDay(*this, x, y);
}

void DateSelectorWindow::redrawCommand(CommandId redraw)
{
    if (redraw == command::kRedrawCalendar)
        RedrawCalendar(*this);
}

} // namespace vl
