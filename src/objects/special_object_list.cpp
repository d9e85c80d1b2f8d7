/*
 * Keeps up to six ids with two values each in fixed entries, where id -1 marks a free entry and
 * m_iCount follows the entries in use. Adding takes the lowest free index and removing moves no
 * other entry, so an index holds while its id is listed.
 */
#include "objects/special_object_list.h"

BSSpecialObjectList g_specialObjectListIncoming;
BSSpecialObjectList g_specialObjectList;

void BSSpecialObjectList::Init() {
  m_iCount = 0;
  for (int32_t& id : m_aiServerIds) id = -1;
}

int BSSpecialObjectList::AddSpecialObject(int serverId, int valueA, int valueB) {
  // -1 marks a free entry: stored, it would be counted and never found.
  if (serverId == -1) return SPECIAL_OBJECT_MAX;
  for (int i = 0; i < SPECIAL_OBJECT_MAX; ++i) {
    if (m_aiServerIds[i] != -1) continue;
    m_aiServerIds[i] = serverId;
    m_aiValuesA[i] = valueA;
    m_aiValuesB[i] = valueB;
    ++m_iCount;
    return i;
  }
  return SPECIAL_OBJECT_MAX;
}

int BSSpecialObjectList::RemoveSpecialObject(int serverId) {
  if (serverId == -1) return SPECIAL_OBJECT_MAX;
  // Stops at the first match, so one call frees one entry.
  for (int i = 0; i < SPECIAL_OBJECT_MAX; ++i) {
    if (m_aiServerIds[i] != serverId) continue;
    m_aiServerIds[i] = -1;
    --m_iCount;
    return i;
  }
  return SPECIAL_OBJECT_MAX;
}

int BSSpecialObjectList::HasSpecialObject(int serverId) const {
  if (serverId == -1) return 0;
  for (int32_t id : m_aiServerIds)
    if (id == serverId) return 1;
  return 0;
}
