#include "core/files/error_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/files/file_access.h"

namespace {
// The main thread and the connection's worker thread both log; one lock
// keeps their messages and file numbers apart.
std::recursive_mutex& ErrorLogLock() {
  static std::recursive_mutex lock;
  return lock;
}

char g_szErrorMsg[MAX_ERROR_MSG_LEN + 1];
char g_szErrorFileName[36];

void WriteFormatted(const char* format, va_list args) {
  std::lock_guard<std::recursive_mutex> lock(ErrorLogLock());
  vsnprintf(g_szErrorMsg, sizeof g_szErrorMsg, format, args);
  HANDLE h = CreateErrorLogFile();
  if (h == INVALID_HANDLE_VALUE) return;
  FileWriteString(h, g_szErrorMsg);
  FileClose(h);
}
}  // namespace

HANDLE CreateErrorLogFile() {
  std::lock_guard<std::recursive_mutex> lock(ErrorLogLock());
  for (int n = 0; n < MAX_ERROR_FILE_NUMBER; ++n) {
    snprintf(g_szErrorFileName, sizeof g_szErrorFileName, "ORUN_ERR%03d", n);
    if (FileExists(g_szErrorFileName, "TXT")) continue;
    HANDLE h = FileCreateWrite(g_szErrorFileName, "TXT");
    if (h != INVALID_HANDLE_VALUE) return h;
  }
  return INVALID_HANDLE_VALUE;
}

void WriteErrorLog(const char* format, ...) {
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
