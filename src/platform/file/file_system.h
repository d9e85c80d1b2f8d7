// File access for the game on a POSIX file system.
//
// The game names its files the Windows way: relative to the program folder,
// with backslashes, in whatever letter case its tables happen to use
// (".\RES\Unit", "res\textlist.RES"). This layer turns such a name into the
// real path, matching every component without regard to case, and offers a
// small handle API with the semantics the game's file wrappers expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using HANDLE = intptr_t;
inline constexpr HANDLE INVALID_HANDLE_VALUE = -1;

// Seek origins, numbered as the game's callers pass them.
enum : int { FILE_BEGIN = 0, FILE_CURRENT = 1, FILE_END = 2 };

enum class PlatOpenMode {
  ReadExisting,       // read, the file must exist
  ReadWriteAlways,    // read and write, created when missing
  CreateAlwaysWrite,  // write, created or truncated
};

// Resolves a game path to a real one. Backslashes become slashes and each
// existing component is matched without regard to case (an exact match wins;
// among several case variants the first in byte order is taken). Components
// that do not exist are kept as written, so the result can name a file to
// create. Directory listings are cached and refreshed when a directory
// changes.
std::string PlatResolvePath(const char* gamePath);

// Forgets every cached directory listing.
void PlatFlushPathCache();

HANDLE PlatOpenFile(const char* gamePath, PlatOpenMode mode);
// Reads or writes up to n bytes; *moved receives the count. Answers 1 when
// the system call succeeded (a short count at end of file is a success here;
// the callers decide what a short count means), else 0.
int PlatReadFile(HANDLE h, void* dst, uint32_t n, uint32_t* moved);
int PlatWriteFile(HANDLE h, const void* src, uint32_t n, uint32_t* moved);
// Answers the new position's low 32 bits, or 0xFFFFFFFF on failure.
uint32_t PlatSetFilePointer(HANDLE h, int32_t distance, int origin);
// Answers the size's low 32 bits (0xFFFFFFFF on failure).
uint32_t PlatGetFileSize(HANDLE h);
// Answers non-zero on success.
int PlatCloseHandle(HANDLE h);
// Puts what was written to the handle on the disk (fsync). Answers 1 on
// success, 0 on failure or an invalid handle.
int PlatFlushFile(HANDLE h);

// 1 when the path names an existing regular file or directory.
int PlatPathExists(const char* gamePath);
int PlatIsDirectory(const char* gamePath);
// The last-modified time of a path in nanoseconds (a directory's changes
// when an entry is made or removed), or -1 when there is no such path.
int64_t PlatModifiedStamp(const char* gamePath);
// What tells one version of a file from another: its device and file
// number, size, and last modification and change times (nanoseconds).
// A rewrite or a replacement changes at least one of them.
struct PlatFileIdentity {
  uint64_t uDevice = 0, uNumber = 0;
  int64_t iSize = -1, iModified = 0, iChanged = 0;
  bool operator==(const PlatFileIdentity&) const = default;
};
// The real path of a game path, and the identity of the regular file it
// names in *identity (iSize -1 when there is none).
std::string PlatResolveFile(const char* gamePath, PlatFileIdentity* identity);
// Creates one directory (its parent must exist). Answers 1 when it was
// created or already exists as a directory.
int PlatCreateDirectory(const char* gamePath);
// Removes a file. Answers 1 on success.
int PlatDeleteFile(const char* gamePath);
// Puts the file from in the place of the file to, in one step: a reader
// sees the old file or the new one whole, never a part. Both must lie in
// one file system (a file beside the target). The folder is flushed after
// the rename so the new name survives a crash. Answers 1 on success; on
// failure both files stay as they were.
int PlatReplaceFile(const char* fromGamePath, const char* toGamePath);
// Names of the entries of a directory whose names match a Windows-style
// wildcard pattern ('*' and '?', compared without regard to case), sorted.
std::vector<std::string> PlatListDirectory(const char* gamePath, const char* pattern = "*");
