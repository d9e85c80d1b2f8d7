/*
 * Encodes sprite rows as skip and literal runs and joins the frame records behind a nine-byte
 * header. Neither the row count nor the run widths are checked against a frame's w and h.
 */
#include "support/imx_writer.h"

#include "support/le_bytes.h"

std::string ImxSkip(int count) {
  std::string s;
  while (count > 0) {
    // A run's length has seven bits, since the top bit marks a literal, so longer runs are split:
    // 130 becomes 127 and 3.
    int n = count > 127 ? 127 : count;
    s.push_back(char(n));
    count -= n;
  }
  return s;
}

std::string ImxLiteral(const std::vector<uint16_t>& pixels) {
  std::string s;
  size_t i = 0;
  while (i < pixels.size()) {
    size_t n = pixels.size() - i > 127 ? 127 : pixels.size() - i;
    s.push_back(char(0x80 | n));
    for (size_t k = 0; k < n; ++k) PutLe16(s, pixels[i + k]);
    i += n;
  }
  return s;
}

uint32_t ImxRecordLength(const ImxFrameRecord& f) {
  // The 12 bytes are the length word itself plus x, y, w and h.
  uint32_t n = 12;
  for (const std::string& r : f.rows) n += uint32_t(r.size());
  return n;
}

std::string WriteImx(uint16_t width, uint16_t height, uint16_t storedRows, uint16_t storedColumns, uint8_t flags,
                     const std::vector<ImxFrameRecord>& frames) {
  std::string s;
  PutLe16(s, width);
  PutLe16(s, height);
  PutLe16(s, storedRows);
  PutLe16(s, storedColumns);
  s.push_back(char(flags));
  for (const ImxFrameRecord& f : frames) {
    PutLe32(s, f.lengthOverride ? f.lengthOverride : ImxRecordLength(f));
    PutLe16(s, f.x);
    PutLe16(s, f.y);
    PutLe16(s, f.w);
    PutLe16(s, f.h);
    for (const std::string& r : f.rows) s += r;
  }
  return s;
}
