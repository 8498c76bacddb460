/*
 * Moves the selection of the three date selectors and opens their views. Buttons and menu items
 * are first translated into a SelectorStep, which steppedSelection applies to a copy of the
 * selection by clamped arithmetic. Only takeStep and selectClickedDay write the result to the
 * shared state, and then send the redraw command, whose painting reads that state. In the entry
 * selector the selected draw and the entry position describe the same place and have to change
 * together.
 */
#include "views/date_selection.h"

#include "session/shared_state.h"
#include "session/state_analyses.h"
#include "shell/analyzer_window.h"
#include "shell/ids.h"
#include "shell/shell_handlers.h"
#include "views/calendar_panel.h"
#include "views/date_selector_window.h"

namespace vl {
namespace {

using Step = SelectorStep::Kind;

// Steps stop at the first or last draw instead of being refused: with 1000 draws, eight ahead from
// 990 gives 998, and from 992 it gives 999.
int steppedArchiveDraw(int d, int drawCount, SelectorStep step)
{
    const int last = drawCount - 1;
    switch (step.kind) {
    case Step::DrawBack:
        return d > 0 ? d - 1 : d;
    case Step::DrawAhead:
        return d < last ? d + 1 : d;
    case Step::EightBack:
        return d > 7 ? d - 8 : 0;
    case Step::EightAhead:
        return d < drawCount - 8 ? d + 8 : last;
    case Step::FirstDraw:
        return 0;
    case Step::LastDraw:
        return last;
    case Step::GoBack:
        return d >= step.draws ? d - step.draws : 0;
    case Step::GoForward:
        return d + step.draws < drawCount ? d + step.draws : last;
    case Step::None:
        break;
    }
    return d;
}

// The entry selector never leaves the newest 182 draws and the slot for the next one, which
// an archive that can take no next draw does not offer.
DrawSelection steppedEntry(DrawSelection s, int drawCount, SelectorStep step, bool nextDrawSlot)
{
    int &p = s.entryPosition;
    // The upper limit is the slot of the next draw, 183, or the newest draw, 182. With 183, eight
    // ahead from 175 lands exactly on it, and from 176 on the step is cut short.
    const int highest = nextDrawSlot ? kEntrySlot : kRingSize;
    switch (step.kind) {
    case Step::DrawBack:
        if (p > 1)
            --p;
        break;
    case Step::DrawAhead:
        if (p < highest)
            ++p;
        break;
    case Step::EightBack:
        p = p > 8 ? p - 8 : 1;
        break;
    case Step::EightAhead:
        p = p < highest - 7 ? p + 8 : highest;
        break;
    case Step::LastDraw:
        // The newest existing draw, not the empty slot after it.
        p = kRingSize;
        break;
    default: // the entry selector has no other stepping control
        break;
    }
    // Derives the draw from the position so that both agree: with 1000 draws, position 182 is draw
    // 999, the last, and position 183 is 1000, one past it.
    s.selectedDraw = drawCount - kEntrySlot + p;
    return s;
}

} // namespace

SelectorStep selectorStepOf(CommandId command)
{
    // "Go Back" and "Go Forward": 100, 200, 500 or 1000 draws.
    static constexpr int kDraws[] = {100, 200, 500, 1000};
    // The item's place in its command range indexes kDraws, so the order of the ids and of the
    // amounts must agree.
    if (within(command, command::kGoBackFirst, command::kGoBackLast))
        return {Step::GoBack, kDraws[placeAfter(command::kGoBackFirst, command)]};
    if (within(command, command::kGoForwardFirst, command::kGoForwardLast))
        return {Step::GoForward, kDraws[placeAfter(command::kGoForwardFirst, command)]};
    return {};
}

SelectorStep selectorStepOf(ButtonId id)
{
    static constexpr std::pair<ButtonId, Step> kButtons[] = {
        {button::kDrawBack, Step::DrawBack},   {button::kDrawAhead, Step::DrawAhead},
        {button::kEightBack, Step::EightBack}, {button::kEightAhead, Step::EightAhead},
        {button::kFirstDraw, Step::FirstDraw}, {button::kLastDraw, Step::LastDraw},
    };
    for (const auto &[button, step] : kButtons)
        if (button == id)
            return {step};
    return {};
}

DrawSelection steppedSelection(DrawSelection selection, Mode appMode, int drawCount, SelectorStep step,
                               bool nextDrawSlot)
{
    switch (appMode) {
    case Mode::FrequencyChartSelector:
    case Mode::TrendGraphSelector:
        // The entry position is passed through untouched, as it has a meaning only in the entry
        // selector.
        selection.selectedDraw = steppedArchiveDraw(selection.selectedDraw, drawCount, step);
        return selection;
    case Mode::EntrySelector:
        return steppedEntry(selection, drawCount, step, nextDrawSlot);
    default:
        return selection;
    }
}

DrawSelection initialSelection(Mode appMode, int drawCount)
{
    // The trend graph asks for a start date and so begins at the oldest draw. The others begin at
    // the newest, where position 182 matches draw DrawCount - 1.
    if (appMode == Mode::TrendGraphSelector)
        return {0, kRingSize};
    return {drawCount - 1, kRingSize};
}

namespace {

void takeStep(DateSelectorWindow &selector, SelectorStep step)
{
    SharedState &s = selector.state();
    if (isView(s.AppMode))
        return;
    const auto noNextDraw = s.archive.whyNoNextDraw();
    const DrawSelection next =
        steppedSelection({s.SelectedDraw, s.EntryPosition}, s.AppMode, s.archive.DrawCount(), step, !noNextDraw);
    // Only forward steps count, because the last-draw button also lands on position 182 without
    // asking for a later draw. The test includes noNextDraw, which makes the dereference below
    // valid.
    const bool heldAtTheNewest =
        s.AppMode == Mode::EntrySelector
        && (step.kind == SelectorStep::Kind::DrawAhead || step.kind == SelectorStep::Kind::EightAhead)
        && next.entryPosition == kRingSize && noNextDraw;
    selectDraw(s, next.selectedDraw);
    s.EntryPosition = next.entryPosition;
    // Sent after both values are stored, since the redraw analyses the shared state; the
    // explanation follows once the calendar has been told to change.
    AnalyzerWindow::sendCommand(selector.mainWindow(), command::kRedrawCalendar);
    if (heldAtTheNewest)
        selector.sayNoNextDraw(*noNextDraw);
}

} // namespace

void stepByButton(DateSelectorWindow &selector, ButtonId id)
{
    takeStep(selector, selectorStepOf(id));
}

void stepByMenu(DateSelectorWindow &selector, CommandId command)
{
    takeStep(selector, selectorStepOf(command));
}

void selectClickedDay(AnalyzerWindow &selector, int x, int y)
{
    SharedState &s = selector.state();
    if (isView(s.AppMode))
        return;
    const std::optional<int> day = analyseCalendarPanel(s).dayAt({x, y});
    const CalendarDate shown = s.archive.dateOf(s.SelectedDraw);
    // The panel yields only a day of the month; year and month come from the draw now selected,
    // whose month is on show.
    const std::optional<int> draw = day ? s.archive.drawOn(civilDay(shown.year, shown.month, *day)) : std::nullopt;
    const int count = s.archive.DrawCount();
    // A click beside the days or on a day without a draw changes nothing. The entry selector also
    // refuses draws older than the newest 182.
    if (!draw || (s.AppMode == Mode::EntrySelector && *draw < count - kRingSize))
        return;
    if (s.AppMode == Mode::EntrySelector)
        s.EntryPosition = *draw - count + kEntrySlot;
    selectDraw(s, *draw);
    AnalyzerWindow::sendCommand(selector.mainWindow(), command::kRedrawCalendar);
}

void openSelectedView(AnalyzerWindow &selector, ButtonId)
{
    switch (selector.state().AppMode) {
    case Mode::FrequencyChartSelector:
        selector.setMenuItemEnabled(command::kChartSelectorHelp, false);
        setGoBackAndForwardEnabled(selector, false);
        openWindow(Mode::FrequencyChart, selector);
        break;
    case Mode::EntrySelector:
        // "Go Back" and "Go Forward" are left alone here, as steppedEntry ignores them anyway.
        selector.setMenuItemEnabled(command::kEntrySelectorHelp, false);
        openWindow(Mode::DrawEntry, selector);
        break;
    case Mode::TrendGraphSelector:
        selector.setMenuItemEnabled(command::kTrendSelectorHelp, false);
        setGoBackAndForwardEnabled(selector, false);
        openWindow(Mode::TrendGraph, selector);
        break;
    default: // a view is open already, or this is no selector
        break;
    }
}

} // namespace vl
