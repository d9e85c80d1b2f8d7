// A text label of a menu: a short text drawn at a fixed point with one font
// of the texture or the D3D font table.
#pragma once

#include <cstdint>

#include "ui/label_def.h"

inline constexpr int MENU_LABEL_TEXT_MAX = 80;  // bytes kept of a label's text

class BCMenuLabel {
 public:
  // Copies at most 80 bytes, cut on a character boundary; none empties it.
  void SetText(const char* text);
  // Id, position, font and text from the definition, and the owner's value.
  void Set(int value, const LabelDef* def);
  void Draw();

  int32_t m_iId = 0;
  int32_t m_iX = 0, m_iY = 0;
  int32_t m_iFont = 0;
  int32_t m_bVisible = 1;
  int32_t m_bUseDxFont = 0;
  uint32_t m_dwColor = 0xFFFFFFFFu;
  char m_szText[MENU_LABEL_TEXT_MAX + 4] = {};
  int32_t m_iValue = 0;
};
