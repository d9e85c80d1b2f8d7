/*
 * Turns a fatal signal into a text dump and then lets the process die of it. Installation does in
 * advance what is unfit for a signal handler: it fixes the name and path, loads the unwinder and
 * registers the alternate stack. The handler then formats into small stack buffers and writes
 * straight to a file descriptor.
 */
#include "app/crash_dump.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

PreDumpHookFn g_pfnPreDumpHook = nullptr;

namespace {
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;

char g_szDumpName[CRASH_DUMP_NAME_LEN] = "Application";
// The eight extra bytes cover "./", ".dmp" and the terminator: a 255-byte name needs 262 of the
// 264.
char g_szDumpPath[CRASH_DUMP_NAME_LEN + 8] = "./Application.dmp";
// The handler runs on its own stack so that a stack overflow still dumps.
alignas(16) char g_altStack[64 * 1024];

// Formatting without the C library's formatted output, which is not safe
// in a signal handler.
void WriteText(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    // write may take only part of the text, so the loop carries on from where it stopped; an error
    // or a zero count ends it quietly.
    ssize_t n = write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= size_t(n);
  }
}

void WriteDecimal(int fd, long value) {
  char buf[24];
  char* p = buf + sizeof(buf);
  *--p = 0;
  bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the most negative long defined, where a signed negation
  // would overflow.
  unsigned long v = negative ? 0ul - (unsigned long)value : (unsigned long)value;
  // Digits fill the buffer from its end backwards; testing last lets 0 still print one digit.
  do {
    *--p = char('0' + v % 10);
    v /= 10;
  } while (v);
  if (negative) *--p = '-';
  WriteText(fd, p);
}

void WriteHex(int fd, uintptr_t value) {
  char buf[2 + 2 * sizeof(uintptr_t) + 1];
  buf[0] = '0';
  buf[1] = 'x';
  // The highest four bits come first: with 8-byte pointers the shift runs from 60 down to 0,
  // giving 16 digits with leading zeros.
  for (size_t i = 0; i < 2 * sizeof(uintptr_t); ++i)
    buf[2 + i] = "0123456789abcdef"[(value >> (4 * (2 * sizeof(uintptr_t) - 1 - i))) & 0xF];
  buf[sizeof(buf) - 1] = 0;
  WriteText(fd, buf);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

void CrashSignalHandler(int sig, siginfo_t* info, void*) {
  WriteCrashDump(sig, info);
  // The handler was reset to the default action on entry: the signal now
  // ends the process as it would have without a handler.
  raise(sig);
}
}  // namespace

void InstallCrashDumpHandler(const char* name) {
  const char* source = name ? name : "Application";
  size_t length = std::strlen(source);
  if (length >= CRASH_DUMP_NAME_LEN) length = CRASH_DUMP_NAME_LEN - 1;
  std::memcpy(g_szDumpName, source, length);
  g_szDumpName[length] = 0;
  std::memcpy(g_szDumpPath, "./", 2);
  std::memcpy(g_szDumpPath + 2, g_szDumpName, length);
  std::memcpy(g_szDumpPath + 2 + length, ".dmp", 5);
  g_pfnPreDumpHook = nullptr;

  // The first backtrace loads the unwinder; do that now rather than inside
  // the handler.
  void* warmUp[1];
  backtrace(warmUp, 1);

  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof(g_altStack);
  sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = CrashSignalHandler;
  // SA_ONSTACK selects the alternate stack registered above. SA_RESETHAND restores the default
  // action on entry, so a repeat of the same signal cannot run the handler again.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals) sigaction(sig, &action, nullptr);
}

const char* GetCrashDumpPath() { return g_szDumpPath; }

int WriteCrashDump(int signalNumber, const void* info) {
  // On a crash this runs inside the signal handler, so a hook must keep to signal-safe calls.
  if (g_pfnPreDumpHook) g_pfnPreDumpHook();
  int fd = open(g_szDumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  WriteText(fd, "crash dump of ");
  WriteText(fd, g_szDumpName);
  WriteText(fd, "\nsignal ");
  WriteDecimal(fd, signalNumber);
  WriteText(fd, " (");
  WriteText(fd, SignalName(signalNumber));
  WriteText(fd, ")\n");
  if (info) {
    const auto* si = static_cast<const siginfo_t*>(info);
    WriteText(fd, "code ");
    WriteDecimal(fd, si->si_code);
    WriteText(fd, "\naddress ");
    WriteHex(fd, reinterpret_cast<uintptr_t>(si->si_addr));
    WriteText(fd, "\n");
  }
  WriteText(fd, "backtrace:\n");
  void* frames[kMaxFrames];
  int count = backtrace(frames, kMaxFrames);
  backtrace_symbols_fd(frames, count, fd);
  int ok = close(fd) == 0;
  return ok ? 1 : 0;
}
