#include "Share/unit_updates/world_update_apply.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Share/chat_channel.h"
#include "Share/unit/unit_screen_hooks.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_updates/unit_pending_update.h"
#include "core/defs/def_files.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "engine/scene/camera.h"
#include "net/chat_msg_queue.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/world_update_queue.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "world/terrain.h"

namespace {

inline constexpr uint32_t CMD_APPEAR = 3001;
inline constexpr uint32_t CMD_APPEAR_B = 3005;
inline constexpr uint32_t CMD_APPEAR_AT = 3002;
inline constexpr uint32_t CMD_APPEAR_AT_B = 3020;
inline constexpr int DEF_DRIVEN_MONSTER = 1;
inline constexpr int DEF_DRIVEN_NPC = 3;
inline constexpr int ITEM_CLASS_DURABLE = 12;
inline constexpr int TEXT_NAME_QUOTE_OPEN = 1494;
inline constexpr int TEXT_NAME_QUOTE_CLOSE = 1495;
inline constexpr int TEXT_CHAT_BANNED_NOTICE = 127;

enum class Maker { Record, Ground };

// What the server's updates make that the client refuses; the detail keeps
// one line per refusal and id in the game connection's capped fault log, so
// a server naming thousands of bad ids writes a few lines and a summary.
uint32_t RefusalDetail(WorldUpdateRefusal kind, int id) { return WorldUpdateRefusalDetail(kind, id); }

int KindAllowed(Maker maker, uint32_t kind) {
  if (maker == Maker::Record) return kind == DEF_KIND_UNIT;
  return kind == DEF_KIND_EQUIPMENT || kind == DEF_KIND_BODYCOMPO;
}

// A new registered object of the definition with the server id, or null
// when the server may not make it here.
BCVoObject* CreateChecked(int defId, int serverId, Maker maker) {
  int unitRange = serverId <= INST_UNIT_SERVER_ID_MAX;
  if ((maker == Maker::Record) != (unitRange != 0)) {
    g_bcMsgThread.LogServerFaultDetail(
        SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE, RefusalDetail(REFUSED_ID_RANGE, serverId),
        "BCWorldUpdateQueue::DecodeUpdate Error[server id %d of definition %d out of range]", serverId, defId);
    return nullptr;
  }
  if (defId <= 0 || g_bcVoDefMgr.GetDefNamedByServer(uint32_t(defId)) == nullptr) {
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE, RefusalDetail(REFUSED_NO_DEF, defId),
                                       "BCWorldUpdateQueue::DecodeUpdate Error[no definition %d]", defId);
    return nullptr;
  }
  if (!KindAllowed(maker, DefKindOf(uint32_t(defId)))) {
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE, RefusalDetail(REFUSED_DEF_KIND, defId),
                                       "BCWorldUpdateQueue::DecodeUpdate Error[definition %d may not be made here]",
                                       defId);
    return nullptr;
  }
  BCVoObject* object = g_bcInstMgr.CreateInstanceWithServerId(defId, serverId);
  // A unit that carries player data gets its bags here, so the player
  // block's bag lists have cells to fill.
  if (BCVoUnit* unit = object ? object->AsUnit() : nullptr; unit && unit->m_unitPD) unit->InitPlayerBags();
  return object;
}

// A rider on its mount, as the ride commands leave the pair: the rider has
// the riding bit and the mount as its companion; the mount is marked
// ridden and links back to its rider. The rider sits on the mount's saddle
// point and the mount takes the rider's facing. Only two different units
// link.
void LinkRider(BCVoObject* riderObject, BCVoObject* mountObject) {
  if (riderObject == nullptr || mountObject == nullptr || riderObject == mountObject) return;
  BCVoUnit* rider = riderObject->AsUnit();
  BCVoUnit* mount = mountObject->AsUnit();
  if (rider == nullptr || mount == nullptr) return;
  rider->m_dwCompanionFlags |= 0x1u;
  rider->SetCompanion(mount);
  mount->SetMount(rider);
  mount->SetRiding(1);
  Vec3 seat;
  mount->GetSaddlePoint(&seat);
  rider->m_fGroundY = seat.y;
  rider->SetPosition(seat, mount->m_iNavTriangle, 0);
  mount->SetAngle(rider->m_fAngle);
}

// The record's rider link names the mount this unit rides; its mount link
// names the rider this unit carries.
void MakeLinks(BCVoObject* object, const BSUnitUpdate& r) {
  if (r.m_iRiderId != 0) LinkRider(object, g_bcInstMgr.FindByServerId(r.m_iRiderId));
  if (r.m_iMountId != 0) LinkRider(g_bcInstMgr.FindByServerId(r.m_iMountId), object);
}

void BecomePlayer(BCVoObject* object) {
  BCVoUnit* unit = object->AsUnit();
  if (unit == nullptr) return;
  g_bcMyUnit.SetUnit(unit);
  Vec3 focus = unit->m_vPos;
  focus.y += GetCameraTargetHeight(unit->m_iDefId, unit->HasCompanion(), 0);
  g_bcCamera.SetTarget(focus);
}

void ApplyAppear(const BSUnitUpdate& r, int playerId) {
  const BSUnitCmd& c = r.m_cmd;
  // An appear of a unit the registry still holds (no leave came between)
  // places that unit at the point, as an appear at a place does: a second
  // object under the same server id would never be found again and would
  // stand in the world for good.
  BCVoObject* object = g_bcInstMgr.FindByServerId(r.m_iServerId);
  const int created = object == nullptr;
  if (created) {
    object = CreateChecked(r.m_iDefId, r.m_iServerId, Maker::Record);
    if (object == nullptr) return;
    if (object->EnterWorld(c.m_fX, c.m_fY, c.m_fZ, int(c.m_iParam1), 0, 0)) object->RegisterUpdate();
  } else if (BCVoUnit* unit = object->AsUnit()) {
    unit->PlaceInWorld(c.m_fX, c.m_fY, c.m_fZ, int(c.m_iParam1), 0);
  }
  int isPlayer = playerId != 0 && playerId == r.m_iServerId && object->AsUnit() != nullptr;
  if (isPlayer) BecomePlayer(object);
  if (created) MakeLinks(object, r);
  object->SetAux(int(g_iServerTick));
  object->ApplyServerBlockA(r);
  if (isPlayer) object->RefreshWornParts();
}

void ApplyAppearAt(const BSUnitUpdate& r) {
  BCVoObject* object = g_bcInstMgr.FindByServerId(r.m_iServerId);
  int created = 0;
  if (object == nullptr) {
    object = CreateChecked(r.m_iDefId, r.m_iServerId, Maker::Record);
    if (object == nullptr) return;
    created = 1;
  }
  const BSUnitCmd& c = r.m_cmd;
  // Only units come from records; the unit's own placement knows whether
  // it was just made.
  if (BCVoUnit* unit = object->AsUnit())
    unit->PlaceInWorld(c.m_fX, c.m_fY, c.m_fZ, int(c.m_iParam1), created);
  else
    object->EnterWorldAt(int(c.m_fX), int(c.m_fY), int(c.m_fZ), int(c.m_iParam1), created);
  if (created) {
    object->RegisterUpdate();
    MakeLinks(object, r);
  }
  object->SetAux(int(g_iServerTick));
  object->ApplyServerBlockA(r);
}

void ApplyOther(const BSUnitUpdate& r) {
  BCVoObject* object = g_bcInstMgr.FindByServerId(r.m_iServerId);
  int created = 0;
  if (object == nullptr) {
    if (r.m_iDefId == 0) return;
    object = CreateChecked(r.m_iDefId, r.m_iServerId, Maker::Record);
    if (object == nullptr) return;
    created = 1;
    float x = r.m_vServerPos.x, z = r.m_vServerPos.z;
    int triangle = -1;
    if (object->GetDefDrivenMode() != DEF_DRIVEN_NPC) triangle = g_bcTerrain.GetNearNavigationIndex(x, z, &x, &z);
    if (object->EnterWorld(x, 0.0f, z, triangle, 0, 0)) object->RegisterUpdate();
    MakeLinks(object, r);
  }
  object->SetAux(int(g_iServerTick));
  object->ApplyServerBlockA(r);
  BCVoUnit* unit = created ? object->AsUnit() : nullptr;
  if (unit == nullptr) return;
  if (unit->GetDefDrivenMode() == DEF_DRIVEN_MONSTER) unit->SetAngle(float(std::rand() % 360) * 3.14159265f / 180.0f);
  unit->m_bPlaced = 1;
}

void ApplyRecord(const BSUnitUpdate& r, int playerId) {
  if (r.m_byEventType == UPD_EVENT_LEAVE_A || r.m_byEventType == UPD_EVENT_LEAVE_B) {
    BCVoObject* object = g_bcInstMgr.FindByServerId(int32_t(r.m_dwEventA));
    if (object) object->LeaveWorld();
    return;
  }
  if (r.m_byEventType == UPD_EVENT_GROUND_POS) {
    BCVoObject* object = g_bcInstMgr.FindByServerId(r.m_iServerId);
    BCVoUnit* unit = object ? object->AsUnit() : nullptr;
    if (unit == nullptr) return;
    float x, z;
    std::memcpy(&x, &r.m_dwEventA, 4);
    std::memcpy(&z, &r.m_dwEventB, 4);
    unit->m_updCur.m_vServerPos = Vec3{x, 0.0f, z};
    unit->MarkForRefresh();
    return;
  }
  switch (r.m_cmd.m_iCmdCode) {
    case CMD_APPEAR:
    case CMD_APPEAR_B: ApplyAppear(r, playerId); break;
    case CMD_APPEAR_AT:
    case CMD_APPEAR_AT_B: ApplyAppearAt(r); break;
    default: ApplyOther(r); break;
  }
}

void ApplyGroundEntry(const BSGroundEntry& g) {
  BCVoObject* object = g_bcInstMgr.FindByServerId(g.iServerId);
  if (object == nullptr) {
    object = CreateChecked(g.iDefId, g.iServerId, Maker::Ground);
    if (object == nullptr) return;
    if (object->EnterWorld(g.fX, 0.0f, g.fZ, g.sNavTriangle, 0, 0)) {
      if (object->IsStackable() || g.iDefId == int(DEF_ID_MONEY))
        object->SetItemValueM(int(g.dwValue1));
      else if (object->GetItemClass() == ITEM_CLASS_DURABLE)
        object->SetDurability(int(g.dwValue1));
      else
        object->SetItemByte(g.dwValue1 == 0 ? 1 : 0);
    }
  }
  object->SetItemValueL(int(g.dwValue2));
  object->SetAux(int(g_iServerTick));
}

const char* TextOr(int id) {
  const char* text = g_bcTextList.GetText(id);
  return text ? text : "";
}

void ApplyChatLine(const BSUpdateChatLine& line) {
  // A banned name's line is replaced by one system notice naming it, unless
  // the player asked for no such notices.
  if (NetIsChatBanned(line.szName)) {
    if (g_clientOptions.m_iChatOption5 & 0xFF) return;
    char notice[UPD_CHAT_NAME_SIZE + 512];
    std::snprintf(notice, sizeof notice, "%s%s%s%s.", TextOr(TEXT_NAME_QUOTE_OPEN), line.szName,
                  TextOr(TEXT_NAME_QUOTE_CLOSE), TextOr(TEXT_CHAT_BANNED_NOTICE));
    AddSystemChatMsg(notice);
    return;
  }
  // The line goes to the chat window unless the player turned the others'
  // lines off outside the all-channel.
  if ((g_clientOptions.m_iChatOption4 & 0xFF) != 0 && g_iChatChannel != CHAT_CHANNEL_ALL) return;
  char text[UPD_CHAT_NAME_SIZE + UPD_CHAT_TEXT_SIZE + 4];
  std::snprintf(text, sizeof text, "%s: %s", line.szName, line.szText);
  g_bcChatQueue.AddLine(text, line.szName, UPDATE_CHAT_COLOUR, UPDATE_CHAT_KIND, line.iFlag);
}

}  // namespace

void ApplyWorldUpdate(const BSWorldUpdate& update) {
  {
    // Every record looks its unit up, most twice (the unit, the command's
    // actor): the registry is held over them all, as it is over the refresh.
    BCInstMgr::Hold hold(g_bcInstMgr);
    const size_t count = update.records.size();
    for (size_t i = 0; i < count; ++i) {
      // The next record's unit is on its way from memory while this one
      // is applied.
      if (i + 1 < count)
        if (const BCVoUnit* next = g_bcInstMgr.PeekUnitByServerId(update.records[i + 1].m_iServerId))
          PrefetchUnitUpdate(*next);
      ApplyRecord(update.records[i], update.iPlayerServerId);
    }
  }

  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player) {
    player->ApplyServerBlockC(update.playerBlock.data());
    player->SetAux(int(g_iServerTick));
  }

  for (const BSAppearEntry& e : update.appear) {
    if (e.wRecordIndex >= update.records.size()) {
      g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                         RefusalDetail(REFUSED_APPEAR_INDEX, e.wRecordIndex),
                                         "BCWorldUpdateQueue::DecodeUpdate Error[appearance entry of record %d of %d]",
                                         int(e.wRecordIndex), int(update.records.size()));
      continue;
    }
    BCVoObject* object = g_bcInstMgr.FindByServerId(update.records[e.wRecordIndex].m_iServerId);
    if (object == nullptr) continue;
    object->ApplyServerBlockB(e.abyRaw);
    object->SetAux(int(g_iServerTick));
  }

  for (const BSGroundEntry& g : update.ground) ApplyGroundEntry(g);
  for (const BSUpdateChatLine& line : update.chat) ApplyChatLine(line);
}

void ApplyUnitSkillList(int32_t unitServerId, int count, const uint8_t* entries) {
  BCVoObject* object = g_bcInstMgr.FindByServerId(unitServerId);
  BCVoUnit* unit = object ? object->AsUnit() : nullptr;
  if (unit == nullptr) return;
  // The unit counts its skills in a byte.
  if (count > 255) count = 255;
  delete[] unit->m_pSkills;
  unit->m_pSkills = nullptr;
  if (count > 0) {
    unit->m_pSkills = new uint8_t[size_t(count) * UPD_SKILL_ENTRY_SIZE];
    std::memcpy(unit->m_pSkills, entries, size_t(count) * UPD_SKILL_ENTRY_SIZE);
  }
  unit->m_bySkillCount = uint8_t(count);
  unit->m_bSkillsChanged = 1;
}

void ApplyUnitStateEntries(int32_t unitServerId, int count, const uint8_t* entries) {
  BCVoObject* object = g_bcInstMgr.FindByServerId(unitServerId);
  BCVoUnit* unit = object ? object->AsUnit() : nullptr;
  if (unit == nullptr) return;
  delete[] unit->m_pQuests;
  unit->m_pQuests = nullptr;
  if (count > 0) {
    unit->m_pQuests = new uint8_t[size_t(count) * UPD_STATE_ENTRY_SIZE];
    std::memcpy(unit->m_pQuests, entries, size_t(count) * UPD_STATE_ENTRY_SIZE);
  }
  unit->m_wQuestCount = uint16_t(count);
  unit->m_bQuestsChanged = 1;
  if (unit == g_bcMyUnit.GetUnit() && g_unitScreenHooks.pfnQuestRecordsReplaced)
    g_unitScreenHooks.pfnQuestRecordsReplaced();
}

void ApplyHotSlotBlock(const uint8_t* block) {
  if (g_unitScreenHooks.pfnSetPlayerHotSlotBlock) g_unitScreenHooks.pfnSetPlayerHotSlotBlock(block);
}

void InstallWorldUpdateApplyHooks() {
  g_worldUpdateApplyHooks.pfnApplyUpdate = ApplyWorldUpdate;
  g_worldUpdateApplyHooks.pfnApplySkills = ApplyUnitSkillList;
  g_worldUpdateApplyHooks.pfnApplyStates = ApplyUnitStateEntries;
  g_worldUpdateApplyHooks.pfnApplyHotSlots = ApplyHotSlotBlock;
}
