/*
 * Test bodies come from a Python script run through a pipe, whose output is parsed into a map from
 * case name to bytes. WorldUpdateCase keeps one such map for the whole process, while
 * TickWorldUpdate runs the script on each call.
 */
#include "support/world_update_cases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Runs the builder for the given case names and reads "name hex" lines.
std::map<std::string, std::vector<uint8_t>> RunBuilder(const std::string& args) {
  std::map<std::string, std::vector<uint8_t>> out;
  const char* source = std::getenv("ORUN_SOURCE_DIR");
  if (source == nullptr) {
    ADD_FAILURE() << "ORUN_SOURCE_DIR is not set";
    return out;
  }
  std::string command = "python3 '" + std::string(source) + "/tests/server/world_update_cases.py' " + args;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  std::string line;
  int c;
  // A line is stored when its newline arrives. "a 0aff" gives the name a and the bytes 0a and ff.
  while ((c = std::fgetc(pipe)) != EOF) {
    if (c != '\n') {
      line.push_back(char(c));
      continue;
    }
    size_t space = line.find(' ');
    std::vector<uint8_t> bytes;
    for (size_t i = space + 1; i + 1 < line.size(); i += 2)
      bytes.push_back(uint8_t(std::strtoul(line.substr(i, 2).c_str(), nullptr, 16)));
    out[line.substr(0, space)] = bytes;
    line.clear();
  }
  // A failing script marks the test as failed, yet the lines already read are still returned.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

}  // namespace

std::vector<uint8_t> WorldUpdateCase(const std::string& name) {
  // Filled on the first call only; a failed run is kept too and not tried again.
  static std::map<std::string, std::vector<uint8_t>> s_cases = RunBuilder("");
  auto it = s_cases.find(name);
  if (it == s_cases.end()) {
    ADD_FAILURE() << "no world-update case " << name;
    return {};
  }
  return it->second;
}

std::vector<uint8_t> TickWorldUpdate(uint32_t tick) {
  std::string name = "tick:" + std::to_string(tick);
  auto cases = RunBuilder(name);
  EXPECT_EQ(cases.count(name), 1u) << name;
  // A missing name yields an empty body here, after the check above has failed the test.
  return cases[name];
}
