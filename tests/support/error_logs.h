// The error-log files a test's working folder holds ("ORUN_ERR%03d.TXT", the
// lowest free number first), read back in number order. The folder is the
// working folder unless one is named.
#pragma once

#include <string>
#include <vector>

// "ORUN_ERR000.TXT" for 0.
std::string ErrorLogName(int number);
// Each file's text, lowest number first.
std::vector<std::string> ReadErrorLogs(const std::string& dir = ".");
// Every file's text followed by a newline, lowest number first.
std::string JoinedErrorLogs(const std::string& dir = ".");
// Whether some file's text holds text.
bool ErrorLogged(const std::string& text, const std::string& dir = ".");
// Removes every file, so the next message goes to number 000 again.
void RemoveErrorLogs(const std::string& dir = ".");
// Removes every file in the working folder and sets the error log's search
// for a free number back to where a fresh process starts it, whatever number
// an earlier test in the process wrote last (the log remembers it).
void ResetErrorLogs();
// Reads, then removes every file.
std::vector<std::string> TakeErrorLogs(const std::string& dir = ".");
