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
