#include "platform/file/file_system.h"

#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string LowerCopy(const std::string& s) {
  std::string r(s);
  for (char& c : r) c = AsciiLower(c);
  return r;
}

// One directory's listing: exact names and a lower-case index.
struct DirListing {
  struct timespec mtime {};
  bool valid = false;
  std::vector<std::string> names;                        // sorted
  std::unordered_map<std::string, std::string> byLower;  // first in byte order wins
};

class PathCache {
 public:
  // Finds the real name of `component` inside the directory `dir` (an
  // absolute real path). Answers an empty string when there is none.
  std::string Match(const std::string& dir, const std::string& component) {
    std::lock_guard<std::mutex> lock(m_mutex);
    DirListing& d = m_dirs[dir];
    if (!d.valid) Load(dir, d);
    std::string found = Find(d, component);
    if (!found.empty()) return found;
    // A miss may be a stale listing: reload when the directory changed.
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) return {};
    if (st.st_mtim.tv_sec != d.mtime.tv_sec || st.st_mtim.tv_nsec != d.mtime.tv_nsec) {
      Load(dir, d);
      return Find(d, component);
    }
    return {};
  }

  void Forget(const std::string& dir) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dirs.erase(dir);
  }

  // Notes a file this process has just made in `dir`. When the listing was
  // current before (the folder's time then was the listing's), the name
  // joins it and the listing takes the folder's time after; else the listing
  // is dropped. A folder receiving many new files (the error log) is then
  // not read again for every one.
  void Created(const std::string& dir, const std::string& name, const struct timespec& before,
               const struct timespec& after) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_dirs.find(dir);
    if (it == m_dirs.end()) return;
    DirListing& d = it->second;
    if (!d.valid || d.mtime.tv_sec != before.tv_sec || d.mtime.tv_nsec != before.tv_nsec) {
      m_dirs.erase(it);
      return;
    }
    auto at = std::lower_bound(d.names.begin(), d.names.end(), name);
    if (at == d.names.end() || *at != name) d.names.insert(at, name);
    auto [entry, added] = d.byLower.emplace(LowerCopy(name), name);
    if (!added && name < entry->second) entry->second = name;
    d.mtime = after;
  }

  void Flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dirs.clear();
  }

 private:
  static std::string Find(const DirListing& d, const std::string& component) {
    if (std::binary_search(d.names.begin(), d.names.end(), component)) return component;
    auto it = d.byLower.find(LowerCopy(component));
    return it == d.byLower.end() ? std::string() : it->second;
  }

  static void Load(const std::string& dir, DirListing& d) {
    d = DirListing{};
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0) {
      d.valid = true;
      return;
    }
    d.mtime = st.st_mtim;
    if (DIR* h = opendir(dir.c_str())) {
      while (dirent* e = readdir(h)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        d.names.emplace_back(e->d_name);
      }
      closedir(h);
    }
    std::sort(d.names.begin(), d.names.end());
    for (const std::string& n : d.names) d.byLower.emplace(LowerCopy(n), n);
    d.valid = true;
  }

  std::mutex m_mutex;
  std::unordered_map<std::string, DirListing> m_dirs;
};

PathCache& Cache() {
  static PathCache cache;
  return cache;
}

std::string CurrentDir() {
  char buf[4096];
  if (getcwd(buf, sizeof buf) == nullptr) return ".";
  return buf;
}

std::string ParentOf(const std::string& realPath) {
  size_t slash = realPath.find_last_of('/');
  if (slash == std::string::npos) return CurrentDir();
  if (slash == 0) return "/";
  return realPath.substr(0, slash);
}

std::string AbsoluteOf(const std::string& realPath) {
  if (!realPath.empty() && realPath[0] == '/') return realPath;
  return CurrentDir() + "/" + realPath;
}

}  // namespace

namespace {
// Resolves as PlatResolvePath; *allMatched tells whether every component
// was found in the (cached) listings. With matchNames false no listing is
// read: every component is taken as written, as resolution takes a name
// that exists as written (an exact match wins in every component).
std::string ResolveInternal(const char* gamePath, bool* allMatched, bool matchNames = true);
}  // namespace

std::string PlatResolvePath(const char* gamePath) {
  bool allMatched = false;
  return ResolveInternal(gamePath, &allMatched);
}

namespace {
std::string ResolveInternal(const char* gamePath, bool* allMatched, bool matchNames) {
  *allMatched = false;
  if (gamePath == nullptr) return {};
  std::string path(gamePath);
  std::replace(path.begin(), path.end(), '\\', '/');

  std::string dir = path.size() > 0 && path[0] == '/' ? std::string("/") : CurrentDir();
  std::string result = dir;
  size_t pos = 0;
  bool missing = false;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string comp = path.substr(pos, next - pos);
    pos = next + 1;
    if (comp.empty() || comp == ".") continue;
    std::string real = comp;
    if (matchNames && comp != ".." && !missing) {
      std::string m = Cache().Match(result, comp);
      if (m.empty())
        missing = true;  // keep the rest as written
      else
        real = m;
    }
    if (result.size() > 1 || result != "/") result += "/";
    result += real;
  }
  *allMatched = !missing;
  return result;
}
}  // namespace

void PlatFlushPathCache() { Cache().Flush(); }

namespace {
// What OpenAsWritten answers when the name must be resolved.
constexpr int kNotAsWritten = -2;

// Most names the game reads are spelled as the files are. Opened as written
// (backslashes made slashes), no folder is listed, no working folder asked
// for and no stat made: resolution answers an existing exact name itself
// (an exact match wins in every component), so the file is the one it
// names. A folder is refused as resolution refuses it. Any failure answers
// kNotAsWritten and the name takes the full way, which reports it as before.
int OpenAsWritten(const char* gamePath, int flags) {
  char written[4096];
  size_t n = 0;
  for (; gamePath[n] != 0; ++n) {
    if (n + 1 >= sizeof written) return kNotAsWritten;
    written[n] = gamePath[n] == '\\' ? '/' : gamePath[n];
  }
  written[n] = 0;
  const int fd = open(written, flags);
  if (fd < 0) return kNotAsWritten;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return INVALID_HANDLE_VALUE;
  }
  return fd;
}
}  // namespace

HANDLE PlatOpenFile(const char* gamePath, PlatOpenMode mode) {
  if (gamePath == nullptr || gamePath[0] == 0) return INVALID_HANDLE_VALUE;
  int flags = O_CLOEXEC;
  switch (mode) {
    case PlatOpenMode::ReadExisting: flags |= O_RDONLY; break;
    case PlatOpenMode::ReadWriteAlways: flags |= O_RDWR | O_CREAT; break;
    case PlatOpenMode::CreateAlwaysWrite: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
  }
  if (mode == PlatOpenMode::ReadExisting) {
    int fd = OpenAsWritten(gamePath, flags);
    if (fd != kNotAsWritten) return fd;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    bool allMatched = false;
    std::string real = ResolveInternal(gamePath, &allMatched);
    struct stat st {};
    const bool existed = stat(real.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) return INVALID_HANDLE_VALUE;
    const std::string parent = (flags & O_CREAT) ? ParentOf(AbsoluteOf(real)) : std::string();
    struct stat before {};
    const bool haveBefore = (flags & O_CREAT) && !existed && stat(parent.c_str(), &before) == 0;
    int fd = open(real.c_str(), flags, 0644);
    if (fd >= 0) {
      if (flags & O_CREAT) {
        struct stat after {};
        if (haveBefore && stat(parent.c_str(), &after) == 0)
          Cache().Created(parent, real.substr(real.find_last_of('/') + 1), before.st_mtim, after.st_mtim);
        else
          Cache().Forget(parent);
      }
      return fd;
    }
    if (errno != ENOENT) break;
    // A listing that named the file is stale (the file is gone): forget it
    // and retry once. A plain miss costs no further directory reads: the
    // lookup has already re-read every directory that changed.
    if (!allMatched) break;
    Cache().Forget(ParentOf(AbsoluteOf(real)));
  }
  return INVALID_HANDLE_VALUE;
}

int PlatReadFile(HANDLE h, void* dst, uint32_t n, uint32_t* moved) {
  if (moved) *moved = 0;
  if (h < 0) return 0;
  uint32_t total = 0;
  auto* p = static_cast<char*>(dst);
  while (total < n) {
    ssize_t r = read(int(h), p + total, n - total);
    if (r < 0) {
      if (errno == EINTR) continue;
      if (moved) *moved = total;
      return 0;
    }
    if (r == 0) break;
    total += uint32_t(r);
  }
  if (moved) *moved = total;
  return 1;
}

int PlatWriteFile(HANDLE h, const void* src, uint32_t n, uint32_t* moved) {
  if (moved) *moved = 0;
  if (h < 0) return 0;
  uint32_t total = 0;
  const auto* p = static_cast<const char*>(src);
  while (total < n) {
    ssize_t r = write(int(h), p + total, n - total);
    if (r < 0) {
      if (errno == EINTR) continue;
      if (moved) *moved = total;
      return 0;
    }
    total += uint32_t(r);
  }
  if (moved) *moved = total;
  return 1;
}

uint32_t PlatSetFilePointer(HANDLE h, int32_t distance, int origin) {
  if (h < 0) return 0xFFFFFFFFu;
  int whence = origin == FILE_BEGIN ? SEEK_SET : origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : -1;
  if (whence < 0) return 0xFFFFFFFFu;
  off_t r = lseek(int(h), off_t(distance), whence);
  if (r < 0) return 0xFFFFFFFFu;
  return uint32_t(uint64_t(r) & 0xFFFFFFFFu);
}

uint32_t PlatGetFileSize(HANDLE h) {
  if (h < 0) return 0xFFFFFFFFu;
  struct stat st {};
  if (fstat(int(h), &st) != 0) return 0xFFFFFFFFu;
  return uint32_t(uint64_t(st.st_size) & 0xFFFFFFFFu);
}

int PlatCloseHandle(HANDLE h) {
  if (h < 0) return 0;
  return close(int(h)) == 0 ? 1 : 0;
}

int PlatFlushFile(HANDLE h) {
  if (h < 0) return 0;
  while (fsync(int(h)) != 0)
    if (errno != EINTR) return 0;
  return 1;
}

int PlatPathExists(const char* gamePath) {
  if (gamePath == nullptr || gamePath[0] == 0) return 0;
  struct stat st {};
  return stat(PlatResolvePath(gamePath).c_str(), &st) == 0 ? 1 : 0;
}

int PlatIsDirectory(const char* gamePath) {
  if (gamePath == nullptr || gamePath[0] == 0) return 0;
  struct stat st {};
  return stat(PlatResolvePath(gamePath).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

int64_t PlatModifiedStamp(const char* gamePath) {
  if (gamePath == nullptr || gamePath[0] == 0) return -1;
  struct stat st {};
  if (stat(PlatResolvePath(gamePath).c_str(), &st) != 0) return -1;
  return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

namespace {
void FillIdentity(const struct stat& st, PlatFileIdentity* identity) {
  identity->uDevice = uint64_t(st.st_dev);
  identity->uNumber = uint64_t(st.st_ino);
  identity->iSize = int64_t(st.st_size);
  identity->iModified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  identity->iChanged = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}
}  // namespace

std::string PlatResolveFile(const char* gamePath, PlatFileIdentity* identity) {
  *identity = PlatFileIdentity{};
  if (gamePath == nullptr || gamePath[0] == 0) return std::string();
  struct stat st {};
  // Most names the game reads are spelled as the files are: a regular file
  // found as written (backslashes made slashes) is the one resolution
  // answers, so its path is joined as written without a folder listed.
  std::string written(gamePath);
  std::replace(written.begin(), written.end(), '\\', '/');
  if (stat(written.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    bool allMatched = false;
    FillIdentity(st, identity);
    return ResolveInternal(gamePath, &allMatched, false);
  }
  std::string real = PlatResolvePath(gamePath);
  if (stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode)) FillIdentity(st, identity);
  return real;
}

int PlatCreateDirectory(const char* gamePath) {
  if (gamePath == nullptr || gamePath[0] == 0) return 0;
  std::string real = PlatResolvePath(gamePath);
  while (real.size() > 1 && real.back() == '/') real.pop_back();
  if (mkdir(real.c_str(), 0755) == 0) {
    Cache().Forget(ParentOf(real));
    return 1;
  }
  struct stat st {};
  return errno == EEXIST && stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

int PlatDeleteFile(const char* gamePath) {
  if (gamePath == nullptr || gamePath[0] == 0) return 0;
  std::string real = PlatResolvePath(gamePath);
  if (unlink(real.c_str()) != 0) return 0;
  Cache().Forget(ParentOf(real));
  return 1;
}

int PlatReplaceFile(const char* fromGamePath, const char* toGamePath) {
  if (fromGamePath == nullptr || toGamePath == nullptr || fromGamePath[0] == 0 || toGamePath[0] == 0) return 0;
  const std::string from = PlatResolvePath(fromGamePath);
  const std::string to = PlatResolvePath(toGamePath);
  if (std::rename(from.c_str(), to.c_str()) != 0) return 0;
  Cache().Forget(ParentOf(from));
  Cache().Forget(ParentOf(to));
  // The rename is an entry of the folder: flushed, so a crash right after
  // does not bring the old name back (the file itself is the caller's).
  const int dir = open(ParentOf(AbsoluteOf(to)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    while (fsync(dir) != 0 && errno == EINTR) {
    }
    close(dir);
  }
  return 1;
}

namespace {
bool WildMatch(const char* pat, const char* s) {
  for (;;) {
    if (*pat == 0) return *s == 0;
    if (*pat == '*') {
      while (*pat == '*') ++pat;
      if (*pat == 0) return true;
      for (; *s; ++s)
        if (WildMatch(pat, s)) return true;
      return false;
    }
    if (*s == 0) return false;
    if (*pat != '?' && AsciiLower(*pat) != AsciiLower(*s)) return false;
    ++pat;
    ++s;
  }
}
}  // namespace

std::vector<std::string> PlatListDirectory(const char* gamePath, const char* pattern) {
  std::vector<std::string> out;
  std::string real = PlatResolvePath(gamePath && gamePath[0] ? gamePath : ".");
  if (DIR* h = opendir(real.c_str())) {
    while (dirent* e = readdir(h)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      // As on Windows, "*.*" names every entry, with or without a dot.
      const char* pat = pattern ? pattern : "*";
      if (std::strcmp(pat, "*.*") == 0) pat = "*";
      if (WildMatch(pat, e->d_name)) out.emplace_back(e->d_name);
    }
    closedir(h);
  }
  std::sort(out.begin(), out.end());
  return out;
}
