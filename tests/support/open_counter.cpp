/*
 * Replaces open() with one that forwards each call and, while counting is on, tallies successful
 * read-only opens by path. A mutex guards the tally; the flag is atomic, so opens outside counting
 * skip the lock.
 */
#include "support/open_counter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <strings.h>

#include <atomic>
#include <cstdarg>
#include <filesystem>
#include <mutex>

namespace {
std::atomic<bool> g_bCounting{false};
std::mutex g_lock;
std::map<std::string, int> g_opens;
}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  using OpenFn = int (*)(const char*, int, ...);
  // RTLD_NEXT finds the definition after this one; calling open by name here would recurse.
  static OpenFn s_pfnOpen = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
  mode_t mode = 0;
  // The mode argument is read only with O_CREAT, when callers must pass it.
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = mode_t(va_arg(args, int));
    va_end(args);
  }
  const int fd = s_pfnOpen(path, flags, mode);
  // O_ACCMODE isolates the access bits, so extra flags such as O_CLOEXEC do not hide a read-only
  // open.
  if (g_bCounting.load() && fd >= 0 && (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0) {
    std::error_code error;
    std::string name = std::filesystem::absolute(path, error).lexically_normal().string();
    std::lock_guard<std::mutex> hold(g_lock);
    ++g_opens[name];
  }
  return fd;
}

void StartCountingOpens() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_opens.clear();
  g_bCounting.store(true);
}

void StopCountingOpens() { g_bCounting.store(false); }

std::map<std::string, int> CountedOpens() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_opens;
}

int CountOpensEndingWith(const std::string& suffix) {
  std::lock_guard<std::mutex> hold(g_lock);
  int count = 0;
  for (const auto& [path, n] : g_opens)
    if (path.size() >= suffix.size() && strcasecmp(path.c_str() + path.size() - suffix.size(), suffix.c_str()) == 0)
      count += n;
  return count;
}
