// What the registry's draw passes leave for the rest of the frame: the units
// near the camera (the minimap), the units that get a name tag and the items
// lying on the ground (the name tags), the translucent and opaque units
// drawn (the effect pass) and the fixed units (definitions 19032, 19089 to
// 19092). The unit pass empties every list before it fills them again, so
// they always describe the last frame drawn.
//
// Main thread only. Each list keeps its fixed capacity; what does not fit is
// handled by the pass (see inst_mgr.h) and never written past the end.
#pragma once

#include <cstdint>
#include <vector>

class BCVoObject;
class BCVoUnit;

inline constexpr int INST_NEAR_UNIT_MAX = 200;
inline constexpr int INST_TRANSLUCENT_UNIT_MAX = 2048;
inline constexpr int INST_OPAQUE_UNIT_MAX = 5120;
inline constexpr int INST_PLACED_ITEM_MAX = 4096;
// Squared ground distance of the near list (2000 units).
inline constexpr int64_t INST_NEAR_RANGE_SQ = 4000000;
// The unit view distances chosen by the option record's word at byte 4,
// before the unit draw scale.
inline constexpr int INST_VIEW_DISTANCE_COUNT = 5;
inline constexpr int INST_VIEW_DISTANCES[INST_VIEW_DISTANCE_COUNT] = {1350, 2025, 2700, 3400, 4300};
// The units that are drawn and listed at any distance.
inline constexpr int INST_FIXED_UNIT_DEF = 19032;
inline constexpr int INST_FIXED_UNIT_DEF_FIRST = 19089;
inline constexpr int INST_FIXED_UNIT_DEF_LAST = 19092;
// The draw-flag bits of a unit drawn from the translucent list (alpha test
// and blending).
inline constexpr uint32_t INST_TRANSLUCENT_DRAW_FLAGS = 0xC;

// A unit and its squared ground distance from the camera eye.
struct BCUnitDistance {
  BCVoUnit* m_pUnit = nullptr;
  int64_t m_iDistanceSq = 0;
};

struct BCInstFrameLists {
  BCInstFrameLists();

  // Empties every list and the drawn count (start of a unit pass).
  void Clear();
  // 1 when the last unit pass listed a unit of 19089 to 19092 with that
  // server id: the world renderer's counted list of those units.
  int HoldsCountedStructure(int serverId) const;

  BCVoUnit* m_apNearUnits[INST_NEAR_UNIT_MAX] = {};
  int m_iNearUnitCount = 0;
  // Every unit drawn this frame that is neither dead nor hidden.
  std::vector<BCVoUnit*> m_nameTagUnits;
  BCUnitDistance m_aTranslucentUnits[INST_TRANSLUCENT_UNIT_MAX];
  int m_iTranslucentUnitCount = 0;
  BCVoUnit* m_apOpaqueUnits[INST_OPAQUE_UNIT_MAX] = {};
  int m_iOpaqueUnitCount = 0;
  BCVoObject* m_apPlacedItems[INST_PLACED_ITEM_MAX] = {};
  int m_iPlacedItemCount = 0;
  std::vector<BCVoUnit*> m_fixedUnits;
  // Units that passed the culling (statistics).
  int m_iDrawnUnitCount = 0;
};

// 1 for definition 19032 and 19089 to 19092.
int IsFixedUnitDefId(int defId);
