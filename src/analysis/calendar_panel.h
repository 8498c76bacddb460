#pragma once

#include "archive/draw_record.h"
#include "layout/geometry.h"

#include <array>
#include <optional>
#include <string>

namespace vl {

class DrawArchive;

// The variable part of the calendar panel of a date-selection window: the selected date, its
// month grid with the selected day framed, and the 20 numbers of that day's draw.
struct CalendarPanel
{
    struct Cell
    {
        std::string text; // 4 characters: " 28 ", or 5 blanks for a cell outside the month
        bool selected = false;
        // False for a day on which the history has no draw; only a history not on the default
        // calendar tells them (its day numbers are then drawn in grey).
        bool drawDay = true;
    };

    std::string dateText;     // `SelectedDateText`
    std::string dateLine;     // widened with blanks on both sides to at least 50 characters
    std::string monthHeading; // widened to at least 30 characters
    int firstWeekday = 1;     // 1 = Sunday
    int monthLength = 31;
    std::array<std::array<Cell, 7>, 6> cells; // [row][column], Sunday first
    std::array<int, 20> numbers{};            // 0 for a draw not yet entered

    // The day of the month whose cell holds point p of the window, if any.
    std::optional<int> dayAt(Point p) const;
};

// The texts of the selected draw that the views print: `SelectedDateText`, the draw's date (and
// time, see DrawArchive::withTimeOfDraw),
// and `SelectedDrawCaption`, that text widened to 29 characters, then " (", the number of
// draws up to and including the selected one, and " Draws)" (" Draw)" for the first).
std::string selectedDateText(const DrawArchive &archive, int selectedDraw);
std::string selectedDrawCaption(const std::string &dateText, int selectedDraw);

// The panel of draw `selectedDraw` (the archive's next draw in the entry selector) showing
// the numbers of `draw`.
CalendarPanel analyseCalendarPanel(const DrawArchive &archive, int selectedDraw, const DrawRecord &draw);

} // namespace vl
