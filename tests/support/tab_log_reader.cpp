#include "support/tab_log_reader.h"

#include <cctype>
#include <fstream>

namespace {
// True when the text ends in a tab and a "DD-hh:mm:ss" stamp.
bool EndsInStamp(const std::string& line) {
  static const char kPattern[] = "\t99-99:99:99";
  const size_t n = sizeof kPattern - 1;
  if (line.size() < n) return false;
  const std::string tail = line.substr(line.size() - n);
  for (size_t i = 0; i < n; ++i) {
    if (kPattern[i] == '9') {
      if (!std::isdigit(static_cast<unsigned char>(tail[i]))) return false;
    } else if (tail[i] != kPattern[i]) {
      return false;
    }
  }
  return true;
}
}  // namespace

std::vector<std::string> ReadTabLogLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // A line without its stamp is kept whole, so the comparison shows it.
    if (EndsInStamp(line)) line.resize(line.size() - 12);
    lines.push_back(line);
  }
  return lines;
}
