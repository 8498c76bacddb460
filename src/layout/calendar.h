#pragma once

#include "layout/geometry.h"

#include <optional>

namespace vl {

// The calendar of a date-selection window: six rows of seven day cells, Sunday first; the
// top left corner of the box of the cell in row and column, both from 0.
constexpr Point calendarCellTopLeft(int row, int column)
{
    return {40 * (column + 1) - 15, 36 * (row + 1) + 55};
}

// The cell whose 40 by 36 pixels around its box hold point p, if any.
struct CalendarCell
{
    int row = 0, column = 0;
};
constexpr std::optional<CalendarCell> calendarCellAt(Point p)
{
    const int column = (p.x - 20) / 40, row = (p.y - 86) / 36;
    if (p.x < 20 || p.y < 86 || column > 6 || row > 5)
        return std::nullopt;
    return CalendarCell{row, column};
}

} // namespace vl
