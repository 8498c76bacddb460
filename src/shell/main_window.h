#pragma once

#include "platform/picture.h"
#include "shell/analyzer_window.h"

namespace vl {

// Copies the whole picture, unscaled, top-left corner at (x, y).
void DrawPicture(platform::Surface &surface, int x, int y, const platform::Picture &picture);

// The window that stays open for the whole run: the title picture and the eleven buttons.
// Creating it prepares the shared data; closing it ends the program.
class MainWindow final : public AnalyzerWindow
{
    Q_OBJECT

public:
    static constexpr int kPictureX = 192, kPictureY = 60;

    explicit MainWindow(Program &program);
    ~MainWindow() override;

    const platform::Picture &titlePicture() const { return m_titlePicture; }
    // The caption says whether the draws are the built-in stand-in or the user's own results.
    void showHistoryKind();

protected:
    void paint(platform::Surface &surface) override;
    // The Results menu, which only this window has.
    std::span<const Handler> extraHandlers() const override;

private:
    platform::Picture m_titlePicture;
};

} // namespace vl
