/*
 * Prints trace lines to the process's standard output and passes Ctrl+C to registered handlers.
 * The attached flag and the handler list are shared by all console objects, while each object
 * keeps its own open flag and descriptors. Close gives up the attachment but leaves the
 * descriptors open and the handlers registered.
 */
#include "devtools/debug_console.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "platform/window/message_box.h"

BCDebugConsole g_bcDebugConsole;

namespace {
constexpr int kMaxCtrlHandlers = 8;
constexpr uint32_t kCtrlCEvent = 0;

// The console is process-wide, as the terminal is.
int g_bConsoleAttached = 0;
ConsoleCtrlHandlerFn g_ctrlHandlers[kMaxCtrlHandlers] = {};
int g_iCtrlHandlerCount = 0;

bool IsValidDescriptor(int fd) { return fcntl(fd, F_GETFD) != -1; }

void OnInterrupt(int sig) {
  // The newest handler is asked first and a non-zero answer ends the search. When none handles it,
  // the default action is restored and the signal raised again, so the process ends as it would
  // without handlers.
  for (int i = g_iCtrlHandlerCount - 1; i >= 0; --i)
    if (g_ctrlHandlers[i](kCtrlCEvent)) return;
  signal(sig, SIG_DFL);
  raise(sig);
}
}  // namespace

BCDebugConsole::BCDebugConsole() : m_hOutput(0), m_hInput(0), m_bOpen(0) {}

int BCDebugConsole::Open(int inputMode) {
  if (g_bConsoleAttached) {
    PlatMessageBox("Error", "AllocConsole Error!!!");
    m_bOpen = 0;
    return 0;
  }
  g_bConsoleAttached = 1;
  m_hOutput = STDOUT_FILENO;
  m_bOpen = 1;
  if (!IsValidDescriptor(STDOUT_FILENO)) return 0;
  m_hInput = STDIN_FILENO;
  if (!IsValidDescriptor(STDIN_FILENO)) return 0;
  // Input from a pipe or file has no terminal mode to set, and asking for one would make Open
  // fail.
  if (inputMode && isatty(STDIN_FILENO)) {
    // Line input with echo.
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) != 0) return 0;
    // ISIG keeps Ctrl+C arriving as SIGINT, on which the handlers depend.
    mode.c_lflag |= ICANON | ECHO | ISIG;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &mode) != 0) return 0;
  }
  return 1;
}

void BCDebugConsole::Close() {
  if (!m_bOpen) return;
  m_bOpen = 0;
  g_bConsoleAttached = 0;
}

int BCDebugConsole::SetCtrlHandler(ConsoleCtrlHandlerFn handler) {
  if (!handler || g_iCtrlHandlerCount >= kMaxCtrlHandlers) return 0;
  g_ctrlHandlers[g_iCtrlHandlerCount++] = handler;
  signal(SIGINT, OnInterrupt);
  return 1;
}

void BCDebugConsole::Print(BCDebugConsole* console, const char* format, ...) {
  if (!console || !console->m_bOpen) return;
  char line[DEBUG_CONSOLE_LINE_LEN];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(line, sizeof(line), format, args);
  va_end(args);
  if (n < 0) return;
  // vsnprintf answers the length the whole text needs, not what it stored: for 3000 bytes, 2047
  // are written.
  size_t length = size_t(n) < sizeof(line) ? size_t(n) : sizeof(line) - 1;
  size_t done = 0;
  // write may take only part of the line, so the loop goes on from there; an error drops the rest.
  while (done < length) {
    ssize_t w = write(int(console->m_hOutput), line + done, length - done);
    if (w <= 0) return;
    done += size_t(w);
  }
}
