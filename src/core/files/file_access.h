// The thin file layer every loader uses: a name builder, open calls that
// answer a handle (INVALID_HANDLE_VALUE when there is no file), exact-count
// reads and writes that answer 1 only when every byte moved, seek and size.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/file/file_system.h"

inline constexpr int MAX_FILE_NAME_LEN = 256;

// Joins name and extension ("a" + "RES" or ".RES" -> "a.RES") into a
// per-thread 256-byte buffer, valid until the thread's next call. A null or
// empty extension gives the name unchanged. Answers null when the result
// would not fit in 255 characters (the callers then fail their open).
const char* MakeFileName(const char* name, const char* extension);
// 1 when a game path stays inside the program folder: not absolute (no
// leading separator, drive or device name) and no ".." climbing above its
// start. The open calls below refuse any other path with a line.
int IsPathInsideProgramFolder(const char* path);

// Cuts the extension of the last path component in place ("x.tar.gz" ->
// "x.tar"; "res\a.b\c" stays).
void StripFileExtension(char* path);
// Copies the extension of the last path component (without the dot) into
// out, which holds at least MAX_FILE_NAME_LEN bytes; empty when there is none.
void GetFileExtension(const char* path, char* out);
// Moves the text behind the last backslash to the front, in place.
void StripFilePath(char* path);

int FileExists(const char* name, const char* extension);
HANDLE FileOpenRead(const char* name, const char* extension);
HANDLE FileOpenReadWrite(const char* name, const char* extension);
HANDLE FileCreateWrite(const char* name, const char* extension);
int FileClose(HANDLE h);

int FileReadByte(HANDLE h, uint8_t* dst);
int FileReadByte(HANDLE h, char* dst);
int FileReadShort(HANDLE h, int16_t* dst);
int FileReadShort(HANDLE h, uint16_t* dst);
int FileReadInt(HANDLE h, int32_t* dst);
int FileReadUInt(HANDLE h, uint32_t* dst);
int FileReadLong(HANDLE h, int32_t* dst);
int FileReadBytes(HANDLE h, void* dst, uint32_t n);

int FileWriteByte(HANDLE h, const uint8_t* src);
int FileWriteShort(HANDLE h, const int16_t* src);
int FileWriteInt(HANDLE h, const int32_t* src);
int FileWriteUInt(HANDLE h, const uint32_t* src);
int FileWriteBytes(HANDLE h, const void* src, uint32_t n);
// Writes the text without its terminator.
int FileWriteString(HANDLE h, const char* text);

// Answers the new position's low 32 bits, or 0xFFFFFFFF on failure.
uint32_t FileSeek(HANDLE h, int32_t distance, int origin);
uint32_t FileGetSize(HANDLE h);

// A new[]-allocated buffer with the whole file (caller frees with delete[]),
// or null.
uint8_t* LoadWholeFile(const char* name, uint32_t* outSize);

// Memory for whole files read one after another: it grows to the largest
// file read and is kept for the next, so a run of files (the pictures of
// start-up) reuses pages already made instead of taking fresh ones each.
struct BCFileBuffer {
  std::unique_ptr<uint8_t[]> pBytes;
  uint32_t uiCapacity = 0;
};
// Reads the whole file into buffer; answers its bytes (valid until the
// buffer's next read) or null, with *outSize 0.
const uint8_t* LoadWholeFileInto(const char* name, BCFileBuffer* buffer, uint32_t* outSize);

// Reads the next token separated by NUL, tab, CR, LF or space into buffer
// (max + 1 bytes). Answers its length, 0 when the file ends first.
int FileReadToken(HANDLE h, char* buffer, int max);
