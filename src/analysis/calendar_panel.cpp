/*
 * Turns a selected draw into the texts and the month grid of the calendar panel, and maps a point
 * back to a day. The grid built by analyseCalendarPanel and the lookup in dayAt use the same
 * relation between cell and day, so they must change together. Both depend on firstWeekday
 * counting from 1 for Sunday.
 */
#include "analysis/calendar_panel.h"

#include "archive/calendar.h"
#include "archive/draw_archive.h"
#include "layout/calendar.h"
#include "texts/number_text.h"

#include <algorithm>

namespace vl {

namespace {

// Adds one blank on each side until the text has at least `width` characters.
std::string widened(std::string text, std::size_t width)
{
    // Two characters are added per pass, so the result can be one longer than asked: 25 characters
    // widened to 30 become 31.
    while (text.size() < width) {
        text.insert(0, 1, ' ');
        text += ' ';
    }
    return text;
}

} // namespace

std::optional<int> CalendarPanel::dayAt(Point p) const
{
    const std::optional<CalendarCell> cell = calendarCellAt(p);
    if (!cell)
        return std::nullopt;
    // With firstWeekday 4, row 0 and column 3 give 3 + 2 - 4 = day 1, and column 2 gives 0, which
    // is no day.
    const int day = 7 * cell->row + cell->column + 2 - firstWeekday;
    return day >= 1 && day <= monthLength ? std::optional<int>(day) : std::nullopt;
}

std::string selectedDateText(const DrawArchive &archive, int selectedDraw)
{
    return archive.withTimeOfDraw(dateText(archive.dateOf(selectedDraw)), selectedDraw);
}

std::string selectedDrawCaption(const std::string &dateText, int selectedDraw)
{
    std::string caption = dateText;
    // The max keeps resize from cutting off a text that is already longer than 29.
    caption.resize(std::max<std::size_t>(caption.size(), 29), ' ');
    return caption + " (" + std::to_string(selectedDraw + 1) + (selectedDraw == 0 ? " Draw)" : " Draws)");
}

CalendarPanel analyseCalendarPanel(const DrawArchive &archive, int selectedDraw, const DrawRecord &draw)
{
    CalendarPanel panel;
    const CalendarDate date = archive.dateOf(selectedDraw);
    panel.dateText = selectedDateText(archive, selectedDraw);
    panel.dateLine = widened(panel.dateText, 50);
    panel.monthHeading = widened(std::string(monthName(date.month)) + "  " + std::to_string(date.year), 30);
    panel.firstWeekday = FirstWeekday(date.month, date.year);
    panel.monthLength = monthLength(date.month, date.year);
    // Six rows are needed: a month of 31 days that starts on a Saturday reaches cell 6 + 31 = 37,
    // past the 35 of five rows.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int n = 7 * (r + 1) + (c + 1) - panel.firstWeekday - 6;
            CalendarPanel::Cell &cell = panel.cells[r][c];
            if (n >= 1 && n <= panel.monthLength) {
                cell.text = ' ' + rightAligned(n, 2) + ' ';
                cell.selected = n == date.day;
                // The selected day counts as a draw day without asking the archive, which matters
                // for a next draw not yet in it.
                cell.drawDay = archive.hasDefaultCalendar() || cell.selected
                               || archive.drawOn(civilDay(date.year, date.month, n)).has_value();
            } else {
                cell.text = "     ";
            }
        }
    }
    for (int i = 0; i < 20; ++i)
        panel.numbers[i] = draw[i];
    return panel;
}

} // namespace vl
