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
// Where the next search for a free name starts: just behind the last file
// made, so a burst of messages does not test every taken name again. The
// search wraps round, so a gap left below is still filled. When the last
// file made is gone (the folder was cleared) the search starts at 0 again.
int g_iNextErrorFileNumber = 0;
int g_iLastErrorFileNumber = -1;

int ErrorFileExists(int n) {
  char name[36];
  snprintf(name, sizeof name, "ORUN_ERR%03d", n);
  return FileExists(name, "TXT");
}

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
  if (g_iLastErrorFileNumber >= 0 && !ErrorFileExists(g_iLastErrorFileNumber)) g_iNextErrorFileNumber = 0;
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
