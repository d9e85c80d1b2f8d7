/*
 * Runs the Python case builder through a shell pipe, parses its output lines (name, space, hex
 * digits) into a map, and answers lookups by name from that map.
 */
#include "support/player_block_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

std::map<std::string, std::vector<uint8_t>> RunCases() {
  std::map<std::string, std::vector<uint8_t>> out;
  const char* source = std::getenv("ORUN_SOURCE_DIR");
  if (source == nullptr) {
    ADD_FAILURE() << "ORUN_SOURCE_DIR is not set";
    return out;
  }
  const std::string command = "python3 '" + std::string(source) + "/tests/server/player_block_cases.py'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line.push_back(char(c));
      continue;
    }
    const size_t space = line.find(' ');
    std::vector<uint8_t> bytes;
    // Each pair of digits makes one byte, so "ab 01ff" gives 0x01 and 0xFF under "ab"; a single
    // digit left at the end is not read.
    for (size_t i = space + 1; i + 1 < line.size(); i += 2)
      bytes.push_back(uint8_t(std::strtoul(line.substr(i, 2).c_str(), nullptr, 16)));
    out[line.substr(0, space)] = bytes;
    line.clear();
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

}  // namespace

std::vector<uint8_t> PlayerBlockCase(const std::string& name) {
  // Filled by the first call and kept for the process, so the script runs once and whatever that
  // run gave serves the later lookups.
  static const std::map<std::string, std::vector<uint8_t>> s_cases = RunCases();
  auto it = s_cases.find(name);
  if (it == s_cases.end()) {
    ADD_FAILURE() << "no player-block case " << name;
    return {};
  }
  return it->second;
}
