/*
 * Runs the Python writer once per process, parses its text output into cases and hands every
 * caller the same cached list.
 */
#include "support/message_body_cases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

std::vector<MessageBodyCase> RunWriter() {
  std::vector<MessageBodyCase> out;
  const char* source = std::getenv("ORUN_SOURCE_DIR");
  if (source == nullptr) {
    ADD_FAILURE() << "ORUN_SOURCE_DIR is not set";
    return out;
  }
  // The -B switch keeps Python from leaving bytecode files in the source tree.
  const std::string command = "python3 -B '" + std::string(source) + "/tests/server/message_bodies.py'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return out;
  }
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  // A non-zero exit fails the test but does not stop it; whatever was printed is still parsed.
  EXPECT_EQ(pclose(pipe), 0) << command;
  std::istringstream lines(text);
  MessageBodyCase c;
  std::string hex;
  // Fields are split at whitespace, so an empty body needs the visible mark "-". Otherwise two
  // digits make a byte: "0a1f" gives 0x0A, 0x1F.
  while (lines >> c.name >> c.iMsgId >> hex) {
    c.body.clear();
    if (hex != "-")
      for (size_t i = 0; i + 1 < hex.size(); i += 2)
        c.body.push_back(char(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    out.push_back(c);
  }
  return out;
}

}  // namespace

const std::vector<MessageBodyCase>& MessageBodyCases() {
  static const std::vector<MessageBodyCase> s_cases = RunWriter();
  return s_cases;
}
