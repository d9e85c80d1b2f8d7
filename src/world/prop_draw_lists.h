// The per-frame prop lists of a terrain, which the prop passes rebuild every
// frame and the later passes finish: the alpha list (props whose alpha
// model, or whose whole faded self, the alpha pass draws back to front, with
// the alpha to draw them at) and the effect-owner list (props whose attached
// effects the effect pass draws). Each holds 8192 entries; an append past
// that is refused. The fifteen batch slots receive a posed prop model's
// indices per material when it is gathered for one draw; their index arrays
// are the shared ones of prop_batch_buffers.h.
//
// The prop passes also keep here the props that survived culling, the
// structures of each definition (50000 + type, 400 types of 1000) and the
// grass of each definition (52000 + type, 100 types of 8192) that are
// merged into a few large draws (the flowing props are the terrain's water
// list, which the map loader fills). A type outside its table is not
// stored; the big tables are
// left uninitialised behind their counts. Main thread only.
#pragma once

#include <cstdint>

#include "engine/model/btf_geometry.h"

class BCVoDoodad;
class BCVoObject;

inline constexpr int PROP_LIST_CAPACITY = 8192;
inline constexpr int PROP_BATCH_SLOT_COUNT = 15;
inline constexpr int PROP_STRUCT_TYPE_COUNT = 400;
inline constexpr int PROP_STRUCT_TYPE_CAPACITY = 1000;
inline constexpr int PROP_GRASS_TYPE_COUNT = 100;
inline constexpr int PROP_GRASS_TYPE_CAPACITY = 8192;

struct PropAlphaEntry {
  BCVoDoodad* pProp;
  uint8_t byAlpha;
};

struct BCPropDrawLists {
  BCPropDrawLists();
  BCPropDrawLists(const BCPropDrawLists&) = delete;
  BCPropDrawLists& operator=(const BCPropDrawLists&) = delete;

  // 1 appended, 0 refused (list full or no prop). The alpha is cut to 0-255.
  int PushAlphaPart(BCVoDoodad* prop, int alpha);
  int PushEffectOwner(BCVoDoodad* prop);
  // 1 stored, 0 refused: a type outside its table, a full type, no prop.
  int PushStructure(int type, BCVoDoodad* prop);
  int PushGrass(int type, BCVoDoodad* prop);
  // Empties the per-frame lists and lets the passes'
  // once-per-map error lines be written again; the map reset runs it.
  void ClearCounts();
  void ClearStructureCounts();
  void ClearGrassCounts();
  // Zeroes the material and the index count of every batch slot.
  void ClearBatchSlots();

  PropAlphaEntry m_aAlphaList[PROP_LIST_CAPACITY];
  int32_t m_iAlphaCount;
  BCVoDoodad* m_apEffectOwners[PROP_LIST_CAPACITY];
  int32_t m_iEffectOwnerCount;
  BTFBatchEntry m_aBatchSlots[PROP_BATCH_SLOT_COUNT];

  BCVoObject* m_apVisible[PROP_LIST_CAPACITY];
  int32_t m_iVisibleCount;
  BCVoObject* m_apVisibleGrass[PROP_LIST_CAPACITY];
  int32_t m_iVisibleGrassCount;
  BCVoDoodad* m_aapStructures[PROP_STRUCT_TYPE_COUNT][PROP_STRUCT_TYPE_CAPACITY];
  int32_t m_aiStructureCount[PROP_STRUCT_TYPE_COUNT];
  BCVoDoodad* m_aapGrass[PROP_GRASS_TYPE_COUNT][PROP_GRASS_TYPE_CAPACITY];
  int32_t m_aiGrassCount[PROP_GRASS_TYPE_COUNT];
  // The per-frame error lines already written for this map.
  uint8_t m_bLoggedStructType;
  uint8_t m_bLoggedBatchFull;
};
