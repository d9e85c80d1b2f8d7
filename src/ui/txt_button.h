// A button that shows a text in one of the UI fonts instead of a picture;
// the text's pixel extent is its size.
#pragma once

#include "ui/button.h"

inline constexpr int TXT_BUTTON_MAX_TEXT = 100;

class BCTxtButton : public BCButton {
 public:
  using BCButton::Init;
  // The row's name is the text: none, or more than 100 bytes (logged),
  // answers 0. fontIndex names a font of g_pDxFonts.
  int Init(const ButtonDef* def, int fontIndex, uint32_t color, uint32_t hoverColor);
  // The text in the hover colour while the cursor is over the button, else
  // in its colour; drawn whenever the owner asks, shown or not.
  void Draw() override;

  char m_szText[TXT_BUTTON_MAX_TEXT + 1] = {};
  int32_t m_iFontIndex = 0;
  uint32_t m_dwColor = 0;
  uint32_t m_dwHoverColor = 0;
};
