#pragma once

#include "archive/draw_record.h"
#include "layout/bar_charts.h"

#include <array>

namespace vl {

class EntryBuffer;

// Every number rated by how seldom it came in the last 182 draws, split into five blocks of
// which the newer weigh more: 0 very hot, 10 very cold ('overdue').
struct OverdueAnalysis
{
    static constexpr double kBaseline = 0.285714;

    ByNumber<double> raw{};    // before the shift
    ByNumber<double> rating{}; // shifted so that the least is 0 (when any was negative)
    double low = 0, high = 0;
    int scale = 0;     // pixels per rating unit
    double factor = 0; // scale / 4

    static constexpr int barX(int n) { return barXFrom(kAnalyzerBarOrigin, n); }
    int barHeight(int n) const;
};

OverdueAnalysis analyseOverdue(const EntryBuffer &buffer);

} // namespace vl
