// The player block's sections whose layout depends on the party or on the
// zone being played: the party block, the zone block, the value pairs and
// the structure block (the castle list, the six special objects and the
// zone-42 unit list). Counts come from the server: every entry is consumed,
// only what the tables hold is kept.
//
// The zone block is what the zone's status panels show: zone 26 the event
// point (tile x and z: the position line and the big map's point) and the
// three marked units; zone 30 the three points of the points panel and the
// three marked units; zone 31 the counts of the three siege units, or the
// ranking names; zones 35, 37 and 38 and the ranking zones their ranking
// names, the last three also the player's own score (the block's zone
// value), zones 37 and 38 the counts of the three team kinds.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Share/party_member_status.h"
#include "Share/quest_manager.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/unit_screen_hooks.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_reader.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_updates/zone_unit_list.h"
#include "core/state/app_globals.h"
#include "core/state/status_text_state.h"
#include "core/text/text_list.h"
#include "core/util/mem_reader.h"
#include "net/chat_msg_queue.h"
#include "net/map_mark_list.h"
#include "objects/castle_structure_block.h"
#include "objects/inst_mgr.h"

namespace {

using player_block::FindUnit;
using player_block::U16;
using player_block::U32;
using player_block::U8;

constexpr int kPartyMemberWire = 22;
constexpr int kPartyMarkerWire = 11;
constexpr int kQuestFailedTextA = 1494;
constexpr int kQuestFailedTextB = 1495;
constexpr int kQuestFailedTextC = 699;
constexpr int kZoneNamedEntries = 5;
constexpr int kZoneUnitsUsed = 8;
constexpr int kZoneUnitAction = 2;

// One {u8 length, name, u16 value} entry; the name is cut to what its field
// holds with its zero, the rest of it consumed.
int NameEntry(CMemReader& r, uint8_t length, BSZoneNameEntry* out) {
  char name[256] = {};
  r.ReadBytes(name, length);
  const uint16_t value = U16(r);
  if (r.m_bError) return 0;
  if (out) {
    *out = BSZoneNameEntry{};
    std::memcpy(out->szName, name, std::min<int>(length, PB_ZONE_NAME_SIZE - 1));
    out->wValue = value;
  }
  return 1;
}

// Entries read into a staged table; those beyond ten are consumed and dropped.
struct StagedNames {
  BSZoneNameTable table;
  void Add(CMemReader& r, uint8_t length, int* ok) {
    BSZoneNameEntry* slot = table.iCount < PB_ZONE_NAMES_MAX ? &table.aEntries[table.iCount] : nullptr;
    if (!NameEntry(r, length, slot)) {
      *ok = 0;
      return;
    }
    if (slot) ++table.iCount;
  }
};

int FiveNames(CMemReader& r, StagedNames* names) {
  int ok = 1;
  for (int i = 0; i < kZoneNamedEntries && ok; ++i) names->Add(r, U8(r), &ok);
  return ok && !r.m_bError;
}

// The name table as the ranking panels read it: each entry's name and
// value, the entries past the table emptied.
void StoreRanking(const BSZoneNameTable& names, StatusTextState* status) {
  status->iRankCount = names.iCount;
  for (int i = 0; i < STATUS_RANK_ENTRIES; ++i) {
    StatusRankEntry& e = status->aRanks[i];
    e = StatusRankEntry{};
    if (i >= names.iCount) continue;
    static_assert(sizeof e.szName == sizeof names.aEntries[i].szName, "the ranking keeps the table's names");
    std::memcpy(e.szName, names.aEntries[i].szName, sizeof e.szName);
    e.iScore = names.aEntries[i].wValue;
  }
}

void StoreMarkedUnits(const uint32_t (&ids)[3]) {
  for (int i = 0; i < MARKED_UNIT_ID_COUNT; ++i) g_aiMarkedUnitIds[i] = int32_t(ids[i]);
}

// Zone 26's event point: the position line and the big map's point.
void StoreEventPoint(int32_t x, int32_t z, StatusTextState* status) {
  status->aiPosition[0] = x;
  status->aiPosition[1] = z;
  if (g_unitScreenHooks.pfnSetZoneEventPoint) g_unitScreenHooks.pfnSetZoneEventPoint(x, z);
}

}  // namespace

int ReadPlayerBlockParty(CMemReader& r) {
  BSPlayerBlockValues& g = g_playerBlockValues;
  const int members = U8(r);
  if (r.m_bError || r.Left() < members * kPartyMemberWire) return 0;
  BSPartyMemberPos staged[PB_PARTY_MEMBERS_MAX];
  PartyMemberStatus status[PARTY_STATUS_ENTRIES] = {};
  for (int i = 0; i < members; ++i) {
    BSPartyMemberPos m;
    m.wKey = U16(r);
    for (uint32_t& v : m.adwValues) v = U32(r);
    for (uint16_t& v : m.awValues) v = U16(r);
    if (i < PB_PARTY_MEMBERS_MAX) staged[i] = m;
    // The same 22 bytes as the party window reads them: level, position,
    // HP and MP.
    if (i < PARTY_STATUS_ENTRIES)
      status[i] = PartyMemberStatus{m.wKey,
                                    int32_t(m.adwValues[0]),
                                    int32_t(m.adwValues[1]),
                                    int32_t(m.adwValues[2]),
                                    int32_t(m.adwValues[3]),
                                    m.awValues[0],
                                    m.awValues[1]};
  }
  const int markers = U8(r);
  if (r.m_bError || r.Left() < markers * kPartyMarkerWire) return 0;
  BSPartyMarker stagedMarkers[PB_PARTY_MARKERS_MAX];
  for (int i = 0; i < markers; ++i) {
    BSPartyMarker m;
    m.byKind = U8(r);
    m.wValue = U16(r);
    m.adwValues[0] = U32(r);
    m.adwValues[1] = U32(r);
    m.bPresent = 1;
    if (i < PB_PARTY_MARKERS_MAX) stagedMarkers[i] = m;
  }
  int16_t q = 0;
  r.ReadU16(&q);
  uint32_t point = 0;
  uint16_t value = 0;
  if (q > 0) {
    point = U32(r);
    value = U16(r);
  }
  if (r.m_bError) return 0;

  g.iPartyMemberCount = std::min(members, PB_PARTY_MEMBERS_MAX);
  StorePartyMemberStatus(status, members);
  std::copy(staged, staged + PB_PARTY_MEMBERS_MAX, g.aPartyMembers);
  std::copy(stagedMarkers, stagedMarkers + PB_PARTY_MARKERS_MAX, g.aPartyMarkers);
  if (q > 0) {
    g_iPartyQuest = q;
    g.dwPartyQuestPoint = point;
    g.wPartyQuestValue = value;
  } else {
    if (q < 0 && g_iPartyQuest != 0 && g_bcQuestManager.GetQuestDef(g_iPartyQuest) != nullptr) {
      // Quest definitions carry no name here: the line names none.
      char line[512];
      std::snprintf(line, sizeof line, "%s%s%s%s", TextOf(kQuestFailedTextA), "", TextOf(kQuestFailedTextB),
                    TextOf(kQuestFailedTextC));
      AddSystemChatMsg(line);
    }
    g_iPartyQuest = 0;
  }
  return 1;
}

int ReadPlayerBlockZone(CMemReader& r, int zone, StatusTextState* status) {
  BSPlayerBlockValues& g = g_playerBlockValues;
  switch (zone) {
    case 26: {
      uint32_t v[5];
      for (uint32_t& x : v) x = U32(r);
      if (r.m_bError) return 0;
      g.aiZoneValues[0] = int32_t(v[0]);
      g.aiZoneValues[1] = int32_t(v[1]);
      std::copy(v + 2, v + 5, g.adwZoneWords);
      StoreEventPoint(g.aiZoneValues[0], g.aiZoneValues[1], status);
      StoreMarkedUnits(g.adwZoneWords);
      return 1;
    }
    case 30: {
      uint16_t counts[3] = {U16(r), U16(r), U16(r)};
      uint32_t words[3] = {U32(r), U32(r), U32(r)};
      if (r.m_bError) return 0;
      for (int i = 0; i < 3; ++i) g.aiZoneValues[i] = counts[i];
      std::copy(words, words + 3, g.adwZoneWords);
      std::copy(g.aiZoneValues, g.aiZoneValues + 3, status->aiZonePoints);
      StoreMarkedUnits(g.adwZoneWords);
      return 1;
    }
    case 31: {
      uint8_t first = U8(r);
      if (first == 0xFF) {
        uint8_t v[3] = {U8(r), U8(r), U8(r)};
        if (r.m_bError) return 0;
        std::copy(v, v + 3, g.abyCastleValues);
        std::copy(v, v + 3, status->aiSiegeUnitCounts);
        return 1;
      }
      StagedNames names;
      int ok = !r.m_bError;
      for (int i = 0; i < first && ok; ++i) names.Add(r, U8(r), &ok);
      const uint8_t zoneByte = U8(r);
      if (!ok || r.m_bError) return 0;
      g.names = names.table;
      g.byZoneByte = zoneByte;
      StoreRanking(g.names, status);
      return 1;
    }
    case 35: {
      StagedNames names;
      int ok = 1;
      for (;;) {
        const uint8_t length = U8(r);
        if (r.m_bError) return 0;
        if (length == 0) break;
        names.Add(r, length, &ok);
        if (!ok) return 0;
      }
      g.names = names.table;
      StoreRanking(g.names, status);
      return 1;
    }
    case 37:
    case 38: {
      int16_t value = 0;
      r.ReadU16(&value);
      const uint32_t a = U32(r), b = U32(r), c = U32(r);
      StagedNames names;
      if (r.m_bError || !FiveNames(r, &names)) return 0;
      g.aiZoneValues[0] = value;
      g_bcMapMarkList.SetCounter(0, int(a));
      g_bcMapMarkList.SetCounter(1, int(b));
      g_bcMapMarkList.SetCounter(5, int(c));
      g.names = names.table;
      // The team kinds 0, 1 and 5 are the counters 0, 1 and 5.
      status->aiTeamKindCounts[0] = int32_t(a);
      status->aiTeamKindCounts[1] = int32_t(b);
      status->aiTeamKindCounts[2] = int32_t(c);
      status->iPlayerContestScore = value;
      StoreRanking(g.names, status);
      return 1;
    }
    default: {
      int16_t value = 0;
      r.ReadU16(&value);
      StagedNames names;
      if (r.m_bError || !FiveNames(r, &names)) return 0;
      g.aiZoneValues[0] = value;
      g.names = names.table;
      status->iPlayerContestScore = value;
      StoreRanking(g.names, status);
      return 1;
    }
  }
}

void AbsentPlayerBlockZone(int zone, StatusTextState* status) {
  if (zone != 26 && zone != 30) return;
  for (int32_t& v : g_playerBlockValues.aiZoneValues) v = -1;
  if (zone == 26)
    StoreEventPoint(-1, -1, status);
  else
    std::fill(std::begin(status->aiZonePoints), std::end(status->aiZonePoints), -1);
}

int ReadPlayerBlockValuePairs(CMemReader& r) {
  const uint8_t selector = U8(r);
  if (r.m_bError) return 0;
  struct Pair {
    BCVoUnit* unit;
    int64_t value;
  } pairs[PB_OTHER_UNITS] = {};
  for (int i = 0; i < PB_OTHER_UNITS; ++i) {
    const int kind = (selector >> (6 - 2 * i)) & 3;
    if (kind == 0) continue;
    const uint32_t id = U32(r);
    int64_t value = 0;
    if (kind == 1) {
      value = U16(r);
    } else if (kind == 2) {
      value = U32(r);
    } else {
      const uint64_t low = U32(r), high = U32(r);
      value = int64_t(low | high << 32);
    }
    if (r.m_bError) return 0;
    pairs[i] = Pair{FindUnit(id), value};
  }
  for (const Pair& p : pairs)
    if (p.unit) p.unit->SetHP(p.value, 0);
  return 1;
}

namespace {

// Zone 42's unit list: the pending entries replaced by the block's, their
// units found or made, their health given, then made the current list.
int ReadZoneUnitList(CMemReader& r) {
  const int n = U8(r);
  constexpr int kEntryWire = 14;
  if (r.m_bError || r.Left() < n * kEntryWire) return 0;
  BCZoneUnitList& list = g_bcZoneUnitList;
  list.ResetPending();
  for (int i = 0; i < n; ++i) {
    const uint32_t id = U32(r);
    const uint16_t def = U16(r);
    const uint32_t hp = U32(r);
    const uint16_t x = U16(r), z = U16(r);
    list.PushPending(int(id), def, int(hp), x, z);  // beyond the eighth ignored
  }
  const int pending = std::min(list.GetPendingCount(), kZoneUnitsUsed);
  for (int i = 0; i < pending; ++i) {
    const int id = list.GetPendingId(i);
    BCVoObject* object = g_bcInstMgr.FindByServerId(id);
    if (object == nullptr) {
      object = g_bcInstMgr.CreateInstanceWithServerId(list.GetPendingDef(i), id);
      if (object) {
        object->EnterWorld(float(list.GetPendingX(i)), 0.0f, float(list.GetPendingZ(i)), -1, 0, 0);
        if (BCVoUnit* unit = object->AsUnit()) {
          unit->SetAction(kZoneUnitAction, 1, 0, 0, 0, 0);
          BSUnitCmd cmd;
          cmd.m_iCmdCode = UNIT_CMD_IDLE;
          cmd.m_iServerTick = g_iClientTick;
          unit->SetCmd(cmd);
        }
      }
    }
    if (BCVoUnit* unit = object ? object->AsUnit() : nullptr) unit->SetHP(list.GetPendingHP(i), 0);
  }
  list.Commit();
  return 1;
}

}  // namespace

int ReadPlayerBlockStructures(CMemReader& r, int zone) {
  switch (zone) {
    case 31: return ReadCastleStructureBlock(&r);
    case 35: return ReadSpecialObjectBlock(&r);
    case 42: return ReadZoneUnitList(r);
    default: return 1;  // the other zones have no structure block
  }
}
