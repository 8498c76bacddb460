#pragma once

#include "shell/analyzer_window.h"

namespace vl {

// The Random Numbers Generator: 2 to 10 distinct numbers, shown sorted as block-digit cards.
class RandomGeneratorWindow final : public AnalyzerWindow
{
public:
    using AnalyzerWindow::AnalyzerWindow;
    int pickCount() const { return m_pickCount; }

protected:
    void initialise() override;
    void applyPendingInput() override;
    void paint(platform::Surface &surface) override;
    std::span<const Handler> extraHandlers() const override;

private:
    void chooseCount(CommandId menuCommand);
    void generateNow(ButtonId id);

    int m_pickCount = 10;             // `PickCount`
    bool m_generationPending = false; // honoured by the next paint
};

} // namespace vl
