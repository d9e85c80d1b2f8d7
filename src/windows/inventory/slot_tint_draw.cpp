#include "windows/inventory/slot_tint_draw.h"

#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/item_slot_painters.h"
#include "uimgr/panel_skin_images.h"

namespace {
constexpr float kTintAlpha = 0.4f;
}  // namespace

void DrawTint(BCImage* tint, int left, int top, int width, int height) {
  if (tint == nullptr) return;
  // The constant alpha alone: with the alpha-blend flag beside it the
  // picture's own (opaque) alpha would win and the tint would hide the bag.
  const uint32_t flags = tint->m_dwDrawFlags;
  tint->m_dwDrawFlags = IMAGE_DRAW_CONSTANT_ALPHA;
  tint->DrawStretched(float(left), float(top), float(width), float(height), 0.0f, 0.0f, 1.0f, 1.0f, 0, kTintAlpha,
                      0xFFFFFFFFu);
  tint->m_dwDrawFlags = flags;
}

int DrawSlotRows(const SlotHitRow rows[], int count, BCVoUnit* player, BCVoUnit* wearer) {
  EquipSlotRect rects[EQUIP_TABLE_MAX_ROWS];
  ToEquipSlotRects(rows, count, rects);
  const BCInvBag* bag = player->m_unitPD ? &player->m_unitPD->m_mainBag : nullptr;
  const int hand = bag ? bag->m_wHandDefId : 0;
  // The two bytes the server keeps with the hand item: its level reduction
  // (low) and its band (high), which lower and pick the level it needs.
  const int reduction = bag ? bag->m_wHandValue & 0xFF : 0;
  const int band = bag ? bag->m_wHandValue >> 8 : 0;
  const int mx = g_wMouseX, my = g_wMouseY;
  for (int i = 0; i < count; ++i) {
    const SlotHitRow& r = rows[i];
    if (hand) {
      BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(hand));
      if (def == nullptr) return 0;
      if (r.HitTest(mx, my)) {
        const bool wearable =
            def->CanWear(player->m_iPlayerClassIndex, player->GetLevel(), -reduction, band, nullptr) != 0;
        bool fits = false;
        if (r.byKind == SLOT_HIT_EQUIP)
          fits = def->AsEquipmentDef() && CanEquipmentGoInSlot(def, r.iSlot);
        else
          fits = def->AsBodyCompoDef() && CanBodyCompoGoInSlot(def, r.iSlot);
        DrawTint(wearable && fits ? g_pBlueTex : g_pRedTex, r.iLeft, r.iTop, r.iRight - r.iLeft + 1,
                 r.iBottom - r.iTop + 1);
      }
    }
    DrawEquipSlotItem(rects, count, wearer, i, player->GetBodyType());
  }
  return 1;
}
