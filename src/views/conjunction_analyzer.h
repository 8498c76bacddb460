#pragma once

#include "analysis/conjunction.h"

namespace vl {

struct SharedState;

namespace platform {
class Surface;
}

void paintConjunctionAnalyzer(platform::Surface &surface, const ConjunctionAnalysis &analysis);

// `ConjunctionClickX` when there is no stored click.
inline constexpr int kNoConjunctionClick = 1000;

// A left click on the chart: stores x; true when it lies on the chart and the chart is to be
// redrawn, false (and the stored click cleared) otherwise.
bool acceptConjunctionClick(SharedState &state, int x, int y);

// What the paint does first: a stored click chooses the tested number, again at every paint
// until the next click.
void applyConjunctionClick(SharedState &state);

} // namespace vl
