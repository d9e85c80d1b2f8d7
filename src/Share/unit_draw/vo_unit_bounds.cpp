// The unit's size and shape in the world: its draw scale, the picking box,
// the model box in the world, the footprint, the named points of its posed
// model and the screen position of its name tag.
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/util/id_predicates.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/ani_key_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/gfx/gfx_device.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "world/terrain.h"

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr int kFigureZone26 = 26;
constexpr int kFigureZone30 = 30;
constexpr int kFigureDef26 = 16232;
constexpr int kFigureDef26Event = 16233;
constexpr int kFigureDef30 = 18444;

// The model marks a point it does not have in x alone, so y and z are not looked at.
bool Missing(const Vec3& p) { return p.x == UNIT_MODEL_NO_POINT; }

// The side-figure definition of the special zones, null elsewhere or when
// it cannot be had.
BCVoUnitDef* FigureDef(const BCVoUnit* unit) {
  // In zone 26 an odd side lies three ids below the even one: phase 0 gives 16232 or 16229, other
  // phases 16233 or 16230. Every other zone gets the zone-30 figure, so callers test InFigureZone
  // first.
  int id = 0;
  if (g_iCurrentZone == kFigureZone26) {
    id = g_iTeamEventPhase == 0 ? kFigureDef26 : kFigureDef26Event;
    if (unit->m_iSide & 1) id -= 3;
  } else {
    id = kFigureDef30;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  return def ? def->AsUnitDef() : nullptr;
}

bool InFigureZone() {
  return g_iCurrentZone == kFigureZone26 || (g_iCurrentZone == kFigureZone30 && g_iNationCode == 0);
}
}  // namespace

// While riding is set, the status of the unit behind m_hMount decides and this unit's own flags
// are ignored. Grown and shrunk multiply: 1.5 * 0.5 = 0.75. The result also carries
// g_fUnitDrawScale, so it depends on what that global holds at the call.
float BCVoUnit::GetDrawScale() {
  float factor = 1.0f;
  if (IsRiding()) {
    if (BCVoUnit* rider = m_hMount.GetUnit()) {
      if (rider->m_dwStatus1 & UNIT_STATUS1_GROWN) factor = (GetClass() == 4 || GetClass() == 11) ? 1.2f : 1.5f;
      if (rider->m_dwStatus1 & UNIT_STATUS1_SHRUNK) factor *= 0.5f;
    }
  } else {
    if (m_dwStatus1 & UNIT_STATUS1_GROWN) factor = GetClass() == UNIT_CLASS_SOHWANSU ? 1.2f : 1.5f;
    if (m_dwStatus1 & UNIT_STATUS1_SHRUNK) factor *= 0.5f;
  }
  return g_fUnitDrawScale * factor;
}

// Answers 0 with both outputs untouched when no box can be given. In the figure zones other
// players' units get the box of the side figure, standing on the terrain, instead of their own.
int BCVoUnit::GetBoundingBox(Vec3* outMin, Vec3* outMax) {
  const float scale = GetDrawScale();
  if (InFigureZone()) {
    BCVoUnit* mine = g_bcMyUnit.GetUnit();
    if (IsRiding()) {
      BCVoUnit* rider = m_hMount.GetUnit();
      // In a figure zone a unit in the riding state has a box only if the unit behind m_hMount is
      // the player's own, or cannot be found.
      if (rider && rider != mine) return 0;
    }
    BCVoUnitDef* figure = FigureDef(this);
    if (figure == nullptr) return 0;
    // Units that are not players, the player's own unit and its sohwansu slave keep their real
    // shape and fall through to the common box below.
    const bool ownShape = GetUnitCategory() != UNIT_CATEGORY_PLAYER || this == mine ||
                          (GetClass() == UNIT_CLASS_SOHWANSU && mine && mine->IsMySohwansuSlave(this));
    if (!ownShape) {
      const float half = float(UnitDefFootprintWidth(figure)) * scale * 0.5f;
      const float bottom = g_bcTerrain.GetNavTriHeight(m_vPos.x, m_vPos.z, m_iNavTriangle);
      *outMin = Vec3{m_vPos.x - half, bottom, m_vPos.z - half};
      *outMax = Vec3{m_vPos.x + half, bottom + scale * float(UnitDefFootprintHeight(figure)), m_vPos.z + half};
      return 1;
    }
  }
  if (m_pUnitDef == nullptr) return 0;
  // The stance goes before the two raised definitions, so the lifts never add up. The lift is
  // scaled as well: 25 at scale 0.5 raises the box by 12.5.
  float lift = 0.0f;
  if (m_bStance)
    lift = 25.0f;
  else if (m_iDefId == 19055 || m_iDefId == 16204)
    lift = 28.0f;
  // The box is centred on the unit: a footprint width of 40 at scale 0.5 reaches 10 to each side.
  const float half = float(UnitDefFootprintWidth(m_pUnitDef)) * scale * 0.5f;
  const float bottom = m_vPos.y + scale * lift;
  *outMin = Vec3{m_vPos.x - half, bottom, m_vPos.z - half};
  *outMax = Vec3{m_vPos.x + half, bottom + scale * float(UnitDefFootprintHeight(m_pUnitDef)), m_vPos.z + half};
  return 1;
}

int BCVoUnit::GetCollisionBox(Vec3* outMin, Vec3* outMax) {
  GetBoundingBox(outMin, outMax);
  return 1;
}

// Index 0 is x and index 1 is z. m_fRadius is used as it stands, without the draw scale.
int BCVoUnit::GetFootprint(float outMin[2], float outMax[2]) {
  outMin[0] = m_vPos.x - m_fRadius;
  outMin[1] = m_vPos.z - m_fRadius;
  outMax[0] = m_vPos.x + m_fRadius;
  outMax[1] = m_vPos.z + m_fRadius;
  return 1;
}

int BCVoUnit::GetWorldBounds(Vec3* outMin, Vec3* outMax) {
  // GetDrawScale multiplies the global, so the definition's scale must be set before it is asked.
  // The kept value goes back at the end, or later draws would use this unit's scale.
  const float kept = SetDrawScaleFromDef();
  const float s = GetDrawScale();
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani) {
    // The box is read right below, so a model is asked for first while its first value is still
    // the unset mark.
    if (ani->m_afBox[0] == ANIKEY_BOX_UNSET) ani->GetB3RModel(0, 2);
    const float* b = ani->m_afBox;
    *outMin = Vec3{m_vPos.x + s * b[0], m_vPos.y + s * b[1], m_vPos.z + s * b[2]};
    *outMax = Vec3{m_vPos.x + s * b[3], m_vPos.y + s * b[4], m_vPos.z + s * b[5]};
  } else {
    // Without a key definition a plain box stands in: at scale 0.5 it reaches 50 to each side and
    // 50 up from the position.
    const float c = 100.0f * s;
    *outMin = Vec3{m_vPos.x - c, m_vPos.y, m_vPos.z - c};
    *outMax = Vec3{m_vPos.x + c, m_vPos.y + c, m_vPos.z + c};
  }
  g_fUnitDrawScale = kept;
  return 1;
}

// Scales, then turns, then moves, so the position itself is not scaled. The caller chooses the
// height h: the ground height for the attach and fire points, m_vPos.y for the named ones.
Mat4 BCVoUnit::PointMatrix(float s, float h) const {
  return MatrixMultiply(MatrixMultiply(MatrixScaling(s, s, s), MatrixRotationY(-m_fAngle - kHalfPi)),
                        MatrixTranslation(m_vPos.x, h, m_vPos.z));
}

void BCVoUnit::GetAttachPoints(Vec3* firePoint1, Vec3* firePoint2, Vec3* detonation, Vec3* sfxPoint1, Vec3* sfxPoint2,
                               Vec3* bullet1, Vec3* firePoint1b, Vec3* firePoint2b, Vec3* upPoint, Vec3* saddle,
                               int updateEquipment, int ridingNames) {
  SetDrawScaleFromDef();
  const float s = GetDrawScale();
  const float h = m_fGroundY;
  // Serves only the fallback loop below, so its order does not matter; UpdatePose takes the
  // pointers in an order of its own.
  Vec3* points[10] = {firePoint1, firePoint2, detonation, sfxPoint1,   sfxPoint2,
                      bullet1,    upPoint,    saddle,     firePoint1b, firePoint2b};
  if (m_pModel)
    m_pModel->UpdatePose(m_byFrame, PointMatrix(s, h), firePoint1, firePoint2, detonation, sfxPoint1, sfxPoint2,
                         bullet1, upPoint, saddle, firePoint1b, firePoint2b, updateEquipment, ridingNames);
  // Each requested point gets a usable value: one the model lacks, or all without a model, lies 32
  // times the scale above the ground height, 16 at scale 0.5. Null pointers are points not asked
  // for.
  for (Vec3* p : points)
    if (p && (m_pModel == nullptr || Missing(*p))) *p = Vec3{m_vPos.x, h + 32.0f * s, m_vPos.z};
  g_fUnitDrawScale = 0.5f;
}

// Passes on the model's answer without a fallback point, and uses the global scale as the caller
// left it.
int BCVoUnit::GetWeaponFirePoints(Vec3 out[4], int equipSlot) {
  if (m_pModel == nullptr) return 0;
  return m_pModel->GetWeaponFirePoints(m_byFrame, PointMatrix(GetDrawScale(), m_fGroundY), &out[0], &out[1], &out[2],
                                       &out[3], equipSlot);
}

namespace {
// s and h must be those the world matrix was built from, so the fallback lies at the same unit and
// height. Without a model out was never written, hence the null test before Missing reads it.
void NamedPoint(BCVoUnit* unit, const char* name, Vec3* out, float s, float h, const Mat4& world) {
  if (unit->m_pModel) unit->m_pModel->GetFramePosition(name, unit->m_byFrame, world, out);
  if (unit->m_pModel == nullptr || Missing(*out)) *out = Vec3{unit->m_vPos.x, h + 32.0f * s, unit->m_vPos.z};
}
}  // namespace

void BCVoUnit::GetEffectAttachPoint(int index, Vec3* out) {
  char name[16];
  // The index counts from 0 and the frame names from 1: index 0 looks up "sfx1".
  std::snprintf(name, sizeof name, "sfx%d", index + 1);
  const float s = GetDrawScale();
  NamedPoint(this, name, out, s, m_vPos.y, PointMatrix(s, m_vPos.y));
}

void BCVoUnit::GetRidePoint(Vec3* out) {
  const float s = GetDrawScale();
  NamedPoint(this, "uppoint", out, s, m_vPos.y, PointMatrix(s, m_vPos.y));
}

// SetAction seats the unit behind m_hMount here; a model without this frame still gives a seat, by
// the fallback of NamedPoint.
void BCVoUnit::GetSaddlePoint(Vec3* out) {
  const float s = GetDrawScale();
  NamedPoint(this, "had", out, s, m_vPos.y, PointMatrix(s, m_vPos.y));
}

void BCVoUnit::GetAttachPoint(Vec3* out) {
  const float s = GetDrawScale();
  NamedPoint(this, "bip01_headnub", out, s, m_vPos.y, PointMatrix(s, m_vPos.y));
}

void BCVoUnit::GetCameraPoint(Vec3* out) {
  const float s = GetDrawScale();
  NamedPoint(this, "camera", out, s, m_vPos.y, PointMatrix(s, m_vPos.y));
}

// Works on the substitute model at terrain height and takes the global scale alone, so the grown
// and shrunk states do not change it.
void BCVoUnit::GetFigureHeadPoint(Vec3* out) {
  const float s = g_fUnitDrawScale;
  const float h = g_bcTerrain.GetNavTriHeight(m_vPos.x, m_vPos.z, m_iNavTriangle);
  m_substituteModel.GetFramePosition("bip01_headnub", m_byFrame, PointMatrix(s, h), out);
  if (Missing(*out)) *out = Vec3{m_vPos.x, h + 32.0f * s, m_vPos.z};
}

// Goes through GetAttachPoints for its fallback, so out is filled even without a model.
void BCVoUnit::GetBodyPoint(Vec3* out) {
  Vec3 detonation;
  GetAttachPoints(nullptr, nullptr, &detonation, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
  *out = detonation;
}

// Unlike GetAttachPoints, a missing origin or aim answers 0 and leaves both outputs untouched, so
// no shot starts from a made-up point.
int BCVoUnit::GetFirePoints(int second, Vec3* outOrigin, Vec3* outAim) {
  if (m_pModel == nullptr) return 0;
  const float kept = SetDrawScaleFromDef();
  Vec3 a, b, a2, b2;
  // One pose yields both pairs: a and b are the first origin and aim, a2 and b2 the second.
  m_pModel->UpdatePose(m_byFrame, PointMatrix(GetDrawScale(), m_fGroundY), &a, &a2, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, &b, &b2, 1, 0);
  g_fUnitDrawScale = kept;
  const Vec3& origin = second ? a2 : a;
  const Vec3& aim = second ? b2 : b;
  if (Missing(origin) || Missing(aim)) return 0;
  *outOrigin = origin;
  *outAim = aim;
  return 1;
}

namespace {
void ProjectToScreen(const Vec3& world, int* outX, int* outY) {
  Mat4 view = MatrixIdentity(), projection = MatrixIdentity();
  if (GfxDevice* device = GfxGetDevice()) {
    device->GetTransform(GFX_TS_VIEW, &view);
    device->GetTransform(GFX_TS_PROJECTION, &projection);
  }
  // The result runs from -1 to 1 across the view and y points up, while screen y points down: on a
  // screen 800 by 600, (0, 0) gives 400, 300 and y = 1 gives row 0.
  const Vec3 p = Vec3TransformCoord(Vec3TransformCoord(world, view), projection);
  *outX = int((p.x + 1.0f) * float(g_iScreenWidth) * 0.5f);
  *outY = int((1.0f - p.y) * float(g_iScreenHeight) * 0.5f);
}
}  // namespace

// The standing rule is worked out first and then replaced for a companion or raised for the
// stance. A tag height of 30 at scale 0.5 puts the point 30 above the ground.
void BCVoUnit::GetScreenAnchor(int* outX, int* outY) {
  const float s = GetDrawScale();
  const float standing = float(UnitDefStandingTagHeight(m_pUnitDef));
  Vec3 point{m_vPos.x, m_fGroundY + standing * s * 2.0f, m_vPos.z};
  BCVoObject* companion = HasCompanion() ? GetCompanion() : nullptr;
  // On a meca carrier the tag follows the carrier's position and tag height, but still with this
  // unit's scale.
  if (companion && IsMecaCarrierKind(companion->m_iDefId)) {
    BCVoUnit* carrier = companion->AsUnit();
    const float tag = float(UnitDefStandingTagHeight(carrier ? carrier->m_pUnitDef : nullptr));
    point = Vec3{companion->m_vPos.x, companion->m_vPos.y + tag * s * 2.0f, companion->m_vPos.z};
  } else if (companion) {
    // Other companions use this unit's own companion tag height, measured from m_vPos.y and not
    // from the ground height.
    point = Vec3{m_vPos.x, m_vPos.y + float(UnitDefCompanionTagHeight(m_pUnitDef)) * s * 2.0f, m_vPos.z};
  } else if (m_bStance) {
    point.y += 20.0f * s;
  }
  // A companion flag without a companion to be had keeps the standing rule.
  ProjectToScreen(point, outX, outY);
}

// Takes the tag height from the given definition, not the unit's own, above the terrain and with
// the global scale alone, as GetFigureHeadPoint does.
void BCVoUnit::GetScreenPosAtHeight(int* outX, int* outY, BCVoUnitDef* def) {
  const float h = g_bcTerrain.GetNavTriHeight(m_vPos.x, m_vPos.z, m_iNavTriangle) +
                  float(UnitDefStandingTagHeight(def)) * g_fUnitDrawScale * 2.0f;
  ProjectToScreen(Vec3{m_vPos.x, h, m_vPos.z}, outX, outY);
}
