#pragma once

#include "shell/analyzer_window.h"
#include "views/draw_entry.h"

#include <optional>

namespace vl {

// The draw entry window: a board of the 80 numbers on which the draw of the selected date is
// entered or corrected, and saved.
class DrawEntryWindow final : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;
    void redrawCommand(CommandId redraw) override;
    const EntrySelection &selection() const { return m_selection; }

protected:
    void initialise() override;
    void paint(platform::Surface &surface) override;
    void handleLeftButtonDown(int x, int y) override;
    std::span<const Handler> extraHandlers() const override;

private:
    void saveAndExit(ButtonId id);

    EntrySelection m_selection;
    std::optional<platform::Point> m_pendingClick; // handed on as the board-click command
};

} // namespace vl
