// A chat window (window 8 of the UI manager) that keeps, in order, the
// chat and system lines the UI manager hands it, so a test sees what the
// window was given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "uimgr/plain_panel.h"

struct ChatWindowLine {
  bool system = false;  // a system line; else a chat line
  int kind = 0;         // the chat kind of a chat line
  std::string name, text;
  uint32_t colour = 0;
  bool operator==(const ChatWindowLine& o) const {
    return system == o.system && kind == o.kind && name == o.name && text == o.text && colour == o.colour;
  }
};

class ChatWindowProbe : public BCPlainPanel {
 public:
  ChatWindowProbe() : BCPlainPanel(8) {}
  void AddChatLine(int kind, const char* name, const char* text, uint32_t color) override {
    m_lines.push_back({false, kind, name ? name : "", text ? text : "", color});
  }
  void AddSystemLine(const char* text, uint32_t color) override {
    m_lines.push_back({true, 0, "", text ? text : "", color});
  }
  // The system lines given since the n-th line.
  std::vector<ChatWindowLine> SystemLinesFrom(size_t n) const {
    std::vector<ChatWindowLine> out;
    for (size_t i = n; i < m_lines.size(); ++i)
      if (m_lines[i].system) out.push_back(m_lines[i]);
    return out;
  }
  std::vector<ChatWindowLine> m_lines;
};
