/*
 * Brackets one Draw call with flag changes on the picture object itself. The same bits are cleared
 * afterwards, so they end clear whatever they were before the call.
 */
#include "ui/picture_draw.h"

#include "engine/image/image.h"

void DrawBlended(BCImage* picture, int x, int y) {
  if (picture == nullptr) return;
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  picture->Draw(float(x), float(y), 0, 1.0f, 1.0f);
  picture->m_dwDrawFlags &= ~IMAGE_DRAW_ALPHA_BLEND;
}

void DrawFlagged(BCImage* picture, int x, int y) {
  if (picture == nullptr) return;
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND;
  picture->Draw(float(x), float(y), 0, 1.0f, 1.0f);
  picture->m_dwDrawFlags &= ~(IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND);
}
