#pragma once

#include "views/conjunction_analyzer.h"
#include "views/view_window.h"

namespace vl {

// The Conjunction Analyzer: a click on the chart chooses the tested number.
class ConjunctionWindow final
    : public ViewWindow<fromState<ConjunctionAnalysis, analyseConjunction>, paintConjunctionAnalyzer>
{
public:
    using ViewWindow::ViewWindow;

protected:
    void initialise() override;
    void applyPendingInput() override;
    void handleLeftButtonDown(int x, int y) override;
};

} // namespace vl
