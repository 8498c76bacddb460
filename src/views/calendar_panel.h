#pragma once

#include "analysis/calendar_panel.h"
#include "session/modes.h"

namespace vl {

class AnalyzerWindow;

namespace platform {
class Surface;
}

// The fixed part: frames, heading, the prompt of the selector's mode, the twenty number
// boxes and the calendar lines.
void paintCalendarFixedPart(platform::Surface &surface, Mode appMode);
void paintCalendarPanel(platform::Surface &surface, const CalendarPanel &panel);

// The paint routine of every date-selection window: the fixed part, then the panel.
void PaintCalendarFrame(platform::Surface &surface, Mode appMode, const CalendarPanel &panel);
// The calendar redraw command: paints the panel of the selected draw on a surface of its own.
void RedrawCalendar(AnalyzerWindow &window);

} // namespace vl
