#pragma once

#include "analysis/gaps.h"
#include "session/kept_analysis.h"
#include "shell/analyzer_window.h"

#include <cstdint>
#include <tuple>

namespace vl {

// The Skipping Habit Table: the grid is painted once, the table redrawn by its redraw command
// after every change of the tested number or the period.
class SkippingHabitWindow final : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;
    void redrawCommand(CommandId redraw) override;

protected:
    void paint(platform::Surface &surface) override;

private:
    void paintTableOf(platform::Surface &surface);

    // The gaps of the tested number over the whole history, kept while the history, the
    // number and the period stay the same.
    KeptAnalysis<GapHistogram, std::tuple<std::uint64_t, int, int>> m_gaps;
};

} // namespace vl
