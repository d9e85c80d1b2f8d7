// The shadow-map draw of a unit, the team side model's grey shadow and the
// marks drawn above the heads of marked units.
#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/unit_overlay.h"
#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "core/state/current_zone.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"

namespace {
constexpr int kDriverA = 10000;
constexpr int kDriverB = 10010;
constexpr int kActionFirstFrame = 2;

void DrawList(BCVoUnit* unit, const BSUnitOverlay& list) {
  for (int i = 0; i < list.iCount; ++i) DrawUnitOverlayEntry(unit, list.aEntries[i]);
}
}  // namespace

int BCVoUnit::DrawShadowMapCaster(int technique, int a, int b) {
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (mine == nullptr || m_pModel == nullptr) return 0;
  // The tests are made afresh here and do not go through the frame record, so they see the flags
  // as they are at this call.
  if (UnitHidesOtherPlayers() && IsOtherPlayerHidden(this, mine)) return 0;
  if (IsOtherGuildHidden(this, mine)) return 0;
  // Answers 1 with nothing drawn, as DrawShadowCaster does for its skipped units.
  if (HasCompanion() && (m_iDefId == kDriverA || m_iDefId == kDriverB)) return 1;
  if (m_byInvisible) return 0;
  if (IsRiding()) {
    BCVoUnit* link = m_hMount.GetUnit();
    if (link && link->m_byInvisible) return 0;
  }
  const float kept = g_fUnitDrawScale;
  SetUnitWorldMatrix(this, GetDrawScale(), m_fGroundY);
  // This one action casts the shadow of its frame 0 throughout, whatever frame the unit has
  // reached.
  PoseUnitModel(m_pModel, m_matWorld, m_byAction == kActionFirstFrame ? 0 : m_byFrame, true);
  // A technique of 0 draws with no effect passed.
  m_pModel->DrawShadow(technique ? g_bcDxEffectMgr.m_pShadowMapEffect : nullptr, a, b);
  m_pModel->ReleaseMeshes();
  g_fUnitDrawScale = kept;
  return 1;
}

int BCVoUnit::DrawSubstituteShadow() {
  if (!m_bInWorld || m_byInvisible || IsRiding() || m_bHiddenInZone30) return 0;
  BCVoObjectDef* found = g_bcVoDefMgr.GetDef(uint32_t(UnitSideModelDefId(this)));
  BCVoUnitDef* def = found ? found->AsUnitDef() : nullptr;
  const float kept = g_fUnitDrawScale;
  // def may be null here; the pose then answers 0 and nothing is drawn. The scale kept above
  // undoes the change a successful pose makes.
  const int posed = PoseUnitSideModel(this, def);
  if (posed) m_substituteModel.DrawPlain();
  g_fUnitDrawScale = kept;
  return posed;
}

int BCVoUnit::DrawMarkedEffects() {
  // A unit whose marker does not hold the live value is left alone before its other fields are
  // read.
  if (m_dwInitMarker != UNIT_LIVE_MARKER || m_byInvisible) return 0;
  BSUnitOverlay list;
  AddUnitMarkedEffects(this, &list);
  DrawList(this, list);
  // Depth writing is on after the list, in whatever state its entries left it.
  GfxSetZWriteEnable(1, 0);
  g_fUnitDrawScale = 0.5f;
  return 1;
}

int BCVoUnit::DrawZoneMark() {
  BSUnitOverlay list;
  // Without a mark the list is not drawn and the answer is 0.
  if (!AddUnitZoneMark(this, &list)) return 0;
  DrawList(this, list);
  return 1;
}
