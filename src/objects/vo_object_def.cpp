/*
 * Gives definitions their shared starting state and the one rule that decides who may wear an
 * item. The rule tests the never-wearable group, then level, then class, and stops at the first
 * failure, so a unit failing both level and class is told about level.
 */
#include "objects/vo_object_def.h"

#include "core/util/item_id_groups.h"

BCVoObjectDef::BCVoObjectDef(BCVoDefMgr* /*defMgr*/, int id) : m_bValid(1), m_iDefId(id) {}

BCVoObjectDef::~BCVoObjectDef() = default;

namespace {
// The level a unit needs for an item of required level 400 to 499: it rises
// with the unit's tier.
int TieredLevel(int tier) {
  static const int kSteps[] = {400, 415, 430, 445, 460, 475};
  if (tier < 0) return kSteps[0];
  return tier < 60 ? kSteps[tier / 10] : 490;
}
}  // namespace

int EvaluateCanWear(int defId, int requiredLevel, int classMask, int classIndex, int unitLevel, int levelOffset,
                    int tier, int* error) {
  if (IsItemGroup49652(defId)) {
    if (error) *error = 2;
    return 0;
  }
  int needed;
  if (requiredLevel >= 400) {
    if (unitLevel < 400) {
      if (error) *error = 0;
      return 0;
    }
    // Required level 450 with tier 37 picks kSteps[3], 445, and an offset of -5 makes that 440;
    // from 500 on, the tier plays no part.
    needed = (requiredLevel < 500 ? TieredLevel(tier) : requiredLevel) + levelOffset;
  } else {
    needed = requiredLevel + levelOffset;
  }
  if (unitLevel < needed) {
    if (error) *error = 0;
    return 0;
  }
  if (classIndex >= 0 && classIndex < 32 && (uint32_t(classMask) >> classIndex & 1u)) return 1;
  if (error) *error = 1;
  return 0;
}
