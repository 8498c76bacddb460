#pragma once

#include "session/kept_analysis.h"
#include "session/state_analyses.h"
#include "shell/analyzer_window.h"

#include <utility>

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

// The same for an analysis that reads the whole history: it is kept for the next paint while
// all that it reads of the state, `InputsOf`, stays the same.
template <auto Analyse, auto Paint, auto InputsOf>
class KeptViewWindow : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;

protected:
    void paint(platform::Surface &surface) override
    {
        Paint(surface, m_kept.of(InputsOf(state()), [this] { return Analyse(state()); }));
    }

private:
    KeptAnalysis<decltype(Analyse(std::declval<const SharedState &>())),
                 decltype(InputsOf(std::declval<const SharedState &>()))>
        m_kept;
};

} // namespace vl
