// A line log with tab-separated fields and a local time stamp, for audit
// trails of game rules. Writers are serialised; a logger that is not open
// drops every line without taking its lock.
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>

inline constexpr int MAX_TAB_LOG_FIELD_LEN = 1024;
inline constexpr int MAX_TAB_LOG_MSG_LEN = 4096;

class BCTabLogger {
 public:
  BCTabLogger();
  ~BCTabLogger();
  BCTabLogger(const BCTabLogger&) = delete;
  BCTabLogger& operator=(const BCTabLogger&) = delete;

  // Opens the file for appending ("a+"). 1 on success, else 0.
  int Open(const char* path);
  // 1 when a file was open and is now closed, else 0.
  int Close();
  // Forgets the file without closing it.
  void Reset();

  // "who\ttarget\tcode\tmessage\tDD-hh:mm:ss\n".
  void WriteRecord(const char* who, const char* target, const char* code, const char* format, ...)
      __attribute__((format(printf, 5, 6)));
  // "who\ttarget\tcode\tDD-hh:mm:ss\n".
  void WriteFields(const char* who, const char* target, const char* code);
  // "f1\tf2 f3 f4\tf5\tmessage\tDD-hh:mm:ss\n".
  void WriteFields5(const char* f1, const char* f2, const char* f3, const char* f4, const char* f5, const char* format,
                    ...) __attribute__((format(printf, 7, 8)));
  // "message\tDD-hh:mm:ss\n".
  void WriteMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The text unchanged.
  void WriteText(const char* text);
  // The text and a line end.
  void WriteLine(const char* text);
  // The formatted message unchanged, no time stamp.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  // Writes one finished line under the lock and flushes every C stream.
  void WriteLocked(const char* line);
  int IsOpen() const { return m_pFile.load(std::memory_order_acquire) != nullptr; }

  std::atomic<FILE*> m_pFile{nullptr};
  std::recursive_mutex m_lock;
};

// The game-rule audit log of the units. Nothing opens it, so its lines are
// dropped.
extern BCTabLogger g_bcGameLog;
