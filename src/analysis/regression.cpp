#include "analysis/regression.h"

#include "archive/entry_buffer.h"
#include "archive/periods.h"
#include "layout/palette.h"
#include "texts/number_text.h"

#include <cmath>

namespace vl {

using namespace palette;

namespace {

constexpr std::array<Rgb, 5> kColours{blue, green, grey, red, magenta};
constexpr long kPixelsPerUnit = 270; // the height of a drawing line

RegressionRow fitPeriod(const RegressionAnalysis &a, int p)
{
    RegressionRow row;
    row.period = p;
    row.draws = PeriodLength[p];
    row.firstRecord = PeriodStart[p];
    row.baseLine = 365 - 34 * (p + 1);
    row.colour = kColours[p - 1];
    const int n = row.draws;
    const auto y = [&](int j) { return a.drawnIn[row.firstRecord - 1 + j] ? 1 : 0; };

    // The sums from integers, so that a covariance that is exactly zero comes out as +0 and
    // its texts carry no minus: with j = 1..n and y_j 0 or 1, Σ(j − x̄)(y_j − ȳ) is
    // Σ j·y_j − (n + 1)/2 · Σ y_j, Σ(j − x̄)² is n(n² − 1)/12 and Σ(y_j − ȳ)² is Y(n − Y)/n.
    long drawnCount = 0, weighted = 0;
    for (int j = 1; j <= n; ++j)
        if (y(j) != 0) {
            ++drawnCount;
            weighted += j;
        }
    const double meanX = (n + 1) / 2.0;
    row.meanY = double(drawnCount) / n;
    const double sxy = double(2 * weighted - long(n + 1) * drawnCount) / 2;
    const double sxx = double(long(n) * (long(n) * n - 1)) / 12;
    const double syy = double(drawnCount * (n - drawnCount)) / n;
    row.slope = sxy / sxx;
    row.intercept = row.meanY - row.slope * meanX;
    row.end = row.intercept + row.slope * n;

    const double sigmaX = std::sqrt(sxx / n), sigmaY = std::sqrt(syy / n);
    if (sigmaX != 0 && sigmaY != 0)
        row.correlation = ((sxy / n) / sigmaX) / sigmaY;
    const std::string c = row.correlation ? fixedPoint(*row.correlation, 4) : "--.---";
    const std::string pct = row.correlation ? fixedPoint(100 * *row.correlation * *row.correlation, 3) : "--.---";
    row.correlationText = leftPadded(c, 8);
    row.percentText = "{" + leftPadded(pct, 6) + "%}";
    row.factorText = leftPadded(fixedPoint(1000 * (row.end - row.intercept) / n, 2), 7);
    row.frequencyText = leftPadded(fixedPoint(100 * row.meanY, 2), 5) + "%";

    // The line heights truncate 270·a and 270·e, which are exact fractions of the integer
    // sums: a = (Y(4n + 2) − 6W) / (n(n − 1)) and e = (6W − 2Y(n + 1)) / (n(n + 1)), with Y the
    // draws holding the number and W the sum of their positions. Truncated in integers, a
    // whole 270·a is never taken one pixel low, as its double can come out just below it.
    row.y0 = int(kPixelsPerUnit * (drawnCount * (4L * n + 2) - 6 * weighted) / (long(n) * (n - 1)));
    row.y1 = int(kPixelsPerUnit * (6 * weighted - 2 * drawnCount * (n + 1L)) / (long(n) * (n + 1)));
    row.lineFrom = {3 * row.firstRecord + 45, row.baseLine + row.y1 - row.y0};
    row.lineTo = {RegressionAnalysis::drawX(kRingSize), row.baseLine};
    return row;
}

} // namespace

RegressionAnalysis analyseRegression(const EntryBuffer &buffer, int testedNumber)
{
    RegressionAnalysis a;
    a.testedNumber = testedNumber;
    for (int i = 1; i <= kRingSize; ++i)
        a.drawnIn[i] = containsNumber(buffer.record(i), testedNumber);
    for (int p = 1; p <= kRecentPeriods; ++p)
        a.rows[p - 1] = fitPeriod(a, p);
    return a;
}

} // namespace vl
