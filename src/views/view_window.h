#pragma once

#include "session/state_analyses.h"
#include "shell/analyzer_window.h"

namespace vl {

struct SharedState;

// Picks the overload of an analysis that reads the shared state.
template <typename Analysis, Analysis (*Analyse)(const SharedState &)>
inline constexpr auto fromState = Analyse;

// A window whose paint routine draws what `Analyse` makes of the shared state at that moment:
// nothing is kept between paints.
template <auto Analyse, auto Paint>
class ViewWindow : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;

protected:
    void paint(platform::Surface &surface) override { Paint(surface, Analyse(state())); }
};

} // namespace vl
