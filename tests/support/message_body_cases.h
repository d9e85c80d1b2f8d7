// Bodies of the server messages of the families, written by the test
// server's own writers from the messages' tables
// (tests/server/message_bodies.py), so a handler is held against bytes that a
// separate program made: every fixed body, each writer with sample
// arguments, every sub-type of the server notice.
#pragma once

#include <string>
#include <vector>

struct MessageBodyCase {
  std::string name;
  int iMsgId = 0;
  std::string body;
};

// Every case, in the writer's order; the test fails (and the list is empty)
// when the writer cannot be run.
const std::vector<MessageBodyCase>& MessageBodyCases();
