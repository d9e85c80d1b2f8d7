// The chat input line of the play screen.
//
// PLACEHOLDER until the text input and the chat land: the line is only a
// position; no keyboard handler is installed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/window_messages.h"

class BCTextureFont;
class BCDxFont;
class TextInputMgr;
using TextInputEnterFn = int (*)(const char* text, TextInputMgr* field);

// PLACEHOLDER: the text field's interface as the input boxes use it, until
// the text input lands: a bounded byte buffer, the mode and focus flags; it
// applies no character rules and draws nothing.
class TextInputMgr {
 public:
  TextInputMgr() = default;
  TextInputMgr(int maxLength, int x, int y, BCTextureFont* textureFont, BCDxFont* dxFont,
               TextInputEnterFn enterCallback)
      : m_iMaxLength(maxLength), m_iX(x), m_iY(y), m_pTextureFont(textureFont), m_pDxFont(dxFont),
        m_pfnEnter(enterCallback) {}
  virtual ~TextInputMgr() = default;
  TextInputMgr(const TextInputMgr&) = delete;
  TextInputMgr& operator=(const TextInputMgr&) = delete;

  virtual void Draw(int) {}
  void SetPosition(int x, int y) {
    m_iX = x;
    m_iY = y;
  }
  void SetText(const char* text) { m_text = std::string(text ? text : "").substr(0, size_t(m_iMaxLength)); }
  void Clear() { m_text.clear(); }
  int OnChar(int code) {
    if (code < 32 || int(m_text.size()) >= m_iMaxLength) return 0;
    m_text.push_back(char(code));
    return 1;
  }
  int OnImeComposition(HWND, WPARAM, LPARAM) { return 0; }
  const char* GetText() const { return m_text.c_str(); }

  uint8_t m_bActive = 0;
  int m_iMaxLength = 0;
  int m_iX = 0;
  int m_iY = 0;
  int m_bPassword = 0;
  int m_bIdField = 0;
  int m_bNumberField = 0;
  int m_bDigitsField = 0;
  int m_bUseDxFont = 0;
  uint32_t m_dwColor = 0xFFFFFFFFu;
  uint8_t m_bCaretBlink = 0;
  uint8_t m_bShowComposition = 1;
  BCTextureFont* m_pTextureFont = nullptr;
  BCDxFont* m_pDxFont = nullptr;
  TextInputEnterFn m_pfnEnter = nullptr;

 private:
  std::string m_text;
};

extern TextInputMgr* g_pChatInput;

// Makes the line at (31, screen height - 27).
void CreateChatInput();
void DeleteChatInput();
// Moves the line to (31, screen height - 24), in edition 3 to
// (27, screen height - 17); nothing without a line.
void PlaceChatInput();
