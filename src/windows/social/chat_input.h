// The chat input line of the play screen.
//
// PLACEHOLDER until the text input and the chat land: the line is only a
// position; no keyboard handler is installed.
#pragma once

class TextInputMgr {
 public:
  void SetPosition(int x, int y) {
    m_iX = x;
    m_iY = y;
  }
  int m_iX = 0;
  int m_iY = 0;
};

extern TextInputMgr* g_pChatInput;

// Makes the line at (31, screen height - 27).
void CreateChatInput();
void DeleteChatInput();
// Moves the line to (31, screen height - 24), in edition 3 to
// (27, screen height - 17); nothing without a line.
void PlaceChatInput();
