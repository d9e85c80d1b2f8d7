/*
 * Builds file names, opens files through the platform layer and moves bytes in exact counts. The
 * open calls meet in OpenWith, which joins the name in a per-thread buffer, checks that the path
 * stays in the program folder and only then opens it. Reads and writes go through ReadExact and
 * WriteExact, so a partial transfer counts as a failure. The whole-file loaders and the token
 * reader are built on these calls.
 */
#include "core/files/file_access.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/files/error_log.h"

namespace {
// Each thread gets its own name buffer: the loader thread opens files while
// the main thread does.
thread_local char t_szFileName[MAX_FILE_NAME_LEN];

// A short read fails but leaves the bytes it got in dst: with 3 bytes left in the file, a 4-byte
// read answers 0.
int ReadExact(HANDLE h, void* dst, uint32_t n) {
  uint32_t moved = 0;
  return PlatReadFile(h, dst, n, &moved) && moved == n ? 1 : 0;
}

int WriteExact(HANDLE h, const void* src, uint32_t n) {
  uint32_t moved = 0;
  return PlatWriteFile(h, src, n, &moved) && moved == n ? 1 : 0;
}

HANDLE OpenWith(const char* name, const char* extension, PlatOpenMode mode) {
  const char* path = MakeFileName(name, extension);
  if (path == nullptr) return INVALID_HANDLE_VALUE;
  if (!IsPathInsideProgramFolder(path)) {
    // Logging opens a file too and reuses the name buffer: keep a copy.
    char refused[MAX_FILE_NAME_LEN];
    std::memcpy(refused, path, std::strlen(path) + 1);
    WriteErrorLog("FileOpen Refused Path[%s]", refused);
    return INVALID_HANDLE_VALUE;
  }
  return PlatOpenFile(path, mode);
}
}  // namespace

int IsPathInsideProgramFolder(const char* path) {
  if (path == nullptr) return 0;
  // Absolute: a leading separator, or a drive or device name.
  if (path[0] == '\\' || path[0] == '/' || std::strchr(path, ':') != nullptr) return 0;
  // Counts the folders below the start: "a\..\b" goes 1, 0, 1 and passes, while "a\..\..\b"
  // reaches -1 and is refused at once, whatever follows. Empty parts and "." change nothing.
  int depth = 0;
  const char* part = path;
  for (const char* p = path;; ++p) {
    if (*p != '\\' && *p != '/' && *p != 0) continue;
    size_t n = size_t(p - part);
    if (n == 2 && part[0] == '.' && part[1] == '.') {
      if (--depth < 0) return 0;
    } else if (n > 0 && !(n == 1 && part[0] == '.')) {
      ++depth;
    }
    // Tested after the part is counted, so a final ".." with no separator behind it is judged too.
    if (*p == 0) return 1;
    part = p + 1;
  }
}

const char* MakeFileName(const char* name, const char* extension) {
  if (name == nullptr) name = "";
  size_t nameLen = std::strlen(name);
  size_t extLen = extension ? std::strlen(extension) : 0;
  bool dot = extLen > 0 && extension[0] != '.';
  // One byte is kept for the terminator: 251 characters plus ".RES" make 255 and fit, 252 do not.
  if (nameLen + (dot ? 1 : 0) + extLen > MAX_FILE_NAME_LEN - 1) return nullptr;
  std::memcpy(t_szFileName, name, nameLen);
  size_t pos = nameLen;
  if (dot) t_szFileName[pos++] = '.';
  if (extLen) std::memcpy(t_szFileName + pos, extension, extLen);
  t_szFileName[pos + extLen] = 0;
  return t_szFileName;
}

void StripFileExtension(char* path) {
  if (path == nullptr) return;
  // The search runs back from the end, and a backslash met before a dot means there is no
  // extension, so ".\res\script" stays whole.
  for (size_t i = std::strlen(path); i > 0; --i) {
    char c = path[i - 1];
    if (c == '\\') return;
    if (c == '.') {
      path[i - 1] = 0;
      return;
    }
  }
}

void GetFileExtension(const char* path, char* out) {
  if (out == nullptr) return;
  out[0] = 0;
  if (path == nullptr) return;
  for (size_t i = std::strlen(path); i > 0; --i) {
    char c = path[i - 1];
    if (c == '\\') return;
    if (c == '.') {
      // path + i is the character behind the dot. strncpy fills the rest of the 255 bytes with
      // zeros, so out needs its full size even for a short extension.
      std::strncpy(out, path + i, MAX_FILE_NAME_LEN - 1);
      out[MAX_FILE_NAME_LEN - 1] = 0;
      return;
    }
  }
}

void StripFilePath(char* path) {
  if (path == nullptr) return;
  const char* slash = std::strrchr(path, '\\');
  if (slash == nullptr) return;
  std::memmove(path, slash + 1, std::strlen(slash + 1) + 1);
}

int FileExists(const char* name, const char* extension) {
  // Existence here means that the file can be opened for reading; a path that OpenWith refuses
  // counts as missing.
  HANDLE h = OpenWith(name, extension, PlatOpenMode::ReadExisting);
  if (h == INVALID_HANDLE_VALUE) return 0;
  PlatCloseHandle(h);
  return 1;
}

HANDLE FileOpenRead(const char* name, const char* extension) {
  return OpenWith(name, extension, PlatOpenMode::ReadExisting);
}

HANDLE FileOpenReadWrite(const char* name, const char* extension) {
  return OpenWith(name, extension, PlatOpenMode::ReadWriteAlways);
}

HANDLE FileCreateWrite(const char* name, const char* extension) {
  return OpenWith(name, extension, PlatOpenMode::CreateAlwaysWrite);
}

int FileClose(HANDLE h) { return PlatCloseHandle(h); }

int FileReadByte(HANDLE h, uint8_t* dst) { return ReadExact(h, dst, 1); }
int FileReadByte(HANDLE h, char* dst) { return ReadExact(h, dst, 1); }
// The multi-byte readers and writers move the variable's memory as it is, so the values are in the
// host's byte order.
int FileReadShort(HANDLE h, int16_t* dst) { return ReadExact(h, dst, 2); }
int FileReadShort(HANDLE h, uint16_t* dst) { return ReadExact(h, dst, 2); }
int FileReadInt(HANDLE h, int32_t* dst) { return ReadExact(h, dst, 4); }
int FileReadUInt(HANDLE h, uint32_t* dst) { return ReadExact(h, dst, 4); }
int FileReadLong(HANDLE h, int32_t* dst) { return ReadExact(h, dst, 4); }
int FileReadBytes(HANDLE h, void* dst, uint32_t n) { return ReadExact(h, dst, n); }

int FileWriteByte(HANDLE h, const uint8_t* src) { return WriteExact(h, src, 1); }
int FileWriteShort(HANDLE h, const int16_t* src) { return WriteExact(h, src, 2); }
int FileWriteInt(HANDLE h, const int32_t* src) { return WriteExact(h, src, 4); }
int FileWriteUInt(HANDLE h, const uint32_t* src) { return WriteExact(h, src, 4); }
int FileWriteBytes(HANDLE h, const void* src, uint32_t n) { return WriteExact(h, src, n); }
int FileWriteString(HANDLE h, const char* text) {
  if (text == nullptr) return 0;
  return WriteExact(h, text, uint32_t(std::strlen(text)));
}

uint32_t FileSeek(HANDLE h, int32_t distance, int origin) { return PlatSetFilePointer(h, distance, origin); }
uint32_t FileGetSize(HANDLE h) { return PlatGetFileSize(h); }

uint8_t* LoadWholeFile(const char* name, uint32_t* outSize) {
  if (outSize) *outSize = 0;
  HANDLE h = FileOpenRead(name, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  uint32_t size = FileGetSize(h);
  if (size == 0xFFFFFFFFu) {
    FileClose(h);
    return nullptr;
  }
  // An empty file still gets one byte, so that a null answer means failure and nothing else.
  uint8_t* buf = new (std::nothrow) uint8_t[size ? size : 1];
  if (buf == nullptr || !FileReadBytes(h, buf, size)) {
    delete[] buf;
    FileClose(h);
    return nullptr;
  }
  FileClose(h);
  if (outSize) *outSize = size;
  return buf;
}

const uint8_t* LoadWholeFileInto(const char* name, BCFileBuffer* buffer, uint32_t* outSize) {
  if (outSize) *outSize = 0;
  if (buffer == nullptr) return nullptr;
  HANDLE h = FileOpenRead(name, nullptr);
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  const uint32_t size = FileGetSize(h);
  if (size == 0xFFFFFFFFu) {
    FileClose(h);
    return nullptr;
  }
  // Growing from a capacity of 100 for a file of 120 bytes gives 200. Above 0x7FFFFFFF doubling
  // would overflow 32 bits, so the exact size is taken.
  if (size > buffer->uiCapacity || !buffer->pBytes) {
    // Doubled at least: a run of growing files is not copied anew for
    // each, and what a file does not fill is never touched.
    const uint32_t capacity =
        std::max<uint32_t>({size, 1u, buffer->uiCapacity > 0x7FFFFFFFu ? size : buffer->uiCapacity * 2});
    buffer->pBytes.reset(new (std::nothrow) uint8_t[capacity]);
    // A failed allocation sets the capacity back to 0, which keeps it in step with the null
    // pointer and lets the next call try again.
    buffer->uiCapacity = buffer->pBytes ? capacity : 0;
  }
  if (!buffer->pBytes || !FileReadBytes(h, buffer->pBytes.get(), size)) {
    FileClose(h);
    return nullptr;
  }
  FileClose(h);
  if (outSize) *outSize = size;
  return buffer->pBytes.get();
}

namespace {
bool IsTokenSeparator(char c) { return c == 0 || c == '\t' || c == '\r' || c == '\n' || c == ' '; }
}  // namespace

int FileReadToken(HANDLE h, char* buffer, int max) {
  if (buffer == nullptr) return 0;
  buffer[0] = 0;
  if (max < 1) max = 1;
  char c = 0;
  for (;;) {
    if (!FileReadByte(h, &c)) return 0;
    if (!IsTokenSeparator(c)) break;
  }
  int len = 0;
  buffer[len++] = c;
  // The separator that ends a token is consumed with it. A token longer than max is split: with
  // max 4, "abcdef" gives "abcd" and the next call "ef". The end of the file also ends a token
  // once it has a character.
  while (len < max) {
    if (!FileReadByte(h, &c) || IsTokenSeparator(c)) break;
    buffer[len++] = c;
  }
  buffer[len] = 0;
  return len;
}
