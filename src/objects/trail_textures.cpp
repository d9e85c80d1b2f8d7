#include "objects/trail_textures.h"

BCImage* g_pBalloonColorTable[TRAIL_GRADE_TEXTURES];
BCImage* g_pBalloonStandImage;

int TrailTextureNumber(int value) {
  if (value == 200) return TRAIL_GRADE_TEXTURES - 1;
  // Values past 220 would pick a twelfth texture that does not exist.
  const int number = (value - 1) / 20;
  if (number < 0) return 0;
  return number < TRAIL_GRADE_TEXTURES ? number : TRAIL_GRADE_TEXTURES - 1;
}

BCImage* TrailTextureOf(int itemValue1) {
  if (itemValue1 == 0) return g_pBalloonStandImage;
  return g_pBalloonColorTable[TrailTextureNumber(itemValue1)];
}
