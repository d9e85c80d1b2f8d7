// Helpers of the tests that talk to the scripted test server: waiting for
// what the connection worker sets, the byte forms of the login requests
// (counted texts, fixed-width fields, the password's digest) and the
// server log's hex form of bytes.
#pragma once

#include <chrono>
#include <cstddef>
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
