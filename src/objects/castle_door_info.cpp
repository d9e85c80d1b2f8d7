/*
 * Keeps siege structures in ten fixed slots where a server id of -1 means free, so gaps may occur
 * and searches walk all ten. Doors are held by id and looked up in the registry at each distance
 * test, so no object pointer is kept.
 */
#include "objects/castle_door_info.h"

#include "core/files/error_log.h"
#include "objects/inst_mgr.h"
#include "objects/vo_object.h"

BSCastleDoorInfo g_castleDoorsIncoming;
BSCastleDoorInfo g_castleDoorsCurrent;

void BSCastleDoorInfo::Clear() { *this = BSCastleDoorInfo{}; }

int BSCastleDoorInfo::AddCastleDoorToList(int serverId) {
  // -1 marks a free entry: stored, it would be counted and never found.
  if (serverId == -1) {
    WriteErrorLog("BSCastleDoorInfo::AddCastleDoorToList Error");
    return 0;
  }
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) {
    if (m_aiServerIds[i] != -1) continue;
    m_aiServerIds[i] = serverId;
    ++m_iCount;
    return 1;
  }
  WriteErrorLog("BSCastleDoorInfo::AddCastleDoorToList Error");
  return 0;
}

int BSCastleDoorInfo::RemoveCastleDoorFromList(int serverId) {
  // The -1 test keeps a removal of -1 from matching a free slot and lowering the count.
  for (int i = 0; i < CASTLE_DOOR_MAX && serverId != -1; ++i) {
    if (m_aiServerIds[i] != serverId) continue;
    // The definition id stays behind, so FindByDefId must test the server id before matching.
    m_aiServerIds[i] = -1;
    --m_iCount;
    return 1;
  }
  WriteErrorLog("BSCastleDoorInfo::RemoveCastleDoorFromList Error");
  return 0;
}

int BSCastleDoorInfo::IsFarFromDoors(float x, float z) const {
  constexpr float kNearSquared = CASTLE_DOOR_NEAR_DISTANCE * CASTLE_DOOR_NEAR_DISTANCE;
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) {
    if (m_aiServerIds[i] == -1) continue;
    const BCVoObject* door = g_bcInstMgr.FindByServerId(m_aiServerIds[i]);
    // A listed door without an object in the registry does not count as near.
    if (door == nullptr) continue;
    const float dx = door->m_vPos.x - x;
    const float dz = door->m_vPos.z - z;
    // Offsets of 384 and 512 give 409600, exactly 640 squared, which still counts as near.
    if (dx * dx + dz * dz <= kNearSquared) return 0;
  }
  return 1;
}

int BSCastleDoorInfo::FindByDefId(int defId, int* outIndex) const {
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) {
    if (m_aiServerIds[i] != -1 && m_aiDefIds[i] == defId) {
      if (outIndex) *outIndex = i;
      return 1;
    }
  }
  if (outIndex) *outIndex = CASTLE_DOOR_MAX;
  return 0;
}

void BSCastleDoorInfo::CopyTo(BSCastleDoorInfo* target) const {
  if (target == nullptr || target == this) return;
  target->m_iCount = m_iCount;
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) {
    target->m_aiServerIds[i] = m_aiServerIds[i];
    target->m_aiDefIds[i] = m_aiDefIds[i];
  }
}
