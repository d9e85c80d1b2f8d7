// The player's guild-mark picture ".\MARK.BMP", read for the registration
// line, the preview and the upload, on arbitrary bytes. The first byte
// shapes the file: its low two bits cut or pad the rest to 822 bytes (0),
// to 824 (1), keep it as it is (2), or make a folder of that name (3).
// Whatever the file holds: a mark refused leaves no bytes, a mark taken
// holds the file's own bytes, is 822 or 824 long with the signature and a
// pixel block inside it, and both readings of the file agree; the preview
// decodes a taken mark on the null device and the upload packs it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "fuzz/fuzz_null_device.h"
#include "fuzz/fuzz_support.h"
#include "net/client_report.h"
#include "net/guild_mark_file.h"
#include "platform/system/little_endian.h"
#include "support/image_file_writer.h"

namespace {
std::vector<std::string> Seeds() {
  const std::string mark = WriteBmp(16, 16, std::vector<uint32_t>(256, 0xFF204080u), 24);
  std::string wide = mark;
  StoreU32(reinterpret_cast<uint8_t*>(wide.data()) + 18, 0x7FFFFFFFu);
  std::string farPixels = mark;
  StoreU32(reinterpret_cast<uint8_t*>(farPixels.data()) + 10, 0xFFFFFFF0u);
  return {std::string(1, 0) + mark, std::string(1, 1) + mark + "\0\0", std::string(1, 2) + mark.substr(0, 100),
          std::string(1, 0) + wide, std::string(1, 0) + farPixels,     std::string(1, 3)};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  fuzz::StartNullDevice(1024, 768);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetNowAndThen();
  std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  const int shape = data[0] & 3;
  if (shape == 0) file.resize(GUILD_MARK_FILE_SIZE, '\0');
  if (shape == 1) file.resize(GUILD_MARK_FILE_SIZE_ALT, '\0');
  if (shape == 3) {
    std::error_code ec;
    std::filesystem::create_directories(fuzz::WorkDir() / "MARK.BMP", ec);
    PlatFlushPathCache();
  } else {
    fuzz::WriteFile("MARK.BMP", file);
  }
  GuildMarkFile mark;
  const GuildMarkFileState state = ReadGuildMarkFile(GUILD_MARK_FILE, &mark);
  if (state != ReadGuildMarkFile(GUILD_MARK_FILE, nullptr)) std::abort();
  if (shape == 3 && state != GUILD_MARK_FILE_UNREADABLE) std::abort();
  if (state != GUILD_MARK_FILE_FIT) {
    if (mark.dwSize != 0) std::abort();
    return 0;
  }
  // A taken mark is the file itself, of a size the upload may send, with
  // its pixel block inside it.
  if (mark.dwSize != file.size() || std::memcmp(mark.abyBytes, file.data(), file.size()) != 0) std::abort();
  if (mark.dwSize != GUILD_MARK_FILE_SIZE && mark.dwSize != GUILD_MARK_FILE_SIZE_ALT) std::abort();
  if (mark.abyBytes[0] != 'B' || mark.abyBytes[1] != 'M') std::abort();
  const uint32_t pixels = LoadU32(mark.abyBytes + 10);
  if (pixels > mark.dwSize || mark.dwSize - pixels < GUILD_MARK_PIXEL_BYTES) std::abort();
  BCImage preview;
  preview.LoadFromMemory(mark.abyBytes, mark.dwSize);
  // Without a connection the upload packs the mark and sends nothing.
  UploadGuildMark("Guild");
  return 0;
}
