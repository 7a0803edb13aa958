// PackBits, the run-length code of PICT pixel rows.
//
// A flag byte n from 0 to 127 is followed by n + 1 literal units; a flag
// from -1 to -127 by one unit repeated 1 - n times. A unit is one byte
// (32-bit planes, indexed pixels) or two (16-bit pixels, where the flag
// counts words). Flag -128 is never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rb {

// Appends the packed form of `count` units of `unitBytes` (1 or 2) bytes
// each to `out`. Runs of three or more equal units are repeated; a run of
// two between literals stays in the literal.
void PackBits(const uint8_t* data, size_t count, int unitBytes, std::string& out);

// The largest packed size of `bytes` bytes: bytes + (bytes + 126) / 127.
size_t PackBitsBound(size_t bytes);

}  // namespace rb
