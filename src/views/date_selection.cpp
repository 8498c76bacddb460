#include "views/date_selection.h"

#include "shell/analyzer_window.h"
#include "shell/shared_state.h"
#include "views/window_catalog.h"

namespace vl {
namespace {

void greyGoBackAndForward(AnalyzerWindow &selector)
{
    for (int n = 1; n <= 4; ++n) {
        selector.setMenuItemEnabled(300 + n, false);
        selector.setMenuItemEnabled(400 + n, false);
    }
}

} // namespace

void openSelectedView(AnalyzerWindow &selector, int)
{
    switch (selector.state().AppMode) {
    case mode::kFrequencyChartSelector:
        selector.setMenuItemEnabled(1131, false);
        greyGoBackAndForward(selector);
        openWindow(mode::kFrequencyChart, selector);
        break;
    case mode::kEntrySelector:
        selector.setMenuItemEnabled(1151, false);
        openWindow(mode::kDrawEntry, selector);
        break;
    case mode::kTrendGraphSelector:
        selector.setMenuItemEnabled(1161, false);
        greyGoBackAndForward(selector);
        openWindow(mode::kTrendGraph, selector);
        break;
    default: // a view is open already, or this is no selector
        break;
    }
}

} // namespace vl
