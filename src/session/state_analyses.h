#pragma once

#include "analysis/calendar_panel.h"
#include "analysis/conjunction.h"
#include "analysis/frequency.h"
#include "analysis/frequency_chart.h"
#include "analysis/overdue.h"
#include "analysis/regression.h"
#include "analysis/trend.h"

#include <cstdint>
#include <string>
#include <tuple>

// What each view shows of the shared state at this moment: the analyses of analysis/ fed with
// the state's archive, entry buffer and selections. The windows paint these, and vl-cli
// reports them, so that both show the same figures.
namespace vl {

struct SharedState;

// The panel of the selected draw; the entry selector and its view show the numbers of its
// `EntryBuffer` record, the others those of the archive's draw.
CalendarPanel analyseCalendarPanel(const SharedState &state);
ConjunctionAnalysis analyseConjunction(const SharedState &state);
FrequencyAnalysis analyseFrequency(const SharedState &state);
FrequencyChart analyseFrequencyChart(const SharedState &state);
// All that analyseFrequencyChart reads of the state, for keeping its count of the history.
std::tuple<std::uint64_t, int, std::string, bool> frequencyChartInputs(const SharedState &state);
OverdueAnalysis analyseOverdue(const SharedState &state);
RegressionAnalysis analyseRegression(const SharedState &state);
TrendGraph analyseTrend(const SharedState &state);

} // namespace vl
