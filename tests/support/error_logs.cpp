#include "support/error_logs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "platform/file/file_system.h"

namespace {
// The files' paths in number order: the numbers have three digits, so the
// names sort as the numbers do.
std::vector<std::filesystem::path> ErrorLogPaths(const std::string& dir) {
  std::vector<std::filesystem::path> paths;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() == 15 && name.rfind("ORUN_ERR", 0) == 0 && name.compare(11, 4, ".TXT") == 0)
      paths.push_back(e.path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}
}  // namespace

std::string ErrorLogName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "ORUN_ERR%03d.TXT", number);
  return name;
}

std::vector<std::string> ReadErrorLogs(const std::string& dir) {
  std::vector<std::string> texts;
  for (const auto& p : ErrorLogPaths(dir)) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    texts.push_back(ss.str());
  }
  return texts;
}

std::string JoinedErrorLogs(const std::string& dir) {
  std::string all;
  for (const std::string& t : ReadErrorLogs(dir)) all += t + "\n";
  return all;
}

bool ErrorLogged(const std::string& text, const std::string& dir) {
  for (const std::string& t : ReadErrorLogs(dir))
    if (t.find(text) != std::string::npos) return true;
  return false;
}

void RemoveErrorLogs(const std::string& dir) {
  std::error_code ec;
  for (const auto& p : ErrorLogPaths(dir)) std::filesystem::remove(p, ec);
  // The file layer remembers which names exist.
  PlatFlushPathCache();
}

std::vector<std::string> TakeErrorLogs(const std::string& dir) {
  std::vector<std::string> texts = ReadErrorLogs(dir);
  RemoveErrorLogs(dir);
  return texts;
}

void ResetErrorLogs() {
  RemoveErrorLogs();
  // The log resumes behind the last file it made while that file exists.
  // Making one in the empty folder and removing it again leaves it behind
  // 000: a search from there finds 000 taken or, once 000 is gone, starts at
  // 000, as a fresh process does.
  HANDLE h = CreateErrorLogFile();
  if (h != INVALID_HANDLE_VALUE) FileClose(h);
  RemoveErrorLogs();
}
