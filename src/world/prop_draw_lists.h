// The per-frame prop lists of a terrain, which the prop passes rebuild every
// frame and the later passes finish: the alpha list (props whose alpha
// model, or whose whole faded self, the alpha pass draws back to front, with
// the alpha to draw them at) and the effect-owner list (props whose attached
// effects the effect pass draws). Each holds 8192 entries; an append past
// that is refused. The fifteen batch slots receive a posed prop model's
// indices per material when it is gathered for one draw; their index arrays
// are the shared ones of prop_batch_buffers.h. Main thread only.
#pragma once

#include <cstdint>

#include "engine/model/btf_geometry.h"

class BCVoDoodad;

inline constexpr int PROP_LIST_CAPACITY = 8192;
inline constexpr int PROP_BATCH_SLOT_COUNT = 15;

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
  // Empties the alpha and effect-owner lists.
  void ClearCounts();
  // Zeroes the material and the index count of every batch slot.
  void ClearBatchSlots();

  PropAlphaEntry m_aAlphaList[PROP_LIST_CAPACITY];
  int32_t m_iAlphaCount;
  BCVoDoodad* m_apEffectOwners[PROP_LIST_CAPACITY];
  int32_t m_iEffectOwnerCount;
  BTFBatchEntry m_aBatchSlots[PROP_BATCH_SLOT_COUNT];
};
