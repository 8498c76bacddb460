/*
 * Feeds the analyses with the fields of the shared state they need and returns each result by
 * value, leaving the state unchanged. Each function taking a SharedState hands over to the
 * overload that takes the single inputs. Where a result has period names, they come from the
 * archive, though its counts come from the entry buffer.
 */
#include "session/state_analyses.h"

#include "session/shared_state.h"

namespace vl {

CalendarPanel analyseCalendarPanel(const SharedState &state)
{
    // Only the record switches with the mode; the archive and SelectedDraw are passed on either
    // way.
    const DrawRecord &draw = isEntryWindow(state.AppMode) ? state.entryBuffer.record(state.EntryPosition)
                                                          : state.archive.draw(state.SelectedDraw);
    return analyseCalendarPanel(state.archive, state.SelectedDraw, draw);
}

ConjunctionAnalysis analyseConjunction(const SharedState &state)
{
    ConjunctionAnalysis a =
        analyseConjunction(state.entryBuffer, state.TestedNumber, state.TimePeriod, state.chanceBandShown);
    a.periodNames = periodNamesOf(state.archive);
    return a;
}

FrequencyAnalysis analyseFrequency(const SharedState &state)
{
    FrequencyAnalysis a = analyseFrequency(state.entryBuffer, state.TimePeriod, state.chanceBandShown);
    a.periodNames = periodNamesOf(state.archive);
    return a;
}

FrequencyChart analyseFrequencyChart(const SharedState &state)
{
    return analyseFrequencyChart(state.archive, state.SelectedDraw, state.SelectedDrawCaption, state.chanceBandShown);
}

std::tuple<std::uint64_t, int, std::string, bool> frequencyChartInputs(const SharedState &state)
{
    // These must stay the same four inputs as in the call above: one left out would let a
    // KeptAnalysis return an outdated chart.
    return {state.archive.revision(), state.SelectedDraw, state.SelectedDrawCaption, state.chanceBandShown};
}

OverdueAnalysis analyseOverdue(const SharedState &state)
{
    return analyseOverdue(state.entryBuffer);
}

RegressionAnalysis analyseRegression(const SharedState &state)
{
    RegressionAnalysis a = analyseRegression(state.entryBuffer, state.TestedNumber);
    a.periodNames = periodNamesOf(state.archive);
    return a;
}

TrendGraph analyseTrend(const SharedState &state)
{
    return analyseTrend(state.archive, state.SelectedDraw, state.TestedNumber, state.SelectedDateText);
}

} // namespace vl
