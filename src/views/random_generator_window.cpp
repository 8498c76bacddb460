#include "views/random_generator_window.h"

#include "gfx/primitives.h"
#include "session/shared_state.h"
#include "shell/ids.h"
#include "views/random_generator.h"

namespace vl {

void RandomGeneratorWindow::initialise()
{
    m_pickCount = 10;
    m_generationPending = false;
}

void RandomGeneratorWindow::applyPendingInput()
{
    RandomPick &pick = state().RandomPick;
    if (std::exchange(m_generationPending, false))
        GenerateRandomPick(pick, m_pickCount);
    sortPick(pick, m_pickCount);
}

void RandomGeneratorWindow::paint(platform::Surface &surface)
{
    paintRandomCards(surface, analyseRandomCards(state().RandomPick, m_pickCount));
}

std::span<const AnalyzerWindow::Handler> RandomGeneratorWindow::extraHandlers() const
{
    static constexpr Handler kHandlers[] = {{Handler::Input::Command, command::kPickCountFirst, command::kPickCountLast,
                                             chooseCount},
                                            {Handler::Input::Button, button::kGenerate, button::kGenerate,
                                             generateNow}};
    return kHandlers;
}

void RandomGeneratorWindow::chooseCount(AnalyzerWindow &window, int menuCommand)
{
    auto &self = static_cast<RandomGeneratorWindow &>(window);
    self.m_pickCount = menuCommand - command::kPickCountFirst + 2;
    self.m_generationPending = true;
    gfx::InvalidateChartArea(self);
}

void RandomGeneratorWindow::generateNow(AnalyzerWindow &window, int)
{
    auto &self = static_cast<RandomGeneratorWindow &>(window);
    GenerateRandomPick(self.state().RandomPick, self.m_pickCount);
    gfx::InvalidateChartArea(self);
}

} // namespace vl
