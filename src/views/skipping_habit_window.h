#pragma once

#include "shell/analyzer_window.h"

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
    void paintTableOf(platform::Surface &surface) const;
};

} // namespace vl
