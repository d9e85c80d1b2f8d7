// BCClickImage: a small clickable picture of the skill and riding-animal
// shop lists, with a text the list shows beside it. Neither the picture
// nor the text is owned.
#pragma once

#include <cstdint>

class BCImage;

class BCClickImage {
 public:
  BCClickImage() = default;

  // Puts the picture's top-left corner at (x, y); the rectangle is the
  // picture's size (inclusive), a point without a picture.
  void Set(int x, int y, BCImage* picture);
  void SetText(const char* text) { m_pszText = text; }
  int HitTest(int x, int y) const;
  // Frame 0 at (left, top) with alpha testing, when visible.
  void Draw();

  BCImage* m_pImage = nullptr;
  const char* m_pszText = nullptr;
  uint8_t m_bVisible = 0;
  int32_t m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
};
