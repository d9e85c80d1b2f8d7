/*
 * Stores a box's two corners and hands them out whole or as an x/z footprint.
 */
#include "objects/doodad_col_box.h"

int BCVoDoodadColBox::GetCollisionBox(Vec3* outMin, Vec3* outMax) {
  if (outMin) *outMin = m_vBoxMin;
  if (outMax) *outMax = m_vBoxMax;
  return 1;
}

int BCVoDoodadColBox::GetFootprint(VoIntPair* outMin, VoIntPair* outMax) {
  // The casts drop the fraction toward zero: -2.7 becomes -2 and 2.7 becomes 2.
  if (outMin) *outMin = VoIntPair{int(m_vBoxMin.x), int(m_vBoxMin.z)};
  if (outMax) *outMax = VoIntPair{int(m_vBoxMax.x), int(m_vBoxMax.z)};
  return 1;
}

void BCVoDoodadColBox::SetCollisionBox(const Vec3& boxMin, const Vec3& boxMax) {
  m_vBoxMin = boxMin;
  m_vBoxMax = boxMax;
}
