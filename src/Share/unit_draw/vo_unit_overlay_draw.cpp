// The unit's effects overlay drawn over its model: the model rebuilt from
// the worn parts only to find the items' attach frames, then the items'
// own glows, the listed glows and effects, swing trails and the
// definition's attached effects, depth writes off meanwhile.
#include <cstdio>
#include <unordered_set>

#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/unit_overlay.h"
#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "Share/unit_worn/unit_look.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/btf.h"
#include "engine/model/btf_frame.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/ani_key_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/glow.h"
#include "objects/glow_def.h"
#include "objects/sfx.h"
#include "objects/sfx_def.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/matrix.h"

namespace {
constexpr int kActionStrike = 3;
constexpr const char* kTrailStart = "kal_start";
constexpr const char* kTrailEnd = "kal_end";

BCEquipment* WornItem(BCVoUnit* unit, int slot) {
  BCVoObject* worn = unit->GetEquip(slot);
  return worn ? worn->AsEquipment() : nullptr;
}

Vec3 Translation(const Mat4& m) { return Vec3{m.m[3][0], m.m[3][1], m.m[3][2]}; }

// The frame of the item part's mesh in the unit's model.
BTFFrame* PartFrame(BCVoUnit* unit, int slot, int part, const char* name) {
  BCEquipment* item = WornItem(unit, slot);
  BCEquipmentDef* def = item ? item->GetDefinition() : nullptr;
  if (def == nullptr) return nullptr;
  CBTF* mesh = unit->m_pModel->GetEquipMesh(def->GetPartSlot(part, 0));
  return mesh ? mesh->FindFrame(name) : nullptr;
}

// The overlay names its effects every frame; the database tries a missing
// record again on each request and logs each try, so an id found missing
// is asked for once and then skipped.
BCSfxDef* SfxDef(int id) {
  static std::unordered_set<int> s_missing;
  if (s_missing.count(id)) return nullptr;
  BCSfxDef* def = dynamic_cast<BCSfxDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
  if (def == nullptr) s_missing.insert(id);
  return def;
}

// Swing trails of an item with the trail flag or a first level value:
// samples while the strike's hit frame is near, cleared outside it.
void DrawItemTrail(BCVoUnit* unit, BCEquipment* item, int bodyType) {
  BCEquipmentDef* def = item->GetDefinition();
  if (def == nullptr || !(def->m_bSwingTrail || item->GetItemValue1() != 0)) return;
  BCAniKeyDef* keys = unit->GetAniKeyDef();
  const int hit = keys ? keys->GetKeyAttrA(unit->m_byAction, unit->m_byAnimKey) : 0;
  const int frame = unit->m_byFrame;
  int finished = 0;
  if (unit->m_byAction == kActionStrike && frame >= hit - 3 && frame <= hit + 2) {
    for (int part = 0; part < EQUIP_TRAIL_PARTS; ++part) {
      CBTF* mesh = unit->m_pModel->GetEquipMesh(def->GetPartSlot(part, 0));
      if (mesh == nullptr || def->GetPartModel(part, bodyType, 0) == nullptr) continue;
      BTFFrame* a = mesh->FindFrame(kTrailStart);
      BTFFrame* b = mesh->FindFrame(kTrailEnd);
      if (a && b) item->AddTrailPoint(part, Translation(a->m_matCombined), Translation(b->m_matCombined));
    }
    finished = frame == hit + 2 || frame - 1 == unit->m_pModel->GetAnimFrameCount();
  } else if (item->GetTrailCount(0) > 0) {
    for (int part = 0; part < EQUIP_TRAIL_PARTS; ++part)
      if (def->GetPartModel(part, bodyType, 0)) item->ClearTrail(part);
  }
  item->DrawTrails(bodyType, finished);
}
}  // namespace

void DrawUnitOverlayEntry(BCVoUnit* unit, const BSUnitOverlayEntry& entry) {
  BCUnitModel* model = unit->m_pModel;
  const int b = unit->GetBodyType();
  switch (entry.byKind) {
    case UNIT_OVERLAY_LEVEL_GLOW: {
      BCGlowDef* def = dynamic_cast<BCGlowDef*>(entry.pGlowDef);
      if (def == nullptr || model == nullptr) return;
      BCGlow glow(def);
      glow.SetFrames(entry.iFrame);
      glow.Bind(model, b, entry.byPart);
      glow.Draw(model, entry.bSecond ? 1 : b, entry.byPart, entry.bSecond);
      return;
    }
    case UNIT_OVERLAY_FRAME_FX: {
      if (model == nullptr) return;
      BCSfxDef* def = SfxDef(entry.iDefId);
      BTFFrame* frame =
          def ? PartFrame(unit, entry.bySlot, entry.byPart, entry.byGlowPoint == 2 ? "glow2" : "glow1") : nullptr;
      if (frame == nullptr) return;
      BCSfx fx(def);
      const Vec3 at = Translation(frame->m_matCombined);
      fx.EnterWorld(at.x, at.y, at.z, -1, 0, 0);
      fx.SetFrame(entry.iFrame);
      fx.DrawAt(frame->m_matCombined);
      return;
    }
    case UNIT_OVERLAY_POINT_FX: {
      BCSfxDef* def = SfxDef(entry.iDefId);
      if (def == nullptr) return;
      BCSfx fx(def);
      fx.EnterWorld(entry.vPoint.x, entry.vPoint.y, entry.vPoint.z, -1, 0, 0);
      fx.SetFrame(entry.iFrame);
      if (entry.byDraw == UNIT_OVERLAY_DRAW_SELF) {
        fx.m_bPlainDraw = 0;
        fx.Draw(0, 0, 0);
      } else {
        fx.DrawAt(MatrixIdentity());
      }
      return;
    }
    default: return;
  }
}

void BCVoUnit::Draw() {
  BSUnitOverlay list;
  const int shown = CollectOverlay(&list);
  if (shown == 0) return;
  if (shown == 2 || m_pModel == nullptr) {
    for (int i = 0; i < list.iCount; ++i) DrawUnitOverlayEntry(this, list.aEntries[i]);
    return;
  }
  SetDrawScaleFromDef();
  BSUnitLook look;
  BuildUnitModelForDraw(this, UNIT_LOOK_WORN, false, &look);
  PoseUnitModel(m_pModel, m_matWorld, m_byFrame, true);
  ++m_iGlowFrame;
  ++m_iFxFrame;
  GfxSetZWriteEnable(0, 0);
  const int b = look.iBodyType;
  // The worn items, looked up once for the glows and the trails (drawing
  // changes none of them).
  BCEquipment* worn[UNIT_EQUIP_SLOTS] = {};
  bool negative = false;
  ForUnitModelBits(UnitWornEquipSlots(this, &negative), [&](int slot) { worn[slot] = WornItem(this, slot); });
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCEquipment* item = worn[slot];
    if (item == nullptr) continue;
    if (BCGlow* glow = item->GetGlow()) {
      glow->Bind(m_pModel, b, 0);
      glow->Draw(m_pModel, b, 0, 0);
    }
  }
  for (int i = 0; i < list.iCount; ++i) DrawUnitOverlayEntry(this, list.aEntries[i]);
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot)
    if (BCEquipment* item = worn[slot]) DrawItemTrail(this, item, b);
  ForUnitModelBits(m_uDefSfxMask, [&](int i) {
    BCSfx* fx = GetDefSfx(i);
    if (fx == nullptr) return;
    Vec3 at;
    if (fx->m_pDef && fx->m_pDef->m_byGroundHeight) {
      at = Vec3{m_vPos.x, m_fGroundY, m_vPos.z};
    } else {
      GetEffectAttachPoint(i, &at);
    }
    fx->SetPosNow(at.x, at.y, at.z);
    fx->Draw(0, 0, 0);
  });
  if (list.bFishing) ++m_iFishFxFrame;
  m_pModel->ReleaseMeshes();
  GfxSetZWriteEnable(1, 0);
  g_fUnitDrawScale = 0.5f;
}
