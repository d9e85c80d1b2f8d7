// The GM access-code file ".\gm.ini" on arbitrary bytes: read, checked and
// used by the code message's body (a valid code is copied, nothing else).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "rules/gm_cycle_lists.h"

namespace {
std::vector<std::string> Seeds() {
  return {"[GM]\r\nCODE=Ab3dE7z\r\n",
          "[GM]\nCODE=Ab3dE7z",
          "[gm]\r\ncode = Ab3dE7z \r\n",
          "[GM]\r\nCODE=Ab3dE7zz\r\n",
          "[GM]\r\nCODE=\r\n",
          "[OTHER]\r\nCODE=Ab3dE7z\r\n[GM]\r\nCODE=1234567\r\n",
          "[GM]\r\nCODE=" + std::string(300, 'A') + "\r\n",
          std::string("[GM]\r\nCODE=Ab3\0dE7z\r\n", 22)};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile("gm.ini", data, size);
  const int loaded = LoadGmAccessCode();
  if (loaded != HasGmAccessCode()) __builtin_trap();
  return 0;
}
