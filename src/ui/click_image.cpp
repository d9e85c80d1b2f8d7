/*
 * Places a picture and uses the one rectangle from Set for both the hit test and the drawing
 * position.
 */
#include "ui/click_image.h"

#include "engine/image/image.h"
#include "ui/ui_object.h"

void BCClickImage::Set(int x, int y, BCImage* picture) {
  m_pImage = picture;
  m_iLeft = m_iRight = x;
  m_iTop = m_iBottom = y;
  if (picture) {
    // The edge is inclusive: a picture 32 wide at x 10 covers 10 to 41.
    m_iRight = x + picture->m_iWidth - 1;
    m_iBottom = y + picture->m_iHeight - 1;
  }
}

int BCClickImage::HitTest(int x, int y) const { return IsPointInRect(m_iLeft, m_iTop, m_iRight, m_iBottom, x, y); }

void BCClickImage::Draw() {
  if (!m_bVisible || !m_pImage) return;
  m_pImage->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_TEST;
  m_pImage->Draw(float(m_iLeft), float(m_iTop), 0, 1.0f, 1.0f);
}
