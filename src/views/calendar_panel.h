#pragma once

#include "platform/surface.h"

#include <array>
#include <string>

namespace vl {

class AnalyzerWindow;
struct SharedState;

// The variable part of the calendar panel of a date-selection window: the selected date, its
// month grid with the selected day framed, and the 20 numbers of that day's draw.
struct CalendarPanel
{
    struct Cell
    {
        std::string text; // 4 characters: " 28 ", or 5 blanks for a cell outside the month
        bool selected = false;
    };

    std::string dateText;     // `SelectedDateText`
    std::string dateLine;     // widened with blanks on both sides to at least 50 characters
    std::string caption;      // `SelectedDrawCaption`
    std::string monthHeading; // widened to at least 30 characters
    int firstWeekday = 1;     // 1 = Sunday
    int monthLength = 31;
    std::array<std::array<Cell, 7>, 6> cells; // [row][column], Sunday first
    std::array<int, 20> numbers{};            // 0 for a draw not yet entered

    static constexpr platform::Point cellBoxTopLeft(int row, int column) // 0-based
    {
        return {40 * (column + 1) - 15, 36 * (row + 1) + 55};
    }
};

// The caption the views print: the date text widened to 29 characters, then " (", the number
// of draws up to and including the selected one, and " Draws)" (" Draw)" for the first).
std::string selectedDrawCaption(const std::string &dateText, int selectedDraw);

CalendarPanel computeCalendarPanel(const SharedState &state);

// The fixed part: frames, heading, the prompt of the selector's mode, the twenty number
// boxes and the calendar lines.
void paintCalendarFixedPart(platform::Surface &surface, int appMode);
void paintCalendarPanel(platform::Surface &surface, const CalendarPanel &panel);

// The paint routine of every date-selection window: the fixed part, then RedrawCalendar.
void PaintCalendarFrame(platform::Surface &surface, AnalyzerWindow &window);
// The calendar redraw command: redraws the variable part on a surface of its own and leaves the selected
// date's texts in the shared state for the views.
void RedrawCalendar(AnalyzerWindow &window);


} // namespace vl
