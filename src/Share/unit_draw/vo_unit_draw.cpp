// The unit's model draw: who may be seen, the appearance build, the class
// weapon of a meca carrier and the draw itself; the team side model, the
// ground-shadow draw and the debug bounding box.
#include <cstring>
#include <typeinfo>

#include "Share/class_weapon_ids.h"
#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "Share/unit_worn/unit_look.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "engine/cache/asset_generation.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/model_pose_frame.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "rules/tables/unit_id_family.h"

namespace {
// What the model draw's filter decided.
enum class Seen { kHidden, kSelf, kSide };

// The first test that matches decides. In a team zone another player's unit answers kSide before
// its own shown flags are read, so DrawSubstitute has to test those flags itself.
Seen ModelFilter(BCVoUnit* unit) {
  if (IsCastleStructureUnitId(unit->m_iDefId) && unit->GetCmdCode() != UNIT_CMD_SHOW_STRUCTURE) return Seen::kHidden;
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  // With no own unit nothing is drawn, and the tests below can count on mine not being null.
  if (mine == nullptr) return Seen::kHidden;
  if (UnitHidesOtherPlayers() && IsOtherPlayerHidden(unit, mine)) return Seen::kHidden;
  if (IsOtherGuildHidden(unit, mine)) return Seen::kHidden;
  if (InUnitTeamZone()) {
    // A riding link that resolves to no unit hides the unit too, since null differs from mine.
    // This comes before the kSide answer, so such a rider gets no side model.
    if (unit->IsRiding() && unit->m_hMount.GetUnit() != mine) return Seen::kHidden;
    if (unit->GetUnitCategory() == UNIT_CATEGORY_PLAYER && !IsOwnOrSlave(unit, mine)) return Seen::kSide;
  }
  if (!unit->m_bInWorld || !UnitAndLinkShown(unit)) return Seen::kHidden;
  if (IsCarrierCompanionHidden(unit)) return Seen::kHidden;
  return Seen::kSelf;
}

// The ground-shadow pass's decision (the model checked by the caller).
UnitFrameShadow ShadowFilter(BCVoUnit* unit) {
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (mine == nullptr) return UNIT_FRAME_SHADOW_NONE;
  if (UnitHidesOtherPlayers() && IsOtherPlayerHidden(unit, mine)) return UNIT_FRAME_SHADOW_NONE;
  if (IsOtherGuildHidden(unit, mine)) return UNIT_FRAME_SHADOW_NONE;
  // Decided before the invisible and riding tests, which DrawSubstituteShadow makes again for the
  // side model.
  if (InUnitTeamZone() && unit->GetUnitCategory() == UNIT_CATEGORY_PLAYER && !IsOwnOrSlave(unit, mine))
    return UNIT_FRAME_SHADOW_SIDE;
  // Kept apart from NONE because DrawShadowCaster answers 1 for it, though it draws nothing.
  if (unit->HasCompanion() && IsMecaDriverKind(unit->m_iDefId)) return UNIT_FRAME_SHADOW_SKIPPED;
  if (unit->m_byInvisible) return UNIT_FRAME_SHADOW_NONE;
  if (unit->IsRiding()) {
    BCVoUnit* link = unit->m_hMount.GetUnit();
    if (link && link->m_byInvisible) return UNIT_FRAME_SHADOW_NONE;
  }
  return UNIT_FRAME_SHADOW_MODEL;
}

// Whether the model holds the slots of mode's look at level as the frame's
// last apply left them, unwritten since: applying the look again would
// write only its colour and glow values (which a draw may have cleared).
bool LookHeld(BCVoUnit* unit, int mode, int level) {
  const BSUnitFrameRecord& r = unit->m_frameRecord;
  const uint32_t frame = g_uModelPoseFrame;
  // Frame 0 never counts as a match, so a look is not reused outside a numbered frame.
  if (frame == 0 || r.uLookFrame != frame || r.pLookModel != unit->m_pModel || r.iLookLevel != level) return false;
  // The write count catches a slot written by other code since the apply, and the generation
  // catches a change of the assets behind the slots.
  if (r.uLookWrites != unit->m_pModel->GetWriteCount() || r.uLookGeneration != GetAssetGeneration()) return false;
  return r.byLookMode == mode || unit->m_lookCache.ModesWriteSame(level);
}

// The member order has to follow kLineFvf: the position first, then the diffuse colour. The size
// of this struct is also the stream stride.
struct LineVertex {
  float x, y, z;
  uint32_t colour;
};
constexpr uint32_t kLineFvf = GFX_FVF_XYZ | GFX_FVF_DIFFUSE;
constexpr uint32_t kBoxColour = 0xFFFFFF00u;
// The 12 edges of the corner order (bit 0 x, bit 1 y, bit 2 z).
constexpr uint32_t kBoxEdges[24] = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7, 7, 6, 6, 4, 0, 4, 1, 5, 2, 6, 3, 7};
}  // namespace

const BSUnitFrameRecord& UnitFrameRecord(BCVoUnit* unit) {
  BSUnitFrameRecord& r = unit->m_frameRecord;
  const uint32_t frame = g_uModelPoseFrame;
  if (frame != 0 && r.uFrame == frame) return r;
  // All three decisions are taken at once, even if the caller needs just one, so the later passes
  // of the frame agree with it when a flag changes in between.
  r.bySeen = uint8_t(ModelFilter(unit));
  r.byDrawMode = uint8_t(unit->GetDrawMode());
  r.byShadow = ShadowFilter(unit);
  r.uFrame = frame;
  return r;
}

uint32_t UnitWornEquipSlots(BCVoUnit* unit, bool* negative) {
  BSUnitFrameRecord& r = unit->m_frameRecord;
  // The counter is one global for all units, so when it moves each unit scans its handles again on
  // its next call.
  if (!r.bWornKnown || r.uWornWrites != g_uWornPartWrites) {
    uint32_t slots = 0;
    bool below = false;
    for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
      const int index = unit->m_hEquip[slot].Index();
      // A negative index sets the bit as well: indices 7 in slot 0 and -1 in slot 3 give mask 9,
      // with the negative flag set.
      if (index != 0) slots |= 1u << slot;
      below = below || index < 0;
    }
    r.uWornEquip = slots;
    r.bWornNegative = below ? 1 : 0;
    r.uWornWrites = g_uWornPartWrites;
    r.bWornKnown = 1;
  }
  *negative = r.bWornNegative != 0;
  static_assert(UNIT_EQUIP_SLOTS < 32);
  // The exact type is compared, so a derived unit gets every bit set. The negative flag still
  // comes from the handles.
  return typeid(*unit) == typeid(BCVoUnit) ? r.uWornEquip : (1u << UNIT_EQUIP_SLOTS) - 1;
}

int BuildUnitModelForDraw(BCVoUnit* unit, int mode, bool replace, BSUnitLook* look) {
  BCUnitModel* model = unit->m_pModel;
  const float scale = unit->GetDrawScale();
  // The unit is placed again before the matrix is made, so a position or ground height that
  // SetPosition changes is already in it.
  if (replace && scale != unit->m_fLastDrawScale) {
    unit->m_fLastDrawScale = scale;
    unit->SetPosition(unit->m_vPos, unit->m_iNavTriangle, 0);
  }
  SetUnitWorldMatrix(unit, scale, unit->m_fGroundY);
  const int level = unit->GetDrawLevel();
  if (BCAniKeyDef* keys = unit->GetAniKeyDef()) {
    // The source is copied and only its pDef replaced, which keeps the model's other source
    // values.
    BCUnitModelSource source = model->m_b3rSource;
    source.pDef = keys;
    model->SetB3RSource(source);
  }
  // The other mode's kept values are this mode's when the model holds its
  // look (LookHeld): those of the look the model holds are put back, which
  // the frame's earlier passes have read already.
  if (LookHeld(unit, mode, level) && unit->m_lookCache.PutBackValues(unit->m_frameRecord.byLookMode, model)) {
    look->iBodyType = unit->m_frameRecord.iBodyType;
    return level;
  }
  unit->BuildLook(mode, look);
  unit->ApplyLook(*look, model, level, true);
  // Recorded after ApplyLook, so the look's own writes are part of the stored count and only later
  // ones make LookHeld fail.
  if (g_uModelPoseFrame != 0) {
    BSUnitFrameRecord& r = unit->m_frameRecord;
    r.uLookFrame = g_uModelPoseFrame;
    r.byLookMode = uint8_t(mode);
    r.pLookModel = model;
    r.iLookLevel = level;
    r.uLookWrites = model->GetWriteCount();
    r.uLookGeneration = GetAssetGeneration();
    r.iBodyType = look->iBodyType;
  }
  return level;
}

// Needs a look already applied, because bodyType comes from it. The caller hands the answered mask
// to ClearCarrierWeaponPose after the draw; 0 means nothing was overridden.
uint32_t SetCarrierWeaponPose(BCVoUnit* unit, int bodyType) {
  if (!unit->IsRiding() || !IsMecaCarrierKind(unit->m_iDefId)) return 0;
  BCVoUnit* link = unit->m_hMount.GetUnit();
  if (link == nullptr || link->GetCmdCode() != UNIT_CMD_CARRIER_POSE) return 0;
  BCVoObjectDef* found = g_bcVoDefMgr.GetDef(uint32_t(MapKindToItemId(unit->GetClass())));
  BCEquipmentDef* def = found ? found->AsEquipmentDef() : nullptr;
  if (def == nullptr) return 0;
  uint32_t slots = 0;
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    if (def->GetPartModel(part, bodyType, 0) == nullptr) continue;
    const int slot = def->GetPartSlot(part, 0);
    // The range test also keeps the shift below valid. Parts placed in slots 2 and 5 answer 4 | 32
    // = 36.
    if (slot < 0 || slot >= UNIT_MODEL_EQUIP_SLOTS) continue;
    const BCUnitModelSlot fill{def, part, bodyType, 0};
    unit->m_pModel->SetEquipOverride(&fill, slot);
    slots |= 1u << slot;
  }
  return slots;
}

// Only slots named in the mask are emptied, so a mask of 0 leaves the model untouched.
void ClearCarrierWeaponPose(BCUnitModel* model, uint32_t slots) {
  for (int slot = 0; slot < UNIT_MODEL_EQUIP_SLOTS; ++slot)
    if (slots & (1u << slot)) model->SetEquipOverride(nullptr, slot);
}

void DrawUnitModelOnce(BCVoUnit* unit, BCUnitModel* model, int technique, int a, int b) {
  // The fading draw uses neither a and b nor the unit's draw flags.
  if (unit->m_byFadeOut != 0) {
    model->DrawFaded(unit->m_byFadeOut, 0, technique);
    return;
  }
  // The unit's flags join those already on the model. The field is zeroed after the draw, so flags
  // set on the model beforehand do not outlast it either.
  model->m_dwDrawFlags |= unit->m_dwDrawFlags;
  model->Draw(technique, a, b);
  model->m_dwDrawFlags = 0;
}

int BCVoUnit::DrawModel(int technique, int a, int b) {
  if (m_pModel == nullptr) return 0;
  const Seen seen = Seen(UnitFrameRecord(this).bySeen);
  if (seen == Seen::kHidden) return 0;
  if (seen == Seen::kSide) return DrawSubstitute(technique, a, b);

  SetDrawScaleFromDef();
  m_pModel->FadeStep();
  BSUnitLook look;
  BuildUnitModelForDraw(this, UNIT_LOOK_DRESSED, true, &look);
  // The weapon goes on after the look and before the pose, and comes off after the draw, so the
  // next pass does not find it in the slots.
  const uint32_t posed = SetCarrierWeaponPose(this, look.iBodyType);
  PoseUnitModel(m_pModel, m_matWorld, m_byFrame, true);
  // A hidden dead unit is still built and posed, and the method still answers 1; only the draw is
  // left out.
  if (!IsDeadHideable(this)) DrawUnitModelOnce(this, m_pModel, technique, a, b);
  m_pModel->ReleaseMeshes();
  ClearCarrierWeaponPose(m_pModel, posed);
  // The shared scale is set to a fixed 0.5 here, while the shadow draws put back a kept value.
  g_fUnitDrawScale = 0.5f;
  return 1;
}

int BCVoUnit::DrawSubstitute(int technique, int a, int b) {
  // ModelFilter answers kSide without reading these flags, so they are tested here.
  if (!m_bInWorld || m_byInvisible || IsRiding()) return 0;
  if (g_iCurrentZone == UNIT_ZONE_TEAM_B && m_bHiddenInZone30) return 0;
  BCVoObjectDef* found = g_bcVoDefMgr.GetDef(uint32_t(UnitSideModelDefId(this)));
  BCVoUnitDef* def = found ? found->AsUnitDef() : nullptr;
  if (def == nullptr) return 0;
  // PoseUnitSideModel changes g_fUnitDrawScale, which is why the scale is set again below whether
  // or not anything was drawn.
  const int posed = PoseUnitSideModel(this, def);
  if (posed) DrawUnitModelOnce(this, &m_substituteModel, technique, a, b);
  g_fUnitDrawScale = 0.5f;
  return posed;
}

// No look is built here: the model casts its shadow with the slots it holds at the time.
int BCVoUnit::DrawShadowCaster() {
  if (m_pModel == nullptr) return 0;
  switch (UnitFrameRecord(this).byShadow) {
    case UNIT_FRAME_SHADOW_MODEL: break;
    case UNIT_FRAME_SHADOW_SIDE: return DrawSubstituteShadow();
    case UNIT_FRAME_SHADOW_SKIPPED: return 1;
    default: return 0;
  }
  const float kept = SetDrawScaleFromDef();
  SetUnitWorldMatrix(this, GetDrawScale(), m_fGroundY);
  PoseUnitModel(m_pModel, m_matWorld, m_byFrame, true);
  m_pModel->DrawPlain();
  m_pModel->ReleaseMeshes();
  g_fUnitDrawScale = kept;
  return 1;
}

// Both buffers live for this one call. Each early return releases what was created before it, and
// the answer is 1 only when both buffers were filled and the box drawn.
int BCVoUnit::DrawBoundingBox() {
  Vec3 lo, hi;
  if (!GetWorldBounds(&lo, &hi)) return 0;
  GfxVertexBuffer* vertices = nullptr;
  if (GfxFailed(GfxCreateVertexBuffer(8 * sizeof(LineVertex), GFX_USAGE_WRITEONLY, kLineFvf, GFX_POOL_SYSTEMMEM,
                                      &vertices)) ||
      vertices == nullptr)
    return 0;
  GfxIndexBuffer* indices = nullptr;
  if (GfxFailed(GfxCreateIndexBuffer(sizeof kBoxEdges, 0, GFX_FMT_INDEX32, GFX_POOL_SYSTEMMEM, &indices)) ||
      indices == nullptr) {
    vertices->Release();
    return 0;
  }
  bool filled = false;
  void* data = nullptr;
  if (!GfxFailed(vertices->Lock(0, 0, &data, 0)) && data) {
    LineVertex* v = static_cast<LineVertex*>(data);
    // The bits of i choose the low or high side of each axis: corner 5 (binary 101) is hi.x, lo.y,
    // hi.z. kBoxEdges relies on this numbering.
    for (int i = 0; i < 8; ++i)
      v[i] = LineVertex{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, kBoxColour};
    vertices->Unlock();
    // Cleared so that the test after the second lock cannot pass on the vertex pointer.
    data = nullptr;
    if (!GfxFailed(indices->Lock(0, 0, &data, 0)) && data) {
      std::memcpy(data, kBoxEdges, sizeof kBoxEdges);
      indices->Unlock();
      filled = true;
    }
  }
  if (filled) {
    GfxSetTexture(0, nullptr, 0);
    GfxSetLighting(0, 0);
    GfxSetAlphaTestEnable(0, 0);
    // The corners are world positions already, so the world transform must add nothing.
    const Mat4 identity = MatrixIdentity();
    GfxSetTransform(GFX_TS_WORLD, &identity);
    GfxSetVertexShader(nullptr);
    GfxSetFVF(kLineFvf);
    GfxSetStreamSource(0, vertices, 0, sizeof(LineVertex));
    GfxSetIndices(indices);
    // 8 vertices and 12 lines, two indices to a line, use up the 24 entries of kBoxEdges.
    GfxDrawIndexedPrimitive(GFX_PT_LINELIST, 0, 0, 8, 0, 12);
  }
  indices->Release();
  vertices->Release();
  return filled ? 1 : 0;
}
