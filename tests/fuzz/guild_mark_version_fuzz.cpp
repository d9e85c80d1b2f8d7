// The guild-mark version file (".\gmark\<n>\agmthids.b3a") on arbitrary
// bytes: the first byte picks the chosen server row's mark folder (or no
// row), the rest is the file. Whatever the file holds, the versions read
// are its first two words or zeros, and writing them back reads back the
// same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/guild_mark_files.h"
#include "frontend/login_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/system/little_endian.h"

namespace {
std::vector<std::string> Seeds() {
  std::string file(8, 0);
  StoreU32(reinterpret_cast<uint8_t*>(file.data()), 17);
  StoreU32(reinterpret_cast<uint8_t*>(file.data()) + 4, 0x12345678);
  return {std::string(1, 0) + file, std::string(1, 3) + file.substr(0, 5), std::string(1, 7) + file + "extra",
          std::string(1, char(0xFF))};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetNowAndThen();
  // 0xFF: no row chosen; otherwise row 0 with one of eight folders.
  const int dir = data[0] & 7;
  g_iSelectedServer = data[0] == 0xFF ? -1 : 0;
  g_aiServerMarkDir[0] = dir;
  const std::string folder = "gmark/" + std::to_string(dir);
  fuzz::WriteFile(folder + "/agmthids.b3a", data + 1, size - 1);
  uint32_t first = 1, second = 1;
  ReadGuildMarkVersions(data[0] & 8, &first, &second);
  uint32_t wantFirst = 0, wantSecond = 0;
  if (data[0] != 0xFF && size - 1 >= GUILD_MARK_VERSION_FILE_SIZE) {
    wantFirst = LoadU32(data + 1);
    wantSecond = LoadU32(data + 5);
  }
  if (first != wantFirst || second != wantSecond) std::abort();
  if (data[0] == 0xFF) return 0;
  if (!WriteGuildMarkVersions(first ^ 0x5A5A5A5Au, second + 1)) std::abort();
  uint32_t backFirst = 0, backSecond = 0;
  ReadGuildMarkVersions(0, &backFirst, &backSecond);
  if (backFirst != (first ^ 0x5A5A5A5Au) || backSecond != second + 1) std::abort();
  return 0;
}
