/*
 * Decides what a left click in the game world means and sends the matching request.
 * HandleWorldClick offers the click to the interface first, then to the player-picking mode, the
 * item in hand, fishing, picking up, the unit under the cursor and last the ground; the first
 * stage that takes it ends it, so the order is the rule. Helpers returning bool report whether the
 * click is used up or may go on. Questions finish later in the Confirm callbacks, which act on the
 * state at that moment.
 */
#include "rules/world_click.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/input/input_facade.h"
#include "frontend/in_game_menu.h"
#include "net/chat_msg_queue.h"
#include "net/duel_names.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/attack_target_rules.h"
#include "rules/duel_opponent.h"
#include "rules/move_requests.h"
#include "rules/play_control_state.h"
#include "rules/ride_confirm.h"
#include "rules/right_click_actions.h"
#include "rules/skill_def_fields.h"
#include "rules/tables/attack_id_groups.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/warp_dest_table.h"
#include "rules/unit_selection.h"
#include "ui/message_menu.h"
#include "ui/ui_requests.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/input/play_control_ui.h"
#include "uimgr/ui.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/social/gm_switches.h"
#include "windows/trade/private_shop_visit.h"
#include "world/move_decals.h"
#include "world/terrain.h"

// Makes one click that got past the interface do nothing. It is also cleared when the interface or
// a selection rectangle takes the click, so it does not linger and eat a later one.
int32_t g_bSwallowNextClick = 0;
PickedPlayer g_pickedPlayer = {};

namespace {
constexpr uint32_t kCmdFishing = 3011;
constexpr uint32_t kCmdMountAnimal = 4001;
constexpr uint32_t kCmdMountMeca = 4004;
constexpr uint32_t kCmdCreaturePickUp = 4008;
constexpr uint32_t kCmdSiegeWarp = 4009;
constexpr uint32_t kCmdDropHand = 5042;
constexpr uint32_t kCmdDropHandGm = 5078;
constexpr uint32_t kCmdPickUp = 6001;
constexpr uint32_t kCmdEnterGate = 7036;
constexpr uint32_t kCmdAttack = 9002;
constexpr uint32_t kCmdItemSkillAttack = 9007;
constexpr uint32_t kCmdSpecialTool = 9014;
constexpr uint32_t kCmdGroundAttack = 11001;
constexpr int kCmdPrivateShop = 1015;
constexpr uint32_t kNoParam = 0xFFFFFFFFu;

constexpr int kCategoryMonster = 1;
constexpr int kCategoryNpc = 3;
constexpr int kClassCreature = 5;
constexpr int kClassNoPvpFlag = 6;
constexpr int kItemKindBound = 9;
constexpr int kItemKindFishingRod = 11;
constexpr int kItemKindBait = 12;
constexpr int kItemKindSpecialTool = 35;
constexpr int kSkillFishing = 42937;
constexpr int kSkillSpecialTool = 42986;
constexpr int kUnitNoClick = 19032;
constexpr int kSpecialBaitLevel = 30;
constexpr float kFishingDepth = 15.0f;
constexpr int kPanelP2PTrade = 11;
constexpr int kMsgKindNoGate = 100;
constexpr int kMsgKindGate = 101;
constexpr int kZoneSiege = 31;
constexpr int kZoneBattleTeams = 28;

// Texts of the click's refusals and questions.
enum : int {
  kTextMountLevel = 69,
  kTextMountPartLevel = 70,
  kTextAmmoTooClose = 68,
  kTextMountCallable = 812,
  kTextGateLevel = 11,
  kTextMecaStance = 231,
  kTextNotHere = 243,
  kTextShopQuestion = 277,
  kTextBound = 402,
  kTextPickPlayer = 408,
  kTextDropQuestion = 438,
  kTextNoDrop = 444,
  kTextHandLocked = 733,
  kTextRodWorn = 792,
  kTextNoFishingSkill = 801,
  kTextNoBait = 803,
  kTextBaitLevel = 882,
  kTextShopLowLevel = 1017,
  kTextNoToolSkill = 1114,
  kTextHoeWorn = 1120,
  kTextEnterGate = 1144,
  kTextDropZone = 1481,
  kTextArenaDrop = 1567,
  kTextNotYourTool = 1698,
};

// Nations 0 and 2, then nation 1, then nation 3: the rows that offer a
// choice; every other row holds its zone five times (row 44 of nation 1
// holds zeros).
struct GateTables {
  GateRow rows[3][GATE_TABLE_ZONES];
  GateTables() {
    // By default a row's first destination equals its own zone, which HandleGateClick reads as "no
    // choice to offer".
    for (auto& table : rows)
      for (int z = 0; z < GATE_TABLE_ZONES; ++z) table[z] = {z, {z, z, z, z}};
    struct Choice {
      int zone, a, b, c, d;
    };
    // Here the first destination differs from the zone, so the gate opens the destination window:
    // row 15 holds 21, row 34 offers 36, 39, 40 and 41.
    const Choice shared[] = {
        {15, 21, 21, 21, 21}, {16, 22, 22, 22, 22}, {23, 17, 17, 17, 17}, {27, 32, 32, 32, 32}, {34, 36, 39, 40, 41}};
    for (auto& table : rows)
      for (const Choice& c : shared) table[c.zone] = {c.zone, {c.a, c.b, c.c, c.d}};
    rows[0][29] = {29, {33, 43, 33, 33}};
    for (int t = 1; t <= 2; ++t) {
      rows[t][14] = {14, {20, 20, 20, 20}};
      rows[t][29] = {29, {33, 33, 33, 33}};
    }
    // Zone field and first destination are both 0 and still compare equal, so this row offers no
    // choice. Index 44 also means GATE_TABLE_ZONES must be at least 45.
    rows[1][44] = {0, {0, 0, 0, 0}};
  }
};
// GetGateTable hands out pointers into this object, so it must stay alive and unchanged while the
// program runs.
const GateTables kGateTables;

BCVoUnit* Me() { return g_bcMyUnit.GetUnit(); }

void ShowText(int id) {
  const char* text = g_bcTextList.GetText(id);
  if (text) AddSystemChatMsg(text);
}

bool AltHeld() { return IsKeyDown(0x38) || IsKeyDown(0xB8); }

BCVoUnit* UnitOf(BCVoObject* object) { return object ? object->AsUnit() : nullptr; }
// For a ridden unit the link leads to its rider; null when there is no link or the linked object
// is not a unit.
BCVoUnit* LinkedUnit(BCVoUnit* unit) { return UnitOf(unit->GetMount()); }

// An empty slot gives -1, which equals none of the kinds compared here, so callers can pass a
// slot's content unchecked.
int ItemKind(BCVoObject* item) { return item ? GetItemKindValue(item) : -1; }

// Equipment answers with its own definition when it has one; otherwise the id is looked up, and an
// id of 0 or less gives null. The item itself must not be null.
BCVoObjectDef* DefOf(BCVoObject* item) {
  if (BCEquipment* equipment = item->AsEquipment())
    if (equipment->GetDefinition()) return equipment->GetDefinition();
  return item->m_iDefId > 0 ? g_bcVoDefMgr.FindDef(uint32_t(item->m_iDefId)) : nullptr;
}

// Carries no position. Commands that need one, fishing and the ground attack, fill a BSUnitCmd
// themselves.
int SendCmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
  BSUnitCmd cmd;
  cmd.m_iCmdCode = code;
  cmd.m_iParam1 = p1;
  cmd.m_iParam2 = p2;
  cmd.m_iParam3 = p3;
  return SendPlayerUnitCmd(cmd, SEND_ORIGIN_OTHER);
}

void SendDropHand() { SendCmd(g_bGmPowerUser && AltHeld() ? kCmdDropHandGm : kCmdDropHand, 1); }

// The question "'name'text" (nation 4: "text 'name'?").
void AskAboutName(const char* name, int textId, UIButtonCallback onYes, intptr_t arg) {
  char line[256];
  if (g_iNationCode == 4)
    std::snprintf(line, sizeof line, "%s '%s'?", TextOf(textId), name);
  else
    std::snprintf(line, sizeof line, "'%s'%s", name, TextOf(textId));
  g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_YES_NO, onYes, nullptr, arg, 0, 0, 0, 0, 1);
}

void AskText(int textId, UIButtonCallback onYes, intptr_t arg) {
  g_bcUI.ShowMsgBox(TextOf(textId), MESSAGE_TYPE_YES_NO, onYes, nullptr, arg, 0, 0, 0, 0, 1);
}

// "%d%s" of a level and a text (nation 4 "%s %d").
void ShowLevelNotice(int level, int textId) {
  char line[256];
  if (g_iNationCode == 4)
    std::snprintf(line, sizeof line, "%s %d", TextOf(textId), level);
  else
    std::snprintf(line, sizeof line, "%d%s", level, TextOf(textId));
  AddSystemChatMsg(line);
}

bool IsMsgBox0OfKind(int kind) {
  // The type alone is not enough: a box that is not open does not count, whatever type it still
  // holds.
  const BCMessageMenu* box = g_bcUI.GetMsgBox(0);
  return box && box->m_iState == MENU_STATE_OPEN && box->m_iType == kind;
}

// The conditions under which a gate is refused silently.
bool GateBlocked(BCVoUnit* me) {
  return g_bcUI.IsCasinoBoxOpen() || me->GetCmdCode() == kCmdPrivateShop || g_bcUI.IsShopSetupOpen() ||
         g_bcUI.IsPanelVisible(kPanelP2PTrade) || IsMsgBox0OfKind(kMsgKindNoGate);
}

bool DuelRunning() {
  // Works on a copy of the names; one non-empty name is enough to count as a duel.
  const BSDuelNames names = CopyDuelNames();
  for (const char* side : names.szNames)
    if (side[0] != '\0') return true;
  return false;
}

// 1 when the unit is a private-shop owner other than the player within
// talk range of `from`.
bool IsShopInReach(BCVoUnit* owner, BCVoUnit* from, BCVoUnit* me) {
  // The distance runs to `from`, not to the owner: for an owner who is riding, the caller passes
  // the ridden unit that was clicked.
  return owner && owner != me && owner->GetCmdCode() == kCmdPrivateShop &&
         DistanceSqXZ(me, from) <= WORLD_TALK_RANGE_SQ;
}

void OfferShopVisit(BCVoUnit* owner, BCVoUnit* me) {
  if (g_iNationCode == 3 && me->GetLevel() < 10) {
    g_bcUI.ShowMsgBox(TextOf(kTextShopLowLevel), MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 1);
    return;
  }
  // The owner is stored before asking, because the question takes its name from g_shopVisit and
  // the yes callback receives no owner, just 0.
  SetShopVisitOwner(uint32_t(owner->m_iServerId), owner->GetNickName());
  AskAboutName(g_shopVisit.szOwnerName, kTextShopQuestion, VisitPrivateShop, 0);
}

// Leaves duels out on purpose of the split: AnyTargetRule adds them. A duel opponent who meets
// none of these rules is thus a valid target, yet SendAttack skips the PvP checks for him and
// sends 0 as the PvP value.
bool AnyEnemyRule(BCVoUnit* t) {
  return IsForceAttackHeld() || IsFreePkZone(g_iCurrentZone) || IsGuildWarEnemy(t) || IsSiegeEnemy(t) ||
         IsArenaEnemy(t) || IsBattleTeamEnemy(t);
}
bool AnyTargetRule(BCVoUnit* t) { return IsDuelOpponent(t) || AnyEnemyRule(t); }

// The rider of a ridden unit when one of the seven rules makes it a target.
BCVoUnit* AttackableRider(BCVoUnit* t, BCVoUnit* me) {
  // Null covers four cases alike: not ridden, no rider, the player himself as rider, or a rider no
  // rule makes a target. Callers then go on with the ridden unit.
  if (!t->IsRiding()) return nullptr;
  BCVoUnit* rider = LinkedUnit(t);
  if (!rider || rider == me || !AnyTargetRule(rider)) return nullptr;
  return rider;
}

// The attack request after the PvP check.
void SendAttack(uint32_t code, BCVoUnit* target, uint32_t param2, BCVoUnit* me) {
  // Stays 0 for a target outside the enemy rules, such as an ordinary monster without forced
  // attack. Under a rule it becomes 1, except for a target of class 6, which passes the same
  // checks but is sent with 0.
  uint32_t pvp = 0;
  if (AnyEnemyRule(target)) {
    if (!IsAttackAllowedHere(me, target)) {
      ShowText(kTextNotHere);
      return;
    }
    if (!PassesPkProtection(target, me)) return;
    pvp = target->GetClass() != kClassNoPvpFlag ? 1u : 0u;
  }
  SendCmd(code, uint32_t(target->m_iServerId), param2, pvp);
}

// The siege and guild-unit rules: true when the click goes on.
bool PassesSiegeRules(BCVoUnit* t, BCVoUnit* me) {
  // In the siege zone the rules below decide alone; everywhere else the guild and level rules do.
  // False means the click is over, either refused or already answered by another command.
  const int id = t->m_iDefId;
  if (g_iCurrentZone == kZoneSiege) {
    if (IsOwnGuildStone(t, me)) return false;
    if (IsSiegeWarpUnitId(id)) {
      // For side 0 a click on such a unit is a warp request, sent here in place of an attack; for
      // other sides the unit is attacked like any target.
      if (me->m_iSiegeSide == 0) {
        SendCmd(kCmdSiegeWarp, uint32_t(t->m_iServerId), kNoParam);
        return false;
      }
    } else if (IsItemSummonUnitId(id) || id == 19006) {
      if (me->m_iSiegeSide != 1) return false;
    } else if (IsCastleStructureUnitId(id) && !IsForceAttackHeld()) {
      // Side 0 can hit the castle's structures only with forced attack, since holding it skips
      // this whole branch.
      if (me->m_iSiegeSide == 0) return false;
    }
    return true;
  }
  return PassesGuildUnitAndLevelRules(t, me);
}

// The level checks of a mount request: true when the player may mount.
// "%d%s" of the carrier's level and text 69; nation 4 puts the level at the
// text's line break ("%s%d%s").
void ShowMountLevelNotice(int level) {
  char line[256];
  const char* text = TextOf(kTextMountLevel);
  if (g_iNationCode == 4) {
    // The level replaces the line break: with text "A\nB" and level 20 the line reads "A20B".
    // Without a break the level is put at the end.
    const char* brk = std::strchr(text, '\n');
    const int head = brk ? int(brk - text) : int(std::strlen(text));
    std::snprintf(line, sizeof line, "%.*s%d%s", head, text, level, brk ? brk + 1 : "");
  } else {
    std::snprintf(line, sizeof line, "%d%s", level, text);
  }
  AddSystemChatMsg(line);
}

bool PassesMountLevels(BCVoUnit* t, BCVoUnit* me) {
  // Two levels count, the carrier's own and the one its worn items require, tested in that order
  // so that one refusal is shown at most. The text is already out when this returns false, so
  // callers just stop.
  const int needed = t->GetDefLevel();
  if (me->GetLevel() < needed) {
    ShowMountLevelNotice(needed);
    return false;
  }
  if (me->GetLevel() < t->GetWornItemLevelRequirement()) {
    ShowText(kTextMountPartLevel);
    return false;
  }
  return true;
}

void HandleHeldItem(BCVoUnit* me, BCInvBag* bag, int id) {
  // Comes before the definition lookup, so these two zones answer with their text whatever is in
  // the hand.
  if (g_iCurrentZone == 37 || g_iCurrentZone == 38) {
    ShowText(kTextArenaDrop);
    return;
  }
  BCVoObjectDef* def = id > 0 ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
  // A held id without a definition is left as it is.
  if (!def) return;
  const int binding = def->GetTradeKind();
  // Nation 3 refuses trade kinds 3 and 4 and lets other non-zero kinds go on; elsewhere anything
  // but 0 is refused.
  if ((g_iNationCode == 3 && (binding == 3 || binding == 4)) || (g_iNationCode != 3 && binding != 0)) {
    ShowText(kTextBound);
    return;
  }
  if (GetDefKind(def) == kItemKindBound || IsTradeSpecialItemId(id) || id == 48357 || id == 48375) {
    ShowText(kTextNoDrop);
    return;
  }
  int count = bag->CountItem(id);
  // A non-zero trade kind gets this far in nation 3 alone; for it the pieces in the third bag are
  // counted as well.
  if (binding != 0)
    if (BCInvBag* third = me->GetInvBag3()) count += third->CountItem(id);
  // These ids get the yes/no question even without the hand flag, and so do not meet the zone 35
  // refusal below.
  const bool special = id == 49059 || id == 49162 || id == 48323 || id == 48317 || id == 49552 || IsItemGroup49690(id);
  const uint8_t flag = bag->m_byHandFlag;
  // A stack ends at the count box, directly or after the question's yes. A stackable item with a
  // count of 0 is handled as a single piece further down.
  if (def->IsStackable() && count >= 1) {
    if (!(flag & 1) && !special) {
      if (g_iCurrentZone == 35)
        ShowText(kTextDropZone);
      else
        UIOpenDropCountBox();
    } else {
      AskText(kTextDropQuestion, ConfirmDropStack, 0);
    }
    return;
  }
  // Bit 2 is tested before bit 1, so a flag of 3 is refused as locked and no question appears.
  if (flag & 2) {
    ShowText(kTextHandLocked);
  } else if ((flag & 1) || special) {
    AskText(kTextDropQuestion, ConfirmDropHandItem, 0);
  } else if (g_iCurrentZone == 35) {
    ShowText(kTextDropZone);
  } else {
    SendDropHand();
  }
}

// Step 7; true when the click was a fishing click.
bool TryFishing(BCVoUnit* me) {
  // Up to the depth test a failed condition returns false and the click goes on as a normal one.
  // After it the click counts as fishing, so a missing skill or bait shows its text and returns
  // true, and the player does not walk off.
  BCVoObject* rod = me->GetEquip(0);
  if (ItemKind(rod) != kItemKindFishingRod) return false;
  float water = 0;
  if (!g_bcTerrain.GetWaterHeight(me->m_vPos.x, me->m_vPos.z, &water)) return false;
  // The water must stand above the ground at the player's own position, not just where he clicked.
  if (water <= g_bcTerrain.GetHeight(me->m_vPos.x, me->m_vPos.z)) return false;
  if (uint32_t(me->GetCmdCode()) == kCmdFishing) return false;
  Vec3 surface;
  if (!g_bcTerrain.PickWaterSurface(&surface)) return false;
  // The clicked spot must be deep enough: over ground at height 100 the surface has to lie above
  // 115.
  if (surface.y <= g_bcTerrain.GetHeight(surface.x, surface.z) + kFishingDepth) return false;
  if (!me->FindSkill(kSkillFishing)) {
    ShowText(kTextNoFishingSkill);
    return true;
  }
  BCVoObject* bait = me->GetEquip(1);
  if (ItemKind(bait) != kItemKindBait) {
    ShowText(kTextNoBait);
    return true;
  }
  BCVoObjectDef* rodDef = DefOf(rod);
  // Special bait needs a rod whose required level is 30 or more; a rod at 29 is refused. A rod
  // without a definition is not held back here.
  if (IsSpecialBaitItem(bait->m_iDefId) && rodDef && rodDef->GetRequiredLevel() < kSpecialBaitLevel) {
    ShowText(kTextBaitLevel);
    return true;
  }
  // In nation 3 nothing is sent, but the click is used up all the same.
  if (g_iNationCode != 3) {
    BSUnitCmd cmd;
    cmd.m_iCmdCode = kCmdFishing;
    cmd.m_fX = surface.x;
    cmd.m_fY = surface.y;
    cmd.m_fZ = surface.z;
    SendPlayerUnitCmd(cmd, SEND_ORIGIN_OTHER);
  }
  return true;
}

// Step 8; true when an object was under the cursor.
bool TryPickUp() {
  if (g_clientOptions.m_iNoItemPickClick) return false;
  BCVoObject* object = g_bcInstMgr.PickObject();
  if (!object) return false;
  BCVoUnit* me = Me();
  // Every selected unit gets its own request: the player the plain one, a creature the one that
  // also names the creature. Slots can be empty. The click is used up even if no slot is filled.
  for (BCVoUnit* unit : g_bcControlUnitSel.m_apUnits) {
    if (!unit) continue;
    if (unit == me)
      SendCmd(kCmdPickUp, uint32_t(object->m_iServerId));
    else
      SendCmd(kCmdCreaturePickUp, uint32_t(object->m_iServerId), uint32_t(unit->m_iServerId));
  }
  return true;
}

}  // namespace

void HandleGateClick(BCVoUnit* me, int gateId, int dest) {
  // Also covers a null player, so it has to stand before the level is read.
  if (!IsPlayerFreeToAct(me)) return;
  if (dest < 0 || dest >= GATE_TABLE_ZONES) {
    // Remembers the last bad zone so that repeated clicks on one gate do not fill the log: 99, 99,
    // -5 writes two lines.
    static int loggedDest = -1;
    if (dest != loggedDest) {
      loggedDest = dest;
      WriteErrorLog("HandleWorldClick INVALID GATE ZONE[%d]", dest);
    }
    return;
  }
  const int needed = g_warpDestTable[dest].wMinLevel;
  if (me->GetLevel() < needed) {
    ShowLevelNotice(needed, kTextGateLevel);
    return;
  }
  // Nation 4 has no table, so its gates go straight to the question.
  if (const GateRow* table = GetGateTable(g_iNationCode)) {
    const GateRow& row = table[dest];
    if (row.aiDest[0] != row.iZone) {
      UIOpenGateDestinations(gateId, dest);
      return;
    }
  }
  // Tested after the choice window, so these states hold back the direct entry and the question,
  // not the opening of that window.
  if (GateBlocked(me) || DuelRunning()) return;
  if (g_iNationCode == 3) {
    SendCmd(kCmdEnterGate, uint32_t(gateId));
    return;
  }
  AskText(kTextEnterGate, ConfirmEnterGate, gateId);
  // The kind can be set only once ShowMsgBox has put up the box. ConfirmEnterGate refuses on kind
  // 100, so its own question, tagged 101, does not block it.
  if (BCMessageMenu* box = g_bcUI.GetMsgBox(0)) box->m_iType = kMsgKindGate;
}

namespace {
void ClickGround(BCVoUnit* me) {
  Vec3 gatePoint;
  int gateId = 0, dest = 0;
  // A portal is tried before the ground, otherwise a click on a gate would become a walk to the
  // spot behind it.
  if (g_bcTerrain.PickPortal(&gatePoint, &gateId, &dest)) {
    HandleGateClick(me, gateId, dest);
    return;
  }
  Vec3 blocking;
  // An object of this kind takes the click without any effect, so the player does not walk to the
  // ground behind it.
  if (g_bcTerrain.PickKind5Doodad(&blocking)) return;
  int tri = -1;
  Vec3 point;
  if (!g_bcTerrain.PickGround(&point, &tri)) {
    // Only the hit flag is reset; g_vLastGroundPick keeps the older point, so readers must look at
    // the flag first.
    g_bGroundPickHit = 0;
    return;
  }
  // Recorded before the check below, so the point is up to date even when the player cannot move.
  g_vLastGroundPick = point;
  g_bGroundPickHit = 1;
  if (!IsPlayerFreeToAct(me)) return;
  SendMoveToPoint(tri, point.x, point.y, point.z, SEND_ORIGIN_OTHER);
  AddClickMarker(point.x, point.y, point.z);
}

bool IsAnimalPair(BCVoUnit* me, BCVoUnit* t) {
  return (IsAnimalDriverKind(me->m_iDefId) && (IsHorseCarrierKind(t->m_iDefId) || IsTigerCarrierKind(t->m_iDefId))) ||
         (me->m_iDefId == 14000 && IsKemuCarrierKind(t->m_iDefId));
}
bool IsMecaPair(BCVoUnit* me, BCVoUnit* t) { return IsMecaDriverKind(me->m_iDefId) && IsMecaCarrierKind(t->m_iDefId); }

// Shows the refusal text itself. Callers therefore run it after their silent checks, so that a
// click that would do nothing stays quiet.
bool HoldsWornTool(BCVoUnit* me) {
  if (ItemKind(me->GetEquip(0)) == kItemKindFishingRod) {
    ShowText(kTextRodWorn);
    return true;
  }
  if (me->HoldsHoeQuestItem()) {
    ShowText(kTextHoeWorn);
    return true;
  }
  return false;
}

// The player's personal mount may be called: no carrier is mounted then.
bool MountCallable() {
  if (GetMountStateWord() & MOUNT_STATE_CALLABLE) {
    ShowText(kTextMountCallable);
    return true;
  }
  return false;
}

void ClickAnimalCarrier(BCVoUnit* me, BCVoUnit* t) {
  // In nation 4 classes 0 and 2 need a skill of their own and any other class is turned away
  // silently; the remaining nations have no class test.
  if (g_iNationCode == 4) {
    const int cls = me->GetClass();
    if (cls == 0 && !me->FindSkill(42356)) return ShowText(1137);
    if (cls == 2 && !me->FindSkill(42961)) return ShowText(1140);
    if (cls != 0 && cls != 2) return;
  }
  if (me->HasCompanion() || t->IsRiding()) return;
  if (MountCallable() || HoldsWornTool(me)) return;
  if (!PassesMountLevels(t, me)) return;
  SendCmd(kCmdMountAnimal, uint32_t(t->m_iServerId));
}

void ClickMecaCarrier(BCVoUnit* me, BCVoUnit* t) {
  if (!PassesSiegeRules(t, me) || t->m_iDefId == kUnitNoClick) return;
  // Attack goes before mounting: a carrier whose rider is a valid target is never treated as a
  // mount request.
  if (BCVoUnit* rider = AttackableRider(t, me)) {
    SendAttack(kCmdAttack, rider, kNoParam, me);
    return;
  }
  if (me->HasCompanion()) return;
  if (me->m_bStance) return ShowText(kTextMecaStance);
  if (HoldsWornTool(me) || MountCallable()) return;
  if (!IsPlayerFreeToAct(me)) return;
  if (g_iNationCode == 4 && me->GetClass() == 3 && !me->FindSkill(42621)) return ShowText(1139);
  if (!PassesMountLevels(t, me)) return;
  SendCmd(kCmdMountMeca, uint32_t(t->m_iServerId));
}

void ClickUnit(BCVoUnit* me, BCVoUnit* t, BCVoObject* weapon) {
  const int id = t->m_iDefId;
  // Forced attack or a free-PK zone lifts this block; the later rules still apply.
  if (IsUnattackableSpecialUnit(id) && !IsForceAttackHeld() && !IsFreePkZone(g_iCurrentZone)) return;
  // Tool and target group belong together: with the tool in hand other units are ignored, and
  // without it the line after this block ignores the group.
  if (ItemKind(weapon) == kItemKindSpecialTool) {
    if (!IsSpecialUnitGroup19022(id)) return;
    if (!me->FindSkill(kSkillSpecialTool)) return ShowText(kTextNoToolSkill);
    // Owned targets carry the owner's nickname, compared without regard to case.
    if (IsOwnedToolTarget(id) && strcasecmp(t->GetNickName(), me->GetNickName()) != 0)
      return ShowText(kTextNotYourTool);
    SendCmd(kCmdSpecialTool, uint32_t(t->m_iServerId), kNoParam);
    return;
  }
  if (IsSpecialUnitGroup19022(id)) return;
  // Monsters need no rule; any other category must meet one of the seven, or the click ends
  // silently.
  if (t->GetUnitCategory() != kCategoryMonster && !AnyTargetRule(t)) return;
  if (!IsPlayerFreeToAct(me) || t == me) return;
  if (!IsWithinAttackHeight(me, t)) return;
  // The mount pairs are split off before any ammunition check, so mounting never depends on mana.
  if (IsAnimalPair(me, t)) return ClickAnimalCarrier(me, t);
  if (IsMecaPair(me, t)) return ClickMecaCarrier(me, t);
  BCVoObject* selected = me->GetSelectedEquip();
  if (selected && IsItemGroup47400(selected->m_iDefId)) {
    if (!PassesSiegeRules(t, me) || id == kUnitNoClick) return;
    // Without a companion the item's own skill attack goes out with the item id. With one the
    // click becomes a normal attack, and then mana, rider and battle-team checks apply.
    if (!me->HasCompanion()) return SendAttack(kCmdItemSkillAttack, t, uint32_t(selected->m_iDefId), me);
    if (!HasManaForSelectedAmmo(me)) return;
    if (BCVoUnit* rider = AttackableRider(t, me)) return SendAttack(kCmdAttack, rider, kNoParam, me);
    if (g_iCurrentZone == kZoneBattleTeams && IsOwnBattleTeamStructure(t)) return;
    return SendAttack(kCmdAttack, t, kNoParam, me);
  }
  // In a meca carrier the mana test looks at the carrier; with any other companion, or none, at
  // the player.
  BCVoUnit* ammoOwner = me;
  if (me->HasCompanion()) {
    BCVoUnit* carrier = me->GetCompanionUnit();
    if (carrier && IsMecaCarrierKind(carrier->m_iDefId)) ammoOwner = carrier;
  }
  if (!HasManaForSelectedAmmo(ammoOwner)) return;
  // A mount is attacked through its rider, so one without an attackable rider is left alone.
  if (IsMountUnitId(id) && !AttackableRider(t, me)) return;
  if (!PassesSiegeRules(t, me) || id == kUnitNoClick) return;
  if (BCVoUnit* rider = AttackableRider(t, me)) return SendAttack(kCmdAttack, rider, kNoParam, me);
  if (g_iCurrentZone == kZoneBattleTeams && IsOwnBattleTeamStructure(t)) return;
  SendAttack(kCmdAttack, t, kNoParam, me);
}

// The projectile record names no minimum range, so none applies (0).
int ProjectileMinRange(BCVoObjectDef* /*bullet*/) { return 0; }

// A ground-targeted ammunition with Alt held: 11001 at the picked ground
// point unless it lies within the projectile's minimum range. True when the
// click ends here.
bool TryGroundAttack(BCVoUnit* me) {
  BCEquipment* ammo = me->GetSelectedEquip();
  BCVoObjectDef* def = ammo ? DefOf(ammo) : nullptr;
  // Without Alt the same ammunition falls through to the normal unit or ground click. With Alt the
  // click ends here, even when no ground is hit.
  if (!def || !SkillDefIsGroundTargeted(def) || !AltHeld()) return false;
  if (!IsPlayerFreeToAct(me)) return true;
  Vec3 point;
  int tri = -1;
  if (!g_bcTerrain.PickGround(&point, &tri)) return true;
  const int range = ProjectileMinRange(SkillDefAmmoRef(def));
  // The distance uses the point cut to whole units toward zero, 12.7 as 12 and -3.6 as -3; the
  // command below carries the uncut point.
  const float dx = me->m_vPos.x - float(int(point.x)), dz = me->m_vPos.z - float(int(point.z));
  if (dx * dx + dz * dz < float(range) * float(range)) {
    char line[256];
    std::snprintf(line, sizeof line, "%s%s", def->GetName() ? def->GetName() : "", TextOf(kTextAmmoTooClose));
    AddSystemChatMsg(line);
    return true;
  }
  BSUnitCmd cmd;
  cmd.m_iCmdCode = kCmdGroundAttack;
  cmd.m_iParam1 = uint32_t(ammo->m_iDefId);
  cmd.m_iParam2 = uint32_t(tri);
  cmd.m_iParam3 = 0;
  cmd.m_fX = point.x;
  cmd.m_fY = point.y;
  cmd.m_fZ = point.z;
  SendPlayerUnitCmd(cmd, SEND_ORIGIN_OTHER);
  return true;
}

void FillPickedPlayer(BCVoUnit* me, BCVoUnit* target) {
  // Cleared first so that nothing of an earlier pick remains behind shorter names.
  std::memset(&g_pickedPlayer, 0, sizeof g_pickedPlayer);
  g_pickedPlayer.iOwnIndex = me->m_iRegIndex;
  g_pickedPlayer.iTargetIndex = target->m_iRegIndex;
  g_pickedPlayer.iOwnServerId = me->m_iServerId;
  g_pickedPlayer.iTargetServerId = target->m_iServerId;
  SafeCopyDbcs(g_pickedPlayer.szOwnName, me->GetNickName(), PICKED_NAME_SIZE - 1);
  SafeCopyDbcs(g_pickedPlayer.szTargetName, target->GetNickName(), PICKED_NAME_SIZE - 1);
}
}  // namespace

// Null for nation 4 and unknown values, so callers must test it. The result is indexed by
// destination zone, below GATE_TABLE_ZONES.
const GateRow* GetGateTable(int nation) {
  switch (nation) {
    case 0:
    case 2: return kGateTables.rows[0];
    case 1: return kGateTables.rows[1];
    case 3: return kGateTables.rows[2];
    default: return nullptr;
  }
}

bool IsSpecialBaitItem(int itemId) { return itemId == 49403 || itemId == 49777; }

float DistanceSqXZ(const BCVoUnit* a, const BCVoUnit* b) {
  // Height is ignored and no root is taken, so limits must be squared too: offsets 3 and 4 give
  // 25.
  const float dx = a->m_vPos.x - b->m_vPos.x, dz = a->m_vPos.z - b->m_vPos.z;
  return dx * dx + dz * dz;
}

bool IsPlayerFreeToAct(const BCVoUnit* me) { return me && me->m_bPlaced && !me->IsActionBlocked(); }

BCVoUnit* PickClickedUnit() {
  BCVoUnit* const* sel = g_bcControlUnitSel.m_apUnits;
  // With fewer than two units under control the pick is told of the player alone, otherwise of the
  // first three selection slots, which may be null.
  if (g_bcControlUnitSel.m_iCount < 2) return g_bcInstMgr.PickUnit(Me(), nullptr, nullptr, 1);
  return g_bcInstMgr.PickUnit(sel[0], sel[1], sel[2], 1);
}

void HandleWorldClick() {
  const int x = g_wMouseX, y = g_wMouseY;
  // Cleared before any return, so the button does not stay marked as pressed whichever stage takes
  // the click.
  g_dwMouseButtons &= ~MOUSE_BUTTON_LEFT;
  if (g_bcUI.MsgBoxOnLButtonUp(x, y)) return;
  // While the in-game menu is open the click goes to the menu and the popup and never reaches the
  // world.
  if (g_bcInGameMenu.m_iState == MENU_STATE_OPEN) {
    g_bcInGameMenu.OnLButtonUp(x, y);
    g_bcUI.PopupLButtonUp(x, y);
    return;
  }
  const int handled = g_bcUI.OnLButtonUp(x, y);
  if (handled || g_bcUI.IsPointOverUI(x, y)) {
    // The rectangle is finished even though the interface took the click; otherwise it would stay
    // open after the button is up.
    FinishUnitSelectionRect();
    g_bSwallowNextClick = 0;
    return;
  }
  if (FinishUnitSelectionRect() || !g_bcUI.IsWorldClickFree()) {
    g_bSwallowNextClick = 0;
    return;
  }
  if (g_bSwallowNextClick) {
    g_bSwallowNextClick = 0;
    return;
  }

  BCVoUnit* me = Me();
  if (!me) return;
  if (g_bPickPlayerMode) {
    BCVoUnit* target = g_bcInstMgr.PickUnit(nullptr, nullptr, nullptr, 0);
    // An unsuitable target uses up the click but leaves the mode on, so the player can try again;
    // the mode ends after a successful pick.
    if (!target || target->GetUnitCategory() != 0 || target->GetClass() == kClassCreature) return;
    FillPickedPlayer(me, target);
    // The item-47709 request: both players' values and names kept for the
    // box's yes, then the question.
    g_item47709Request.a = g_pickedPlayer.iOwnServerId;
    g_item47709Request.b = g_pickedPlayer.iTargetServerId;
    g_item47709Request.c = 0;
    PutNameField(g_item47709Request.szName1, g_pickedPlayer.szOwnName);
    PutNameField(g_item47709Request.szName2, g_pickedPlayer.szTargetName);
    g_bcUI.AskItem47709Request(g_pickedPlayer.szTargetName);
    g_bPickPlayerMode = 0;
    return;
  }
  // The held item is the id the hand slot of the main bag holds (the
  // server's record of it), or the object the bag itself moved there.
  BCInvBag* bag = me->GetInvBag();
  if (bag) {
    BCVoObject* hand = bag->GetHandItem();
    if (bag->m_wHandDefId != 0 || hand) {
      // The recorded id wins when both are present; the object's own id serves when the record is
      // 0.
      HandleHeldItem(me, bag, bag->m_wHandDefId != 0 ? int(bag->m_wHandDefId) : hand->m_iDefId);
      return;
    }
  }
  BCVoObject* weapon = me->GetEquip(0);
  // A driver in a meca carrier fights with the carrier's weapon, so ClickUnit must see that slot
  // instead of his own.
  if (me->HasCompanion() && IsMecaDriverKind(me->m_iDefId))
    if (BCVoUnit* carrier = me->GetCompanionUnit()) weapon = carrier->GetEquip(0);
  if (TryFishing(me)) return;
  if (TryPickUp()) return;

  BCVoUnit* target = PickClickedUnit();
  if (target) {
    if (target->GetUnitCategory() == kCategoryNpc) {
      // Out of range the click still ends here, so it does not turn into an attack or a walk.
      if (DistanceSqXZ(me, target) <= WORLD_TALK_RANGE_SQ) UITalkToNpc(target);
      return;
    }
    if (target != me && target->GetCmdCode() == kCmdPrivateShop) {
      if (DistanceSqXZ(me, target) <= WORLD_TALK_RANGE_SQ) OfferShopVisit(target, me);
      return;
    }
    if (target->IsRiding()) {
      BCVoUnit* linked = LinkedUnit(target);
      if (linked && linked != me && linked->GetCmdCode() == kCmdPrivateShop) {
        // A shop owner who is riding is reached through the unit he rides. Too far away, the click
        // ends without a message.
        if (IsShopInReach(linked, target, me)) OfferShopVisit(linked, me);
        return;
      }
      // From here on the rider stands in for the ridden unit, so the following stages judge and
      // attack him directly.
      if (linked && linked != me && AnyTargetRule(linked)) target = linked;
    }
  }
  // The target can still be null here; the null test comes after this and the ground attack, as
  // both may take a click on bare ground.
  if (HandleCreatureClick(me, target)) return;
  if (TryGroundAttack(me)) return;
  if (!target) {
    ClickGround(me);
    return;
  }
  ClickUnit(me, target, weapon);
}

int32_t ConfirmDropStack(intptr_t, intptr_t, BCButton*) {
  // The question is closed first so that it does not remain beside the count box.
  g_bcUI.CloseMsgBox();
  UIOpenDropCountBox();
  return 1;
}

int32_t ConfirmDropHandItem(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  // Alt is read now, when yes is pressed, not when the item was clicked.
  SendDropHand();
  return 1;
}

// The gate id comes back as the callback's argument. The blocking states are tested again because
// they may have arisen while the question was open.
int32_t ConfirmEnterGate(intptr_t gateId, intptr_t, BCButton*) {
  BCVoUnit* me = Me();
  // Box 0 is this question itself (kind 101) until it closes.
  const bool blocked = !me || g_bcUI.IsCasinoBoxOpen() || me->GetCmdCode() == kCmdPrivateShop ||
                       g_bcUI.IsShopSetupOpen() || g_bcUI.IsPanelVisible(kPanelP2PTrade) ||
                       IsMsgBox0OfKind(kMsgKindNoGate);
  // Closes in either case, after `blocked` has been worked out, since that test looks at box 0
  // itself.
  g_bcUI.CloseMsgBox();
  if (!blocked) SendCmd(kCmdEnterGate, uint32_t(gateId));
  return 1;
}
