// Which test suites start a thread: the ThreadSanitizer run takes its tests
// from this list, so a new test that starts the connection worker, the
// loader or a sound thread is checked there without anyone naming it.
//
// Every thread the process starts goes through pthread_create (std::thread,
// SDL's threads and the audio drivers' alike); this definition counts it and
// starts it with the C library's. With ORUN_THREAD_CENSUS naming a file, a
// listener appends the name of every suite during which a thread started
// (its set-up and tear-down included) to that file, one line each. Each
// test runs in a process of its own, so many processes append side by side;
// a line is written by one call and lands whole.
//
// Linked into the test binaries of the plain build only: the sanitizers
// intercept pthread_create themselves.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

std::atomic<unsigned> g_threadsStarted{0};

using PthreadCreateFn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

PthreadCreateFn RealPthreadCreate() {
  static const PthreadCreateFn real = reinterpret_cast<PthreadCreateFn>(dlsym(RTLD_NEXT, "pthread_create"));
  return real;
}

class ThreadCensus : public testing::EmptyTestEventListener {
 public:
  explicit ThreadCensus(std::string path) : m_path(std::move(path)) {}

  void OnTestSuiteStart(const testing::TestSuite& /*suite*/) override { m_startedBefore = g_threadsStarted.load(); }

  void OnTestSuiteEnd(const testing::TestSuite& suite) override {
    if (g_threadsStarted.load() == m_startedBefore) return;
    const std::string line = std::string(suite.name()) + "\n";
    const int fd = open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      // A short write leaves a broken line; the reader skips names it does
      // not know, and the suite is then missed: say so.
      fprintf(stderr, "thread census: could not write to %s\n", m_path.c_str());
    }
    close(fd);
  }

 private:
  std::string m_path;
  unsigned m_startedBefore = 0;
};

[[maybe_unused]] const bool g_censusRegistered = [] {
  const char* path = std::getenv("ORUN_THREAD_CENSUS");
  if (path != nullptr && path[0] != '\0') {
    testing::UnitTest::GetInstance()->listeners().Append(new ThreadCensus(path));
  }
  return true;
}();

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) noexcept {
  const PthreadCreateFn real = RealPthreadCreate();
  if (real == nullptr) return EAGAIN;
  g_threadsStarted.fetch_add(1);
  return real(thread, attr, start, arg);
}
