/*
 * Appends tab-separated, time-stamped text to one file that several threads may share. Each
 * writing method looks at m_pFile without the lock, formats its text into a local buffer and
 * passes it to WriteLocked, which takes m_lock, looks at the pointer again and writes. Open and
 * Close swap the pointer under that same lock, so a file is not closed while a line is going into
 * it. Formatting stays outside the lock, which keeps the time it is held short.
 */
#include "core/util/tab_logger.h"

#include <cstdarg>
#include <ctime>
#include <string>

#include "platform/file/file_system.h"

BCTabLogger g_bcGameLog;

namespace {
// A null pointer given to a "%s" conversion is undefined, so a null field is written as an empty
// one and the column count stays the same.
const char* Field(const char* s) { return s ? s : ""; }

struct TimeStamp {
  int day, hour, minute, second;
};

TimeStamp Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // The reentrant form is needed because stamps are taken outside m_lock; localtime would share
  // one static result between threads.
  localtime_r(&t, &tm);
  return {tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The message cut to its limit.
void FormatMessage(char (&out)[MAX_TAB_LOG_MSG_LEN + 1], const char* format, va_list args) {
  // Ending the buffer first makes a null format give an empty message rather than uninitialised
  // bytes.
  out[0] = 0;
  if (format) vsnprintf(out, sizeof out, format, args);
}

// Fields are written with "%.1024s" so that each is cut to its limit.
#define TAB_FIELD "%.1024s"
}  // namespace

BCTabLogger::BCTabLogger() { Reset(); }

BCTabLogger::~BCTabLogger() {
  // Closed here rather than forgotten, so that a logger of limited lifetime
  // gives its file back.
  Close();
}

void BCTabLogger::Reset() { m_pFile.store(nullptr, std::memory_order_release); }

int BCTabLogger::Open(const char* path) {
  if (path == nullptr) return 0;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // The new file is opened before the old one is given up, so a failed Open leaves the current log
  // in use.
  FILE* f = std::fopen(PlatResolvePath(path).c_str(), "a+");
  if (f == nullptr) return 0;
  FILE* old = m_pFile.exchange(f, std::memory_order_acq_rel);
  if (old) std::fclose(old);
  return 1;
}

int BCTabLogger::Close() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  FILE* f = m_pFile.exchange(nullptr, std::memory_order_acq_rel);
  if (f == nullptr) return 0;
  std::fclose(f);
  return 1;
}

void BCTabLogger::WriteLocked(const char* line) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  FILE* f = m_pFile.load(std::memory_order_acquire);
  if (f == nullptr) return;  // closed since the caller looked
  std::fputs(line, f);
  std::fflush(nullptr);
}

void BCTabLogger::WriteRecord(const char* who, const char* target, const char* code, const char* format, ...) {
  if (!IsOpen()) return;
  char msg[MAX_TAB_LOG_MSG_LEN + 1];
  va_list args;
  va_start(args, format);
  FormatMessage(msg, format, args);
  va_end(args);
  // The stamp is taken before the lock, so lines from two threads can stand in the file slightly
  // out of time order.
  TimeStamp ts = Now();
  // Room for the longest line: 3 * 1024 + 4096 bytes of text, 4 tabs, an 11-byte stamp and the
  // line end make 7184, and 7232 are reserved. The resize below therefore only cuts off unused
  // bytes.
  std::string line(3 * MAX_TAB_LOG_FIELD_LEN + MAX_TAB_LOG_MSG_LEN + 64, '\0');
  int n = std::snprintf(line.data(), line.size(), TAB_FIELD "\t" TAB_FIELD "\t" TAB_FIELD "\t%s\t%02d-%02d:%02d:%02d\n",
                        Field(who), Field(target), Field(code), msg, ts.day, ts.hour, ts.minute, ts.second);
  line.resize(size_t(n));
  WriteLocked(line.c_str());
}

void BCTabLogger::WriteFields(const char* who, const char* target, const char* code) {
  if (!IsOpen()) return;
  TimeStamp ts = Now();
  std::string line(3 * MAX_TAB_LOG_FIELD_LEN + 64, '\0');
  int n = std::snprintf(line.data(), line.size(), TAB_FIELD "\t" TAB_FIELD "\t" TAB_FIELD "\t%02d-%02d:%02d:%02d\n",
                        Field(who), Field(target), Field(code), ts.day, ts.hour, ts.minute, ts.second);
  line.resize(size_t(n));
  WriteLocked(line.c_str());
}

void BCTabLogger::WriteFields5(const char* f1, const char* f2, const char* f3, const char* f4, const char* f5,
                               const char* format, ...) {
  if (!IsOpen()) return;
  char msg[MAX_TAB_LOG_MSG_LEN + 1];
  va_list args;
  va_start(args, format);
  FormatMessage(msg, format, args);
  va_end(args);
  TimeStamp ts = Now();
  // Five full fields and a full message take 9216 bytes; six separators, the stamp and the line
  // end bring that to 9234 of the 9280 reserved.
  std::string line(5 * MAX_TAB_LOG_FIELD_LEN + MAX_TAB_LOG_MSG_LEN + 64, '\0');
  int n =
      std::snprintf(line.data(), line.size(),
                    TAB_FIELD "\t" TAB_FIELD " " TAB_FIELD " " TAB_FIELD "\t" TAB_FIELD "\t%s\t%02d-%02d:%02d:%02d\n",
                    Field(f1), Field(f2), Field(f3), Field(f4), Field(f5), msg, ts.day, ts.hour, ts.minute, ts.second);
  line.resize(size_t(n));
  WriteLocked(line.c_str());
}

void BCTabLogger::WriteMessage(const char* format, ...) {
  if (!IsOpen()) return;
  char msg[MAX_TAB_LOG_MSG_LEN + 1];
  va_list args;
  va_start(args, format);
  FormatMessage(msg, format, args);
  va_end(args);
  TimeStamp ts = Now();
  char line[MAX_TAB_LOG_MSG_LEN + 64];
  std::snprintf(line, sizeof line, "%s\t%02d-%02d:%02d:%02d\n", msg, ts.day, ts.hour, ts.minute, ts.second);
  WriteLocked(line);
}

void BCTabLogger::WriteText(const char* text) {
  if (!IsOpen()) return;
  char line[MAX_TAB_LOG_FIELD_LEN + 1];
  std::snprintf(line, sizeof line, TAB_FIELD, Field(text));
  WriteLocked(line);
}

void BCTabLogger::WriteLine(const char* text) {
  if (!IsOpen()) return;
  // One byte more than in WriteText, so that a text of the full 1024 bytes still keeps its line
  // end.
  char line[MAX_TAB_LOG_FIELD_LEN + 2];
  std::snprintf(line, sizeof line, TAB_FIELD "\n", Field(text));
  WriteLocked(line);
}

// No line end is added; the caller's format has to bring it, and a message cut at 4096 bytes loses
// whatever stood at its end.
void BCTabLogger::Printf(const char* format, ...) {
  if (!IsOpen()) return;
  char msg[MAX_TAB_LOG_MSG_LEN + 1];
  va_list args;
  va_start(args, format);
  FormatMessage(msg, format, args);
  va_end(args);
  WriteLocked(msg);
}
