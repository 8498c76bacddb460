#pragma once

#include "shell/analyzer_window.h"

namespace vl {

// The Patterns window: a click at the height of a row makes its number the tested number.
class PatternsWindow final : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;
    void redrawCommand(CommandId redraw) override;

protected:
    void initialise() override { m_pendingClick = -1; }
    void applyPendingInput() override;
    void paint(platform::Surface &surface) override;
    void handleLeftButtonDown(int x, int y) override;

private:
    void paintPatternOf(platform::Surface &surface) const;
    int m_pendingClick = -1; // y of the last accepted click, -1 when there is none
};

} // namespace vl
