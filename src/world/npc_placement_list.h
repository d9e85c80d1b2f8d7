// Where the map's object file places its NPCs: definition, facing angle and
// position, up to 128. A unit entering the world takes its height from here
// when its entry matches one (the terrain loader fills the list).
#pragma once

inline constexpr int NPC_PLACEMENT_MAX = 128;
// How far the asked x and z may each lie from a listed entry.
inline constexpr float NPC_PLACEMENT_MATCH_RANGE = 1.0f;

struct NpcPlacement {
  int iDefId;
  float fAngle;
  float fX, fY, fZ;
};

class NpcPlacementList {
 public:
  void Clear() { m_iCount = 0; }
  // Does nothing once 128 are listed.
  void Add(int defId, float angle, float x, float y, float z);
  // 1 with the height of the first entry of that definition whose x and z
  // each lie within 1.0 of the given ones (bounds included); else 0 and
  // *outY = 0.
  int FindHeight(int defId, float x, float z, float* outY) const;

  int m_iCount = 0;
  NpcPlacement m_entries[NPC_PLACEMENT_MAX] = {};
};
