#pragma once

#include "shell/analyzer_window.h"

namespace vl {

// The three date-selection windows: the calendar panel above, stepping buttons below.
class DateSelectorWindow final : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;
    void redrawCommand(int command) override;

protected:
    void initialise() override;
    void paint(platform::Surface &surface) override;
};

} // namespace vl
