// Shared by the fuzz targets: a private working folder (the client's
// program folder) emptied now and then, input split into framed parts, and
// the seeds each target writes with the tests' fixture writers when
// ORUN_FUZZ_SEEDS names a folder.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/files/error_log.h"
#include "platform/file/file_system.h"

namespace fuzz {

// The error log's messages are formatted as ever but kept from the folder:
// a file made, written and closed per message (with the folder listed
// again after each) cost more than most inputs themselves. With
// ORUN_FUZZ_ERROR_LOG naming a file (a full path: the target works in a
// folder of its own), each message is added to it as a line
// instead: inputs run together in one process must log what each logs when
// run alone, which shows that the targets' resets between inputs are whole.
inline std::FILE*& ErrorLogCopy() {
  static std::FILE* file = nullptr;
  return file;
}
inline void QuietErrorLog() {
  const char* copy = std::getenv("ORUN_FUZZ_ERROR_LOG");
  if (copy != nullptr && copy[0] != 0 && ErrorLogCopy() == nullptr) ErrorLogCopy() = std::fopen(copy, "a");
  if (ErrorLogCopy() == nullptr) {
    SetErrorLogSink([](const char*) {});
    return;
  }
  SetErrorLogSink([](const char* message) {
    std::fputs(message, ErrorLogCopy());
    std::fputc('\n', ErrorLogCopy());
    std::fflush(ErrorLogCopy());
  });
}

inline std::filesystem::path& WorkDir() {
  static std::filesystem::path dir;
  return dir;
}

// Empties the working folder (error logs and written files pile up).
inline void ResetWorkDir() {
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(WorkDir(), ec)) std::filesystem::remove_all(entry.path(), ec);
  PlatFlushPathCache();
}

// Makes a fresh folder, works in it and removes it at exit; the client's
// traces on standard output are dropped. The folder is in memory where the
// system has /dev/shm: every input writes files, and on a disk each file
// replaced in place is flushed on close, which held targets to a few dozen
// inputs a second.
inline void EnterWorkDir() {
  char shm[] = "/dev/shm/orun-fuzz-XXXXXX";
  char tmp[] = "/tmp/orun-fuzz-XXXXXX";
  char* pattern = mkdtemp(shm);
  if (pattern == nullptr) pattern = mkdtemp(tmp);
  if (pattern == nullptr) std::abort();
  WorkDir() = pattern;
  if (chdir(pattern) != 0) std::abort();
  QuietErrorLog();
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(WorkDir(), ec);
  });
}

// Empties the working folder before every input. Each input then starts
// from the same files: the error logs do not pile up, and the caches the folder fills hold as
// much after an input as before it, so libFuzzer's leak check, which runs
// whenever an input allocates more than it frees, stays quiet. The folder
// is in memory, so this costs little.
inline void ResetNowAndThen() { ResetWorkDir(); }

// Writes bytes to a path below the working folder (slash separated),
// making its folders.
inline void WriteFile(const std::string& relPath, const void* data, size_t size) {
  std::filesystem::path path = WorkDir() / relPath;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), std::streamsize(size));
  out.close();
  PlatFlushPathCache();
}
inline void WriteFile(const std::string& relPath, const std::string& bytes) {
  WriteFile(relPath, bytes.data(), bytes.size());
}

// Writes a file that stays in the working folder from one input to the
// next, for a target that writes the same few names every input and whose
// readers never write them: the bytes are written only when they differ
// from the last ones written there (a mutated input mostly changes one of
// several files), and the path cache is flushed only for a new name (a
// rewrite keeps the folder's listing as it was).
inline void WriteKeptFile(const std::filesystem::path& path, const std::string& bytes) {
  static std::unordered_map<std::string, std::string> kept;
  auto it = kept.find(path.native());
  if (it != kept.end() && it->second == bytes) return;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += size_t(n);
  }
  close(fd);
  if (it != kept.end()) {
    it->second = bytes;
    return;
  }
  kept.emplace(path.native(), bytes);
  PlatFlushPathCache();
}

inline std::string ReadRealFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Input as framed parts: a u32 little-endian length and that many bytes
// (cut at the end of the input); Part answers empty once nothing is left.
class Parts {
 public:
  Parts(const uint8_t* data, size_t size) : m_p(data), m_size(size) {}
  bool More() const { return m_pos < m_size; }
  uint8_t U8() { return m_pos < m_size ? m_p[m_pos++] : 0; }
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(U8()) << (8 * i);
    return v;
  }
  std::string Part() {
    size_t n = U32();
    if (n > m_size - m_pos) n = m_size - m_pos;
    std::string s(reinterpret_cast<const char*>(m_p + m_pos), n);
    m_pos += n;
    return s;
  }
  std::string Rest() {
    std::string s(reinterpret_cast<const char*>(m_p + m_pos), m_size - m_pos);
    m_pos = m_size;
    return s;
  }

 private:
  const uint8_t* m_p;
  size_t m_size;
  size_t m_pos = 0;
};

// The framing Parts reads, for seeds.
inline std::string Framed(const std::string& part) {
  uint32_t n = uint32_t(part.size());
  std::string s{char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
  return s + part;
}

// With ORUN_FUZZ_SEEDS set: writes the seeds there (one file each) and ends
// the process; otherwise does nothing.
template <class MakeSeeds>
void WriteSeedsIfAsked(MakeSeeds make) {
  const char* dir = std::getenv("ORUN_FUZZ_SEEDS");
  if (dir == nullptr || dir[0] == 0) return;
  std::vector<std::string> seeds = make();
  std::filesystem::create_directories(dir);
  for (size_t i = 0; i < seeds.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "seed%03zu", i);
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
        .write(seeds[i].data(), std::streamsize(seeds[i].size()));
  }
  std::fprintf(stderr, "%zu seeds written to %s\n", seeds.size(), dir);
  std::exit(0);
}

}  // namespace fuzz
