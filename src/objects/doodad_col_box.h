// An invisible axis-aligned collision box of a map, without a definition
// (definition id 0). The terrain holds up to 16,384 of them in its unit tree
// so that unit collision finds them; their corners are stored in world
// space and their kind is always 1.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/vo_object.h"

inline constexpr int DOODAD_COL_BOX_MAX = 16384;
inline constexpr uint8_t DOODAD_COL_BOX_KIND = 1;

class BCVoDoodadColBox : public BCVoObject {
 public:
  BCVoDoodadColBox() = default;

  // The corners as stored. 1.
  int GetCollisionBox(Vec3* outMin, Vec3* outMax) override;
  // (min x, min z) and (max x, max z), truncated to whole units. 1.
  int GetFootprint(VoIntPair* outMin, VoIntPair* outMax) override;
  int GetBoxKind() override { return m_byKind; }
  float GetRadius() override { return 16.0f; }
  void SetCollisionBox(const Vec3& boxMin, const Vec3& boxMax) override;

  Vec3 m_vBoxMin;
  Vec3 m_vBoxMax;
  uint8_t m_byKind = DOODAD_COL_BOX_KIND;
};

// A terrain's collision boxes: made on first use, kept with the terrain.
struct BCDoodadColBoxList {
  std::unique_ptr<BCVoDoodadColBox[]> pBoxes;
  int32_t iCount = 0;
};
