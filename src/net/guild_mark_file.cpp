#include "net/guild_mark_file.h"

#include "core/files/file_access.h"
#include "platform/file/file_system.h"
#include "platform/system/little_endian.h"

namespace {
constexpr uint16_t kBitmapSignature = 0x4D42;  // "BM"
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderMin = 40;
constexpr uint32_t kHeadersSize = kFileHeaderSize + kInfoHeaderMin;
}  // namespace

int IsGuildMarkPicture(const uint8_t* bytes, size_t size) {
  if (!bytes || (size != GUILD_MARK_FILE_SIZE && size != GUILD_MARK_FILE_SIZE_ALT)) return 0;
  if (LoadU16(bytes) != kBitmapSignature) return 0;
  const uint32_t dataOffset = LoadU32(bytes + 10);
  const uint32_t infoSize = LoadU32(bytes + 14);
  const int32_t width = int32_t(LoadU32(bytes + 18));
  const int32_t height = int32_t(LoadU32(bytes + 22));
  const uint16_t planes = LoadU16(bytes + 26);
  const uint16_t bits = LoadU16(bytes + 28);
  const uint32_t compression = LoadU32(bytes + 30);
  if (width != 16 || height != 16 || planes != 1 || bits != 24 || compression != 0) return 0;
  // The headers and the pixel block must lie inside the file before any
  // reader takes the picture from it.
  if (infoSize < kInfoHeaderMin || infoSize > size - kFileHeaderSize) return 0;
  if (dataOffset < kFileHeaderSize + infoSize || dataOffset < kHeadersSize) return 0;
  if (dataOffset > size || size - dataOffset < GUILD_MARK_PIXEL_BYTES) return 0;
  return 1;
}

GuildMarkFileState ReadGuildMarkFile(const char* path, GuildMarkFile* out) {
  if (!path || !PlatPathExists(path)) return GUILD_MARK_FILE_MISSING;
  // Existence is asked apart from the opening, so a file that is there but
  // cannot be read (no permission, a folder of that name) says so.
  HANDLE file = PlatIsDirectory(path) ? INVALID_HANDLE_VALUE : FileOpenRead(path, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GUILD_MARK_FILE_UNREADABLE;
  const uint32_t size = FileGetSize(file);
  GuildMarkFile local;
  GuildMarkFile& mark = out ? *out : local;
  mark.dwSize = 0;
  if (size != GUILD_MARK_FILE_SIZE && size != GUILD_MARK_FILE_SIZE_ALT) {
    FileClose(file);
    return GUILD_MARK_FILE_UNFIT;
  }
  const int read = FileReadBytes(file, mark.abyBytes, size);
  FileClose(file);
  if (!read) return GUILD_MARK_FILE_UNREADABLE;
  if (!IsGuildMarkPicture(mark.abyBytes, size)) return GUILD_MARK_FILE_UNFIT;
  mark.dwSize = size;
  return GUILD_MARK_FILE_FIT;
}
