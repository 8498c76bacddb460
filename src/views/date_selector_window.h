#pragma once

#include "archive/draw_archive.h"
#include "shell/analyzer_window.h"

namespace vl {

// The three date-selection windows: the calendar panel above, stepping buttons below.
class DateSelectorWindow final : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;
    void redrawCommand(CommandId redraw) override;
    // The draw entry's selector, stepped forward past the newest draw of an archive that can
    // take no next draw (full, or at the last date it can hold): says once per visit why no
    // new draw fits, and that draws can still be corrected.
    void sayNoNextDraw(DrawArchive::NoNextDraw reason);

protected:
    void initialise() override;
    void paint(platform::Surface &surface) override;
    void handleLeftButtonDown(int x, int y) override;
    std::span<const Handler> extraHandlers() const override;

private:
    bool m_saidNoNextDraw = false;
};

} // namespace vl
