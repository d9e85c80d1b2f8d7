#include "objects/castle_structure_block.h"

#include "Share/unit/vo_unit.h"
#include "core/util/mem_reader.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "objects/castle_door_info.h"
#include "objects/inst_mgr.h"
#include "objects/special_object_list.h"
#include "rules/tables/unit_id_family.h"
#include "world/map_marker_list.h"
#include "world/terrain.h"

int32_t g_iCastleStructureBlockWord = 0;
uint8_t g_bySpecialObjectBlockByte = 0;

namespace {
// 1 when an entry before i of the list holds the same server id.
int HeldEarlier(const BSSpecialObjectList& list, int i) {
  for (int j = 0; j < i; ++j)
    if (list.m_aiServerIds[j] == list.m_aiServerIds[i]) return 1;
  return 0;
}

// A block entry as it travels; the castle block's value is 32 bits, the
// six-entry block's values A and B 16 and 8.
struct StructureEntry {
  uint16_t wServerId = 0;
  uint16_t wValue16 = 0;  // structure unit id, or value A
  int32_t iValue = 0;     // castle value, or value B
};

// The extra record goes to the unit in the shared rules; this client keeps
// nothing of it, so it is read past.
void SkipExtra(CMemReader* reader) {
  uint8_t flag = 0;
  reader->ReadU8(&flag);
  if (flag != 0) reader->Skip(STRUCTURE_EXTRA_SIZE);
}

// Puts a new structure or special object into the world at a point.
BCVoObject* StandUp(int defId, int serverId, const float pos[3]) {
  BCVoObject* object = g_bcInstMgr.CreateInstanceWithServerId(defId, serverId);
  if (object != nullptr && object->EnterWorld(pos[0], pos[1], pos[2], -1, 0, 0) != 0) object->RegisterUpdate();
  return object;
}
}  // namespace

int ReadCastleStructureBlock(CMemReader* reader) {
  if (reader == nullptr) return 0;
  uint8_t count = 0;
  int32_t word = 0;
  reader->ReadU8(&count);
  reader->ReadU32(&word);
  // Every entry is read, so the sections after the block stay in step;
  // only the first ten fit the list.
  StructureEntry entries[CASTLE_DOOR_MAX];
  for (int i = 0; i < count; ++i) {
    StructureEntry e;
    reader->ReadU16(&e.wServerId);
    reader->ReadU16(&e.wValue16);
    reader->ReadU32(&e.iValue);
    SkipExtra(reader);
    if (i < CASTLE_DOOR_MAX) entries[i] = e;
  }
  if (reader->m_bError) {
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                       WorldUpdateRefusalDetail(REFUSED_STRUCTURE_BLOCK, int(count) << 2 | 0),
                                       "ReadCastleStructureBlock Error[%d]", int(count));
    return 0;
  }
  if (count > CASTLE_DOOR_MAX)
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                       WorldUpdateRefusalDetail(REFUSED_STRUCTURE_BLOCK, int(count) << 2 | 1),
                                       "ReadCastleStructureBlock Too Many[%d]", int(count));
  g_iCastleStructureBlockWord = word;
  g_castleDoorsIncoming.Clear();
  const int kept = count < CASTLE_DOOR_MAX ? count : CASTLE_DOOR_MAX;
  g_castleDoorsIncoming.m_iCount = kept;
  for (int i = 0; i < kept; ++i) {
    g_castleDoorsIncoming.m_aiServerIds[i] = entries[i].wServerId;
    g_castleDoorsIncoming.m_aiDefIds[i] = entries[i].wValue16;
    g_castleDoorsIncoming.m_aiValues[i] = entries[i].iValue;
  }
  ApplyCastleStructureList();
  return 1;
}

int ReadSpecialObjectBlock(CMemReader* reader) {
  if (reader == nullptr) return 0;
  uint8_t count = 0;
  reader->ReadU8(&count);
  StructureEntry entries[SPECIAL_OBJECT_MAX];
  for (int i = 0; i < count; ++i) {
    StructureEntry e;
    uint8_t valueB = 0;
    reader->ReadU16(&e.wServerId);
    reader->ReadU16(&e.wValue16);
    reader->ReadU8(&valueB);
    e.iValue = valueB;
    SkipExtra(reader);
    if (i < SPECIAL_OBJECT_MAX) entries[i] = e;
  }
  uint8_t last = 0;
  reader->ReadU8(&last);
  if (reader->m_bError) {
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                       WorldUpdateRefusalDetail(REFUSED_STRUCTURE_BLOCK, int(count) << 2 | 2),
                                       "ReadSpecialObjectBlock Error[%d]", int(count));
    return 0;
  }
  g_bySpecialObjectBlockByte = last;
  g_specialObjectListIncoming.Init();
  const int kept = count < SPECIAL_OBJECT_MAX ? count : SPECIAL_OBJECT_MAX;
  for (int i = 0; i < kept; ++i)
    g_specialObjectListIncoming.AddSpecialObject(entries[i].wServerId, entries[i].wValue16, entries[i].iValue);
  ApplySpecialObjectList();
  return 1;
}

void ApplyCastleStructureList() {
  const BSCastleDoorInfo& incoming = g_castleDoorsIncoming;
  const BSCastleDoorInfo& current = g_castleDoorsCurrent;
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) {
    if (incoming.m_aiServerIds[i] == -1 || current.FindByDefId(incoming.m_aiDefIds[i], nullptr)) continue;
    const int propId = CastleUnitToDoodadId(incoming.m_aiDefIds[i]);
    float pos[3] = {};
    if (propId == 0 || !g_mapMarkerList.Find(propId, pos)) continue;
    StandUp(incoming.m_aiDefIds[i], incoming.m_aiServerIds[i], pos);
    // The door blocks the way whether or not its unit could be made.
    g_bcTerrain.CloseDoorNavBlock(propId);
  }
  for (int i = 0; i < CASTLE_DOOR_MAX; ++i) {
    if (current.m_aiServerIds[i] == -1 || incoming.FindByDefId(current.m_aiDefIds[i], nullptr)) continue;
    const int propId = CastleUnitToDoodadId(current.m_aiDefIds[i]);
    if (propId != 0) g_bcTerrain.OpenDoorNavBlock(propId);
  }
  incoming.CopyTo(&g_castleDoorsCurrent);
}

void ApplySpecialObjectList() {
  const BSSpecialObjectList& incoming = g_specialObjectListIncoming;
  for (int i = 0; i < SPECIAL_OBJECT_MAX; ++i) {
    const int serverId = incoming.m_aiServerIds[i];
    if (serverId == -1) continue;
    const int marker = incoming.m_aiValuesB[i];
    // A marker index outside the zone's six names no point, and an id sent
    // twice in one block already stood up: nothing is made.
    if (!g_specialObjectList.HasSpecialObject(serverId) && marker >= 0 && marker < SPECIAL_MARKER_COUNT &&
        !HeldEarlier(incoming, i)) {
      BCVoObject* object = StandUp(SPECIAL_OBJECT_UNIT_ID, serverId, g_bcTerrain.m_vSpecialMarkers[marker]);
      BCVoUnit* unit = object ? object->AsUnit() : nullptr;
      if (unit != nullptr) {
        unit->SetAction(SPECIAL_OBJECT_START_ACTION, 1, 0, 1, -1, 0);
        unit->EnterIdle(1);
      }
    }
    BCVoObject* object = g_bcInstMgr.FindByServerId(serverId);
    BCVoUnit* unit = object ? object->AsUnit() : nullptr;
    if (unit != nullptr) unit->SetHP(incoming.m_aiValuesA[i], 1);
  }
  g_specialObjectList = incoming;
}

void ClearStructureLists() {
  g_castleDoorsIncoming.Clear();
  g_castleDoorsCurrent.Clear();
  g_specialObjectListIncoming.Init();
  g_specialObjectList.Init();
}

int IsCastleStructureListed(int unitDefId) { return g_castleDoorsCurrent.FindByDefId(unitDefId, nullptr); }

int IsSpecialObjectListed(int serverId) { return g_specialObjectList.HasSpecialObject(serverId); }
