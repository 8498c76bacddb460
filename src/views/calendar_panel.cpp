/*
 * Paints the calendar from which a draw is selected, beside the twenty numbers of that draw. The
 * work is split in two: the fixed part depends only on the mode, the panel on the selection. A
 * full paint runs both, fixed part first, while RedrawCalendar paints the panel alone over what is
 * already on the window. The panel therefore has to cover its own previous state and set its own
 * colours.
 */
#include "views/calendar_panel.h"

#include "archive/calendar.h"
#include "gfx/primitives.h"
#include "layout/calendar.h"
#include "session/modes.h"
#include "session/state_analyses.h"
#include "shell/analyzer_window.h"
#include "texts/number_text.h"

namespace vl {

using namespace gfx;

namespace {

struct Prompt
{
    int x = 0;
    std::string_view text;
};

// The prompt follows the selector's mode, also while its view is open.
Prompt promptOf(Mode appMode)
{
    switch (appMode) {
    case Mode::FrequencyChartSelector:
    case Mode::FrequencyChart:
        return {330, "Select End-Date for the Chart using Calendar"};
    case Mode::EntrySelector:
    case Mode::DrawEntry:
        return {350, "Please use Calendar to Select the Date"};
    case Mode::TrendGraphSelector:
    case Mode::TrendGraph:
        return {324, "Select Start-Date for the Graph using Calendar"};
    // Other modes get an empty prompt, so no prompt text appears.
    default:
        return {};
    }
}

platform::Point numberBox(int i)
{
    // Five boxes to a row, 40 pixels apart: box 7 is column 2 of row 1, at (454, 165).
    return {374 + 40 * (i % 5), 125 + 40 * (i / 5)};
}

} // namespace

void paintCalendarFixedPart(Surface &s, Mode appMode)
{
    s.setBackgroundColour(silver);
    DrawBox(s, 1, 1, 636, 438, 3, red);
    DrawBox(s, 5, 5, 313, 434, 3, magenta);
    DrawBox(s, 313, 5, 632, 434, 3, magenta);
    s.setTextColour(navy);
    writeText(s, 325, 60, "Velmora State 'KENO' Numbers Drawn on:");
    const Prompt prompt = promptOf(appMode);
    writeText(s, prompt.x, 290, prompt.text);
    for (int i = 0; i < 20; ++i) {
        const platform::Point box = numberBox(i);
        DrawBox(s, box.x, box.y, box.x + 36, box.y + 36, 3, blue);
    }
    // Horizontal lines run from y = 14 (g = -1) to y = 302 (g = 7). The inner vertical lines start
    // only at y = 50, which leaves the top band undivided for the month heading.
    for (int g = -1; g <= 7; ++g) {
        if (g >= 0) {
            const int x = 40 * g + 20;
            const bool outer = g == 0 || g == 7;
            DrawLine(s, x, outer ? 14 : 50, x, outer ? 301 : 300, PenStyle::Solid, 2, blue);
        }
        DrawLine(s, 21, 36 * g + 50, 300, 36 * g + 50, PenStyle::Solid, 2, blue);
    }
    s.setTextColour(yellow);
    for (int g = 0; g < 7; ++g)
        writeText(s, 40 * g + 27, 60, weekdayName(g).substr(0, 3));
}

void paintCalendarPanel(Surface &s, const CalendarPanel &panel)
{
    s.setBackgroundColour(silver);
    // Blanks the right part of the date line's row first, so that a shorter date does not leave
    // the end of a longer one standing.
    DrawFilledBox(s, 510, 99, 585, 110, 1, silver);
    s.setTextColour(yellow);
    writeText(s, 320, 96, panel.dateLine);
    s.setTextColour(black);
    writeText(s, 82, 24, panel.monthHeading);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const CalendarPanel::Cell &cell = panel.cells[r][c];
            const platform::Point box = calendarCellTopLeft(r, c);
            // Unselected cells get a silver frame rather than none: it wipes the red frame of the
            // day selected before.
            DrawBox(s, box.x, box.y, box.x + 29, box.y + 25, 3, cell.selected ? red : silver);
            if (!cell.drawDay)
                s.setTextColour(grey);
            writeText(s, box.x + 3, box.y + 5, cell.text);
            // Back to black at once, since the following cells and the twenty numbers below rely
            // on it.
            if (!cell.drawDay)
                s.setTextColour(black);
        }
    }
    for (int i = 0; i < 20; ++i) {
        const platform::Point box = numberBox(i);
        writeText(s, box.x + 7, box.y + 11, ' ' + rightAligned(panel.numbers[i], 2) + ' ');
    }
}

void PaintCalendarFrame(Surface &surface, Mode appMode, const CalendarPanel &panel)
{
    paintCalendarFixedPart(surface, appMode);
    paintCalendarPanel(surface, panel);
}

void RedrawCalendar(AnalyzerWindow &window)
{
    const auto surface = window.obtainSurface();
    paintCalendarPanel(*surface, analyseCalendarPanel(window.state()));
}

} // namespace vl
