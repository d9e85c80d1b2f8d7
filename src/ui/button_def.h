// The rows windows build their buttons from, and the one callback type of
// every button, message-box, input-box and NPC-choice action. Every table of
// rows ends with a row whose id is -1.
#pragma once

#include <cstdint>

class BCButton;

// Pointer-wide first and second arguments: list boxes pass themselves and
// input boxes an item object through them. 1 when the action ran, 0 when it
// was refused.
typedef int32_t (*UIButtonCallback)(intptr_t arg1, intptr_t arg2, BCButton* button);

inline constexpr int32_t BUTTON_DEF_END = -1;

// How a button's picture is loaded from its name.
enum ButtonPictureKind : int8_t {
  BUTTON_PICTURE_SPRITE_FILE = 0,  // an ".IMX" sprite sheet, frames as in the file
  BUTTON_PICTURE_SINGLE = 1,       // one picture by its full name (or the image loader)
  BUTTON_PICTURE_TGA_2 = 2,        // "%s%d.tga" frames 0 and 1, blended
  BUTTON_PICTURE_TGA_1 = 3,
  BUTTON_PICTURE_TGA_2B = 4,
  BUTTON_PICTURE_TGA_3 = 5,
  BUTTON_PICTURE_DDS_1 = 6,  // "%s%d.dds" frames
  BUTTON_PICTURE_DDS_2 = 7,
  BUTTON_PICTURE_DDS_3 = 8,
  BUTTON_PICTURE_NONE = 9,  // 9 to 127 and negative kinds load nothing
};

struct ButtonDef {
  int32_t iId = BUTTON_DEF_END;
  int32_t x = 0, y = 0;
  int32_t z = 0;                  // character-select buttons only
  const char* pszName = nullptr;  // picture name, or a text button's text
  int8_t byKind = BUTTON_PICTURE_NONE;
  intptr_t iLArg1 = 0, iLArg2 = 0, iRArg1 = 0, iRArg2 = 0;
  UIButtonCallback pfnLCallback = nullptr;
  UIButtonCallback pfnRCallback = nullptr;
};

// Animation modes of BCAnimationButton.
enum ButtonAnimationMode : int32_t {
  BUTTON_ANIMATION_LOOP = 0,
  BUTTON_ANIMATION_PING_PONG = 1,
};

struct ButtonDefEx {
  ButtonDef def;
  uint8_t bBlend = 0;
  const char* pszAnimationName = nullptr;  // base name of the animation's frames
  int32_t iFrameCount = 0;
  int32_t iAnimationMode = BUTTON_ANIMATION_LOOP;
  int32_t iFramePeriod = 0;  // milliseconds
  int32_t iSharedImageIndex = 0;
};
