#pragma once

#include <cstddef>

namespace vl {

// The built-in history in the store's record layout, which the tool history_image writes out
// as a source file of the build from resources/history.csv.
extern const unsigned char kBuiltinHistoryImage[];
extern const std::size_t kBuiltinHistoryBytes;

} // namespace vl
