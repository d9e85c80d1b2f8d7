// The error log: every message goes into a new numbered file
// "ORUN_ERR%03d.TXT" in the program folder, numbers 000 to 998. The search
// for a free number starts behind the last file made and wraps round (from
// 000 again once that file is gone). Once all of them exist, messages are
// dropped.
#pragma once

#include "platform/file/file_system.h"

inline constexpr int MAX_ERROR_MSG_LEN = 2051;
inline constexpr int MAX_ERROR_FILE_NUMBER = 999;  // numbers 0 .. 998

void WriteErrorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, always into a file of its own (or the sink): for the lines of
// the capped fault log itself, which must not be routed back into it.
void WriteErrorLogFile(const char* format, ...) __attribute__((format(printf, 1, 2)));
void WriteErrorCode(int code);
void WriteErrorCodeText(int code, const char* text);

// Creates the next free error file and answers its handle, or
// INVALID_HANDLE_VALUE when every number is taken.
HANDLE CreateErrorLogFile();

// While a sink is set, each message (formatted as for its file) goes to it
// and no file is made; null goes back to the files. For the fuzz targets,
// which log thousands of refusals a second.
using ErrorLogSink = void (*)(const char* message);
void SetErrorLogSink(ErrorLogSink sink);

// A server can make the client write error lines at will (a refused field in
// every message, an unknown id in every answer). While a thread handles what
// a server sent, a BCServerCauseScope is open on it, and every line it
// writes through WriteErrorLog, whoever writes it, goes to the route the
// network layer installs at start-up (the connection's capped fault log)
// instead of a file of its own.
struct ErrorLogHooks {
  // The line, and the id of the message the scope handles.
  void (*pfnServerCausedLine)(int iMsgId, const char* line) = nullptr;
};
extern ErrorLogHooks g_errorLogHooks;

// The message id of a scope that applies data a server sent earlier and
// whose message is no longer known (a hand-off drained on the main thread).
inline constexpr int SERVER_CAUSE_HAND_OFF = 0xFFFF;

class BCServerCauseScope {
 public:
  explicit BCServerCauseScope(int iMsgId);
  ~BCServerCauseScope();
  BCServerCauseScope(const BCServerCauseScope&) = delete;
  BCServerCauseScope& operator=(const BCServerCauseScope&) = delete;

 private:
  int m_iOuter;
};
