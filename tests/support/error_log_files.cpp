/*
 * Reads numbered log files back by probing their names upward from 000, and removes them by
 * scanning the folder for the shared prefix.
 */
#include "support/error_log_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

std::vector<std::string> ReadErrorLogFiles(const std::string& folder) {
  std::vector<std::string> out;
  for (int n = 0; n < 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "ORUN_ERR%03d.TXT", n);
    std::ifstream in(std::filesystem::path(folder) / name, std::ios::binary);
    // The first missing number ends the search: with 000, 001 and 003 present, only two texts come
    // back.
    if (!in) break;
    std::ostringstream text;
    text << in.rdbuf();
    out.push_back(text.str());
  }
  return out;
}

void RemoveErrorLogFiles(const std::string& folder) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().filename().string().rfind("ORUN_ERR", 0) == 0) std::filesystem::remove(e.path(), ec);
}
