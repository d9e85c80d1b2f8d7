#include "frontend/sel_char_pick_boxes.h"

SelCharPickBox g_selCharPickBoxes[SEL_CHAR_PICK_CLASSES * SEL_CHAR_PICK_VARIANTS];

const SelCharPickBox* GetSelCharPickBox(int charClass, int variant) {
  if (charClass < 0 || charClass >= SEL_CHAR_PICK_CLASSES || variant < 0 || variant >= SEL_CHAR_PICK_VARIANTS)
    return nullptr;
  return &g_selCharPickBoxes[charClass * SEL_CHAR_PICK_VARIANTS + variant];
}
