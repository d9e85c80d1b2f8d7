// Helpers of the tests that check which texts reach the system chat: the
// text table filled with "text <id>" for the ids a test reads, and the
// system chat's lines taken oldest first, and a check that it holds one given line or none.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"

// Starts the text table with room for maxText ids and puts "text <id>" under
// each id (the table keeps pointers: the texts live for the whole process).
template <size_t N>
void InsertNumberedTexts(const int (&ids)[N], int maxText = 2000) {
  static std::map<int, std::string> texts;
  g_bcTextList.Init(maxText);
  for (int id : ids) {
    std::string& text = texts[id];
    if (text.empty()) text = "text " + std::to_string(id);
    g_bcTextList.Insert(id, text.c_str());
  }
}

// The system chat's lines, oldest first; the chat queues start empty again.
inline std::vector<std::string> TakeSystemChatLines() {
  std::vector<std::string> lines;
  for (const ChatLine* line = g_bcSystemChatQueue.GetNewest(); line; line = line->pNext)
    lines.insert(lines.begin(), line->szText);
  InitChatQueues();
  return lines;
}

// The system chat holds just the line "text <text>", or nothing when text
// is 0; the chat queues start empty again. Call it through
// ASSERT_NO_FATAL_FAILURE: a wrong line count ends the test.
inline void ExpectOnlyNumberedText(int text) {
  const std::vector<std::string> lines = TakeSystemChatLines();
  if (text) {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "text " + std::to_string(text));
  } else {
    EXPECT_TRUE(lines.empty()) << lines[0];
  }
}
