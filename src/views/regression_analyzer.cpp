/*
 * Draws the draws of one tested number as vertical lines and lays the regression line of each
 * period over them. The captions and the time axis come first, then the draws, then one text row
 * and one line for each analysed period. All figures and end points arrive ready in the analysis.
 */
#include "views/regression_analyzer.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"
#include "gfx/primitives.h"
#include "texts/number_text.h"

namespace vl {

using namespace gfx;

void paintRegressionAnalyzer(Surface &s, const RegressionAnalysis &a)
{
    s.setBackgroundColour(silver);
    DrawFilledBox(s, 1, 1, 637, 439, 3, red);
    s.setTextColour(maroon);
    writeText(s, 230, 375, "Frequency and Regression Chart");
    s.setTextColour(navy);
    writeText(s, 10, 3, "Tested Time-Period");
    writeText(s, 47, 375, namingPeriods("<-6 Months Back", a.periodNames));
    writeText(s, 532, 375, "Present->");
    writeText(s, 500, 3, "Tested Number:");
    for (int i = 1; i <= kRingSize; ++i)
        DrawLine(s, RegressionAnalysis::drawX(i), 368, RegressionAnalysis::drawX(i), 371, PenStyle::Solid, 2, navy);
    s.setTextColour(yellow);
    writeText(s, 610, 3, rightAligned(a.testedNumber, 2));
    // Ring positions count from 1. A draw without the tested number leaves a gap, and the lines
    // end at y 95, below the text rows.
    for (int i = 1; i <= kRingSize; ++i)
        if (a.drawnIn[i])
            DrawLine(s, RegressionAnalysis::drawX(i), 365, RegressionAnalysis::drawX(i), 95, PenStyle::Solid, 2,
                     purple);

    // These rows follow the purple lines so that the regression lines stay visible on top of them.
    for (const RegressionRow &row : a.rows) {
        // Rows are 15 pixels apart by period: period 1 stands at 18 and period 5 at 78.
        const int y = 15 * row.period + 3;
        s.setTextColour(row.colour);
        writeText(s, 10, y, periodName(row.period, a.periodNames));
        writeText(s, 280, y, "Cor=");
        writeText(s, 310, y, row.correlationText);
        writeText(s, 370, y, row.percentText);
        writeText(s, 130, y, "Reg.Factor=");
        writeText(s, 205, y, row.factorText);
        writeText(s, 470, y, "Freq=");
        writeText(s, 510, y, row.frequencyText);
        // The same fixed text in each row, to compare with the row's own frequency beside it.
        writeText(s, 570, y, "{25.00%}");
        DrawLine(s, row.lineFrom.x, row.lineFrom.y, row.lineTo.x, row.lineTo.y, PenStyle::Solid, 3, row.colour);
    }
}

} // namespace vl
