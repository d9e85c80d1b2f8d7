// The numbers of a damage or healing event float up over the unit: one or
// two values, smaller the farther the unit stands from the focused unit,
// in the digit set of its side and sign.
#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/unit_number_list_hooks.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/control_unit_sel.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

UnitNumberListHooks g_unitNumberListHooks;

namespace {

constexpr uint8_t kEventOne = 2;
constexpr uint8_t kEventTwo = 29;
constexpr float kFarthestSquared = 1000000.0f;
constexpr float kFadeSquared = 1638400.0f;
constexpr float kHeadHeight = 48.0f;
constexpr int kSecondNumberLift = 40;
// The picture kinds of a zero: the miss of a monster, else of a player.
constexpr int kMissMonster = 1;
constexpr int kMissOther = 2;

int64_t ReadI64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return int64_t(v);
}

void AddNumber(int x, int y, int64_t value, bool monster, float size) {
  if (g_unitNumberListHooks.pfnAdd == nullptr) return;
  if (value == 0) {
    g_unitNumberListHooks.pfnAdd(x, y, 1, 0, size, monster ? kMissMonster : kMissOther);
    return;
  }
  int digitSet = monster ? 0 : 1;
  if (value < 0) {
    digitSet |= 2;
    // The magnitude; the smallest value keeps its bits rather than overflow.
    value = value == INT64_MIN ? INT64_MAX : -value;
  }
  g_unitNumberListHooks.pfnAdd(x, y, digitSet, value, size, 0);
}

}  // namespace

void BCVoUnit::ShowFloatingNumbers(const uint8_t* record) {
  if (record == nullptr) return;
  const uint8_t kind = record[0];
  if (kind != kEventOne && kind != kEventTwo) return;
  BCVoUnit* focus = g_bcControlUnitSel.GetFocusUnit();
  if (focus == nullptr) return;
  const float dx = focus->m_vPos.x - m_vPos.x, dz = focus->m_vPos.z - m_vPos.z;
  const float d2 = dx * dx + dz * dz;
  if (d2 > kFarthestSquared) return;
  float o = (kFadeSquared - d2) / kFadeSquared;
  if (o > 1.0f) o = 1.0f;
  const float size = o + (1.0f - o) * 0.3f;
  // Without a device the numbers stand at the unit's own coordinates.
  Mat4 view = MatrixIdentity(), projection = MatrixIdentity();
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  const Vec3 p = Vec3TransformCoord(
      Vec3TransformCoord(Vec3{m_vPos.x, m_vPos.y + kHeadHeight * g_fUnitDrawScale, m_vPos.z}, view), projection);
  const int x = int((p.x + 1.0f) * float(g_iScreenWidth) * 0.5f);
  const int y = int((1.0f - p.y) * float(g_iScreenHeight) * 0.5f);
  const bool monster = GetUnitCategory() == UNIT_CATEGORY_OTHER;
  const int64_t first = ReadI64(record + 1);
  if (kind == kEventOne) {
    AddNumber(x, y, first, monster, size);
    return;
  }
  const int64_t second = ReadI64(record + 9);
  AddNumber(x, y - kSecondNumberLift, first, monster, size);
  AddNumber(x, y, second, monster, size);
}
