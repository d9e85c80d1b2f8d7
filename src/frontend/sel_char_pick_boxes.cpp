/*
 * Precomputes one box per class and variant, so a lookup is only a range check and an index.
 * FillSelCharPickBoxes must run first; until then the static table holds zero boxes.
 */
#include "frontend/sel_char_pick_boxes.h"

#include "Share/unit/unit_def_values.h"
#include "frontend/front_end_scene.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"

SelCharPickBox g_selCharPickBoxes[SEL_CHAR_PICK_CLASSES * SEL_CHAR_PICK_VARIANTS];

const SelCharPickBox* GetSelCharPickBox(int charClass, int variant) {
  if (charClass < 0 || charClass >= SEL_CHAR_PICK_CLASSES || variant < 0 || variant >= SEL_CHAR_PICK_VARIANTS)
    return nullptr;
  // Variants of one class lie side by side: class 2, variant 1 is entry 2 * 2 + 1 = 5 of 8.
  return &g_selCharPickBoxes[charClass * SEL_CHAR_PICK_VARIANTS + variant];
}

void FillSelCharPickBoxes() {
  for (int c = 0; c < SEL_CHAR_PICK_CLASSES; ++c)
    for (int v = 0; v < SEL_CHAR_PICK_VARIANTS; ++v) {
      SelCharPickBox& box = g_selCharPickBoxes[c * SEL_CHAR_PICK_VARIANTS + v];
      // Cleared before the lookups, so a skipped entry keeps no corners from an earlier fill.
      box = SelCharPickBox{};
      const int32_t* looks = GetViewLooks(c, v);
      BCVoObjectDef* found = looks ? g_bcVoDefMgr.FindDefBase(uint32_t(looks[0])) : nullptr;
      const BCVoUnitDef* def = found ? found->AsUnitDef() : nullptr;
      if (def == nullptr) continue;
      // A footprint width of 2 gives half = 2.5, and a footprint height of 4 gives height = 10.
      const float half = 5.0f * 0.25f * float(UnitDefFootprintWidth(def));
      const float height = 5.0f * 0.5f * float(UnitDefFootprintHeight(def));
      box.vMin = Vec3{-half, 0.0f, -half};
      box.vMax = Vec3{half, height, half};
    }
}
