// Writes a map's passability file (".PTH"): u32 byte count, then that many
// bytes, one bit per 32 x 32-unit cell, 1 = blocked; cell n = x + z * cells
// x is bit 7 - (n mod 8) of byte n / 8 (most significant bit first). A grid
// of cx x cz cells holds cx * cz / 8 + 1 bytes. It includes nothing of the
// client.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace path_writer {

// The bits of a cellsX x cellsZ grid; blocked(x, z) with z as numbered in
// the file (n = x + z * cellsX).
std::string GridBits(int cellsX, int cellsZ, const std::function<bool(int x, int z)>& blocked);
// count (normally the bits' size) and the bits.
std::string PathBytes(uint32_t count, const std::string& bits);
inline std::string PathBytes(const std::string& bits) { return PathBytes(uint32_t(bits.size()), bits); }

}  // namespace path_writer
