// Little-endian stores and loads for the fixture writers: every format the
// client reads keeps its numbers low byte first. The writers build their
// bytes with these and nothing of src, so that a misread layout in the
// client's reader cannot pass through a shared helper.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Appends v to out in 1, 2, 4 or 8 bytes, low byte first.
inline void PutLe8(std::string& out, uint32_t v) { out.push_back(char(v & 0xFF)); }

inline void PutLe16(std::string& out, uint32_t v) {
  PutLe8(out, v);
  PutLe8(out, v >> 8);
}

inline void PutLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) PutLe8(out, v >> (8 * i));
}

inline void PutLe64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) PutLe8(out, uint32_t(v >> (8 * i)));
}

// A float as its IEEE-754 bits.
inline void PutLeF32(std::string& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutLe32(out, bits);
}

// The 4 bytes of v, for formats built by concatenation.
inline std::string Le32Bytes(uint32_t v) {
  std::string s;
  PutLe32(s, v);
  return s;
}

// Overwrites the 4 bytes at offset at (which must lie inside buf).
inline void StoreLe32(std::string& buf, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) buf.at(at + i) = char((v >> (8 * i)) & 0xFF);
}

inline void StoreLe64(std::string& buf, size_t at, uint64_t v) {
  for (size_t i = 0; i < 8; ++i) buf.at(at + i) = char((v >> (8 * i)) & 0xFF);
}

// Reads the 4 bytes at offset at (which must lie inside s).
inline uint32_t LoadLe32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(s.at(at + i))) << (8 * i);
  return v;
}
