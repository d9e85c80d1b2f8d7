#include "core/files/error_log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "core/files/file_access.h"
#include "platform/file/file_system.h"

namespace {
// The main thread and the connection's worker thread both log; one lock
// keeps their messages and file numbers apart.
std::recursive_mutex& ErrorLogLock() {
  static std::recursive_mutex lock;
  return lock;
}

char g_szErrorMsg[MAX_ERROR_MSG_LEN + 1];
char g_szErrorFileName[36];
// Where the next search for a free name starts: just behind the last file
// made, so a burst of messages does not test every taken name again. The
// search wraps round, so a gap left below is still filled. When the last
// file made is gone (the folder was cleared) the search starts at 0 again.
int g_iNextErrorFileNumber = 0;
int g_iLastErrorFileNumber = -1;
// Set when a search found every name taken. Until a name is free again
// (which one read of the folder tells, made only when the folder changed)
// a message tries no name, instead of testing all 999 of them one file at
// a time.
bool g_bErrorNamesFull = false;
int64_t g_iFullFolderStamp = -1;
ErrorLogSink g_pErrorLogSink = nullptr;
// The message a server-caused scope of this thread handles (-1: none), and
// whether a line is being handed to the route (a line the route writes
// itself goes to a file).
thread_local int t_iServerCauseMsg = -1;
thread_local bool t_bRoutingLine = false;

// The folder's stamp when it is old enough to tell a later change: file
// times advance in coarse steps, so a change within the same step as the
// last one could keep the stamp; -1 otherwise.
int64_t SettledFolderStamp() {
  const int64_t stamp = PlatModifiedStamp(".");
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return stamp != -1 && now - stamp > 100000000 ? stamp : -1;
}

int EveryErrorNameListed() {
  std::vector<bool> seen(MAX_ERROR_FILE_NUMBER, false);
  int count = 0;
  for (const std::string& name : PlatListDirectory(".", "ORUN_ERR???.TXT")) {
    const char* d = name.c_str() + 8;
    if (d[0] < '0' || d[0] > '9' || d[1] < '0' || d[1] > '9' || d[2] < '0' || d[2] > '9') continue;
    const int n = (d[0] - '0') * 100 + (d[1] - '0') * 10 + (d[2] - '0');
    if (n < MAX_ERROR_FILE_NUMBER && !seen[size_t(n)]) {
      seen[size_t(n)] = true;
      ++count;
    }
  }
  return count == MAX_ERROR_FILE_NUMBER;
}

int ErrorFileExists(int n) {
  char name[36];
  snprintf(name, sizeof name, "ORUN_ERR%03d", n);
  return FileExists(name, "TXT");
}

void WriteFormatted(const char* format, va_list args) {
  std::lock_guard<std::recursive_mutex> lock(ErrorLogLock());
  vsnprintf(g_szErrorMsg, sizeof g_szErrorMsg, format, args);
  if (g_pErrorLogSink != nullptr) {
    g_pErrorLogSink(g_szErrorMsg);
    return;
  }
  HANDLE h = CreateErrorLogFile();
  if (h == INVALID_HANDLE_VALUE) return;
  FileWriteString(h, g_szErrorMsg);
  FileClose(h);
}
}  // namespace

HANDLE CreateErrorLogFile() {
  std::lock_guard<std::recursive_mutex> lock(ErrorLogLock());
  if (g_bErrorNamesFull) {
    if (g_iFullFolderStamp != -1 && PlatModifiedStamp(".") == g_iFullFolderStamp) return INVALID_HANDLE_VALUE;
    const int64_t stamp = SettledFolderStamp();
    if (EveryErrorNameListed()) {
      g_iFullFolderStamp = stamp;
      return INVALID_HANDLE_VALUE;
    }
    g_bErrorNamesFull = false;
    g_iNextErrorFileNumber = 0;
  }
  if (g_iLastErrorFileNumber >= 0 && !ErrorFileExists(g_iLastErrorFileNumber)) g_iNextErrorFileNumber = 0;
  // Taken before the names are tried, so that a file removed meanwhile
  // shows as a change.
  const int64_t before = SettledFolderStamp();
  for (int tried = 0; tried < MAX_ERROR_FILE_NUMBER; ++tried) {
    int n = (g_iNextErrorFileNumber + tried) % MAX_ERROR_FILE_NUMBER;
    snprintf(g_szErrorFileName, sizeof g_szErrorFileName, "ORUN_ERR%03d", n);
    if (FileExists(g_szErrorFileName, "TXT")) continue;
    HANDLE h = FileCreateWrite(g_szErrorFileName, "TXT");
    if (h != INVALID_HANDLE_VALUE) {
      g_iLastErrorFileNumber = n;
      g_iNextErrorFileNumber = (n + 1) % MAX_ERROR_FILE_NUMBER;
      return h;
    }
  }
  g_bErrorNamesFull = true;
  g_iFullFolderStamp = before;
  return INVALID_HANDLE_VALUE;
}

void SetErrorLogSink(ErrorLogSink sink) {
  std::lock_guard<std::recursive_mutex> lock(ErrorLogLock());
  g_pErrorLogSink = sink;
}

ErrorLogHooks g_errorLogHooks;

BCServerCauseScope::BCServerCauseScope(int iMsgId) : m_iOuter(t_iServerCauseMsg) {
  t_iServerCauseMsg = iMsgId & 0xFFFF;
}

BCServerCauseScope::~BCServerCauseScope() { t_iServerCauseMsg = m_iOuter; }

void WriteErrorLog(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  if (t_iServerCauseMsg >= 0 && !t_bRoutingLine && g_errorLogHooks.pfnServerCausedLine != nullptr) {
    char line[MAX_ERROR_MSG_LEN + 1];
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    t_bRoutingLine = true;
    g_errorLogHooks.pfnServerCausedLine(t_iServerCauseMsg, line);
    t_bRoutingLine = false;
    return;
  }
  WriteFormatted(format, args);
  va_end(args);
}

void WriteErrorLogFile(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  WriteFormatted(format, args);
  va_end(args);
}

void WriteErrorCode(int code) { WriteErrorLog("ERROR CODE[%d]", code); }

void WriteErrorCodeText(int code, const char* text) {
  WriteErrorLog("[%.2018s] ERROR CODE[%d]", text ? text : "", code);
}
