// The debug console through which loaders and pools can print trace lines.
// Nothing opens it in the client, so those lines go nowhere; opened, it
// writes to the process's standard output.
#pragma once

#include <cstdint>

// Called with the control event (0: Ctrl+C) while the console is attached;
// a non-zero answer means the event was handled.
using ConsoleCtrlHandlerFn = int (*)(uint32_t ctrlType);

inline constexpr int DEBUG_CONSOLE_LINE_LEN = 2048;

class BCDebugConsole {
 public:
  BCDebugConsole();
  // Attaches the console (a process has at most one). Answers 1 on success.
  int Open(int inputMode);
  void Close();
  // Adds a handler for Ctrl+C.
  int SetCtrlHandler(ConsoleCtrlHandlerFn handler);
  // Formats and writes a line when the console is open; a line longer than
  // DEBUG_CONSOLE_LINE_LEN - 1 bytes is cut there.
  static void Print(BCDebugConsole* console, const char* format, ...) __attribute__((format(printf, 2, 3)));

  intptr_t m_hOutput;
  intptr_t m_hInput;
  int32_t m_bOpen;
};

extern BCDebugConsole g_bcDebugConsole;
