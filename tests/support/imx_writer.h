// Writes run-length sprite sheets (".IMX") byte by byte from the format's
// table: header (width, height, rows - 1, columns - 1, flags), then every
// frame record of every present layer, each a length, x, y, w, h and rows
// of run bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of runs, as bytes: ImxSkip(3) + ImxLiteral({...}).
std::string ImxSkip(int count);
std::string ImxLiteral(const std::vector<uint16_t>& pixels);

struct ImxFrameRecord {
  uint16_t x = 0, y = 0, w = 0, h = 0;
  std::vector<std::string> rows;  // h rows of run bytes
  // When not 0, written as the record length instead of the true one.
  uint32_t lengthOverride = 0;
};

// The whole file. frames holds the records of every present layer in
// order (layer by layer, each row-major).
std::string WriteImx(uint16_t width, uint16_t height, uint16_t storedRows, uint16_t storedColumns, uint8_t flags,
                     const std::vector<ImxFrameRecord>& frames);
// The byte length of one record as WriteImx writes it.
uint32_t ImxRecordLength(const ImxFrameRecord& frame);
