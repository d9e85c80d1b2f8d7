/*
 * Packs blocked cells into a bit grid, x running fastest, and prefixes a count.
 */
#include "support/path_grid_writer.h"

#include "support/le_bytes.h"

namespace path_writer {

std::string GridBits(int cellsX, int cellsZ, const std::function<bool(int x, int z)>& blocked) {
  // The extra byte is always there: 64 cells take 9 bytes.
  std::string bits(size_t(cellsX) * size_t(cellsZ) / 8 + 1, '\0');
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x)
      if (blocked && blocked(x, z)) {
        const size_t n = size_t(x) + size_t(z) * size_t(cellsX);
        // The highest bit comes first: cell 10 sets 0x20 in byte 1.
        bits[n / 8] = char(uint8_t(bits[n / 8]) | (0x80u >> (n % 8)));
      }
  return bits;
}

std::string PathBytes(uint32_t count, const std::string& bits) {
  std::string out;
  PutLe32(out, count);
  out += bits;
  return out;
}

}  // namespace path_writer
