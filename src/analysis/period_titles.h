#pragma once

#include <string_view>

namespace vl {

// The chart title of `TimePeriod` 1..5 ("Past 6 Months - 182 Draws" ...); empty otherwise.
std::string_view periodTitle(int timePeriod);

} // namespace vl
