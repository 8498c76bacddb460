#pragma once

#include "shell/analyzer_window.h"

namespace vl {

// The three date-selection windows: the calendar panel above, stepping buttons below.
class DateSelectorWindow final : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;
    void redrawCommand(int redraw) override;
    // The draw entry's selector, stepped forward past the newest draw of a full archive: says
    // once per visit that no new draw fits, and that draws can still be corrected.
    void sayArchiveIsFull();

protected:
    void initialise() override;
    void paint(platform::Surface &surface) override;

private:
    bool m_saidArchiveIsFull = false;
};

} // namespace vl
