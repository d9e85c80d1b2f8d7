// Helpers of the tests that talk to the scripted test server: waiting for
// what the connection worker sets, the byte forms of the login requests
// (counted texts, fixed-width fields, the password's digest) and the
// server log's hex form of bytes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "core/util/md5_str.h"

// Polls done() every 2 ms until it holds (1) or timeoutMs passed (0).
inline int WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return 1;
}

// Polls condition() every 10 ms, 1000 times, and once more at the end.
template <class F>
bool PollUntil(F condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// The low width bytes of v, low byte first.
inline std::string LeBytes(uint64_t v, int width) {
  std::string s;
  for (int i = 0; i < width; ++i) s += char((v >> (8 * i)) & 0xFF);
  return s;
}

// Bytes as the server's log writes them: lower-case hex, two digits a byte.
inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The server log's hex of v's four bytes, low byte first.
inline std::string HexLe32(uint32_t v) { return Hex(LeBytes(v, 4)); }

// The lower-case hex MD5 digest of a text, as the login requests carry it.
inline std::string Digest(const std::string& text) {
  char digest[MD5_STRING_LEN + 1];
  Korv::Cryption::MD5Str().GetMD5String(digest, text.data(), int(text.size()));
  return digest;
}

// A text counted by one byte that includes its zero, then the text and the zero.
inline std::string Counted(const std::string& text) { return std::string(1, char(text.size() + 1)) + text + '\0'; }

// A text in a field of width bytes, cut or padded with zeros.
inline std::string FixedField(const std::string& text, size_t width) {
  std::string out = text;
  out.resize(width, '\0');
  return out;
}

// The server log's hex of a name in a 17-byte field, padded with zeros.
inline std::string HexName17(const char* text) { return Hex(FixedField(text, 17)); }
