// One edit box of a menu: a text field (TextInputMgr, owned) with a hit
// rectangle. A left press inside the rectangle enables the box, a press
// outside disables it; only an enabled box takes characters and input-method
// compositions.
#pragma once

#include <cstdint>

#include "platform/window/window_messages.h"
#include "ui/edit_box_def.h"

class BCMenu;
class BCDxFont;
class TextInputMgr;

// Logged when a box's field cannot be made; the box then has no field and
// each of its operations does nothing or answers none or 0.
inline constexpr int MENU_EDIT_BOX_NO_INPUT_CODE = 712324;

class BCMenuEditBox {
 public:
  BCMenuEditBox() = default;
  ~BCMenuEditBox();
  BCMenuEditBox(const BCMenuEditBox&) = delete;
  BCMenuEditBox& operator=(const BCMenuEditBox&) = delete;

  // Takes the row's id and rectangle and makes the field: the row's maximum
  // length, text at (left, top), the row's font in both tables, the row's
  // Enter callback; the field is active at once. 1, or 0 without a row.
  int Create(BCMenu* owner, const EditBoxDef* def);
  int IsEnabled() const { return m_bEnabled; }
  void SetEnabled(int enabled) { m_bEnabled = enabled; }
  // Flips the field's caret blink while enabled (every 500 ms).
  void ToggleCaret();
  void SetCaretVisible(uint8_t visible);
  // 1 with the text copied when it is not empty; else 0 with out emptied.
  // out holds the row's maximum length plus one byte.
  int GetText(char* out);
  void SetText(const char* text);
  void Clear();
  const char* GetTextBuffer();
  BCDxFont* GetDxFont();
  void SetPasswordMode();
  void SetIdMode();
  void SetNameMode();
  void SetUseDxFont(int use);
  void Draw();
  void OnChar(int ch);
  void OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
  void OnLButtonDown(int x, int y);

  int32_t m_iId = 0;
  int32_t m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  int32_t m_bEnabled = 0;
  BCMenu* m_pOwner = nullptr;
  TextInputMgr* m_pInput = nullptr;  // owned
};
