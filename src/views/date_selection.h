#pragma once

namespace vl {

class AnalyzerWindow;

// Button 1023 of a date-selection window: greys the selector's own items that must not act
// while its view is open, and opens the view over it.
void openSelectedView(AnalyzerWindow &selector, int id);

} // namespace vl
