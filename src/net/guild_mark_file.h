// The guild mark picture ".\MARK.BMP": a 16 x 16 uncompressed bitmap of 24
// bits per pixel whose file is 822 or 824 bytes long. The registration
// line, the registration window's preview and the upload all read the file
// through this one test, so a picture that one refuses never reaches
// another.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t GUILD_MARK_FILE_SIZE = 822;      // 54 bytes of headers, 16 rows of 48
inline constexpr uint32_t GUILD_MARK_FILE_SIZE_ALT = 824;  // two bytes more
inline constexpr uint32_t GUILD_MARK_PIXEL_BYTES = 16 * 48;

enum GuildMarkFileState : int32_t {
  GUILD_MARK_FILE_FIT = 0,
  GUILD_MARK_FILE_MISSING = 1,     // no such file
  GUILD_MARK_FILE_UNREADABLE = 2,  // there, but it cannot be opened or read
  GUILD_MARK_FILE_UNFIT = 3,       // a size, header or picture the mark refuses
};

struct GuildMarkFile {
  uint32_t dwSize = 0;
  uint8_t abyBytes[GUILD_MARK_FILE_SIZE_ALT] = {};
};

// 1 when the bytes are a mark: the size, the file header (signature "BM"),
// the information header (16 x 16, one plane, 24 bits, no compression) and
// a pixel block that lies inside the file.
int IsGuildMarkPicture(const uint8_t* bytes, size_t size);
// Reads and tests the file; out holds its bytes when it is fit.
GuildMarkFileState ReadGuildMarkFile(const char* path, GuildMarkFile* out);
