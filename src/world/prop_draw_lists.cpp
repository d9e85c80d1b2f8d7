/*
 * Fills and empties fixed tables of prop pointers, each guarded by its own count. An append checks
 * the limit, writes at the count and raises it, so entries beyond a count are stale or unset and
 * must not be read.
 */
#include "world/prop_draw_lists.h"

#include "world/prop_batch_buffers.h"

BCPropDrawLists::BCPropDrawLists()
    : m_aAlphaList(),
      m_iAlphaCount(0),
      m_apEffectOwners(),
      m_iEffectOwnerCount(0),
      m_iVisibleCount(0),
      m_iVisibleGrassCount(0),
      m_aiStructureCount(),
      m_aiGrassCount(),
      m_bLoggedStructType(0),
      m_bLoggedBatchFull(0) {
  // Each slot keeps its own row of the shared index array for good; the other slot fields are
  // reset by ClearBatchSlots before a gather.
  for (int i = 0; i < PROP_BATCH_SLOT_COUNT; ++i) {
    m_aBatchSlots[i].pIndices = g_awPropBatchSlotIndices[i];
    m_aBatchSlots[i].nIndexCapacity = PROP_BATCH_INDEX_COUNT;
  }
}

int BCPropDrawLists::PushAlphaPart(BCVoDoodad* prop, int alpha) {
  if (prop == nullptr || m_iAlphaCount >= PROP_LIST_CAPACITY) return 0;
  // Clamping comes before the narrowing to a byte: 300 becomes 255, where a bare cast would give
  // 44.
  alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
  m_aAlphaList[m_iAlphaCount++] = PropAlphaEntry{prop, uint8_t(alpha)};
  return 1;
}

int BCPropDrawLists::PushEffectOwner(BCVoDoodad* prop) {
  if (prop == nullptr || m_iEffectOwnerCount >= PROP_LIST_CAPACITY) return 0;
  m_apEffectOwners[m_iEffectOwnerCount++] = prop;
  return 1;
}

int BCPropDrawLists::PushStructure(int type, BCVoDoodad* prop) {
  if (prop == nullptr || type < 0 || type >= PROP_STRUCT_TYPE_COUNT) return 0;
  // A reference, so the increment below updates the table: the prop stored at index 999 makes the
  // count 1000, and the next is refused.
  int32_t& count = m_aiStructureCount[type];
  if (count >= PROP_STRUCT_TYPE_CAPACITY) return 0;
  m_aapStructures[type][count++] = prop;
  return 1;
}

int BCPropDrawLists::PushGrass(int type, BCVoDoodad* prop) {
  if (prop == nullptr || type < 0 || type >= PROP_GRASS_TYPE_COUNT) return 0;
  int32_t& count = m_aiGrassCount[type];
  if (count >= PROP_GRASS_TYPE_CAPACITY) return 0;
  m_aapGrass[type][count++] = prop;
  return 1;
}

void BCPropDrawLists::ClearCounts() {
  m_iAlphaCount = 0;
  m_iEffectOwnerCount = 0;
  m_iVisibleCount = 0;
  m_iVisibleGrassCount = 0;
  ClearStructureCounts();
  ClearGrassCounts();
  m_bLoggedStructType = 0;
  m_bLoggedBatchFull = 0;
}

void BCPropDrawLists::ClearStructureCounts() {
  for (int32_t& count : m_aiStructureCount) count = 0;
}

void BCPropDrawLists::ClearGrassCounts() {
  for (int32_t& count : m_aiGrassCount) count = 0;
}

// pIndices and nIndexCapacity must survive, since only the constructor sets them.
void BCPropDrawLists::ClearBatchSlots() {
  for (BTFBatchEntry& slot : m_aBatchSlots) {
    slot.pFirstSubset = nullptr;
    slot.nIndices = 0;
  }
}
