#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vl {

// CRC-32C (Castagnoli), as iSCSI and ext4 use it: detects every error of up to three bits
// and every burst of up to 32 bits in a store file.
std::uint32_t crc32c(const void *data, std::size_t size, std::uint32_t crc = 0);

// The same CRC by each method this processor runs (a table, the CRC instruction, folding by
// carry-less products), for the tests to hold them to one another.
std::vector<std::uint32_t> crc32cByEachMethod(const void *data, std::size_t size, std::uint32_t crc = 0);

} // namespace vl
