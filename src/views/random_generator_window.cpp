/*
 * Holds the size of the random pick and decides when new numbers are made; the pick itself lives
 * in the shared state. A menu choice only marks a generation as pending, while the button
 * generates at once. Both then have the chart area painted again.
 */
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
    // The flag is cleared as it is read, so an ordinary repaint keeps the numbers on show instead
    // of making new ones.
    if (std::exchange(m_generationPending, false))
        GenerateRandomPick(pick, m_pickCount);
    // Sorted here because generateNow leaves its new pick to be put in order before the painting.
    sortPick(pick, m_pickCount);
}

void RandomGeneratorWindow::paint(platform::Surface &surface)
{
    paintRandomCards(surface, analyseRandomCards(state().RandomPick, m_pickCount));
}

std::span<const AnalyzerWindow::Handler> RandomGeneratorWindow::extraHandlers() const
{
    static constexpr Handler kHandlers[] = {{command::kPickCountFirst, command::kPickCountLast,
                                             own<RandomGeneratorWindow, &RandomGeneratorWindow::chooseCount>},
                                            {button::kGenerate, button::kGenerate,
                                             own<RandomGeneratorWindow, &RandomGeneratorWindow::generateNow>}};
    return kHandlers;
}

void RandomGeneratorWindow::chooseCount(CommandId menuCommand)
{
    // The menu starts at a count of 2, so its first command gives 0 + 2 and its ninth gives 10.
    m_pickCount = placeAfter(command::kPickCountFirst, menuCommand) + 2;
    m_generationPending = true;
    gfx::InvalidateChartArea(*this);
}

void RandomGeneratorWindow::generateNow(ButtonId)
{
    GenerateRandomPick(state().RandomPick, m_pickCount);
    gfx::InvalidateChartArea(*this);
}

} // namespace vl
