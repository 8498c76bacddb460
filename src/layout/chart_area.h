#pragma once

namespace vl {

// The chart area every analysis view draws in: (3,3)-(637,394), right and bottom excluded.
inline constexpr int kChartLeft = 3, kChartTop = 3, kChartRight = 637, kChartBottom = 394;

} // namespace vl
