// Utility operations: the mode word, the player's bags, the test with which
// the frame render thins out other players' units, the choice of the
// attack's ammunition and the level setter.
#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/util/item_id_groups.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"

namespace {
// SetLevel refuses a level above the cap instead of trimming it. A level of 1400 is accepted for
// other units but refused for the creature class.
constexpr int kLevelCap = 1500;
constexpr int kLevelCapSohwansu = 1300;
constexpr int kMainBagColumns = 8;
constexpr int kMainBagRows = 18;
constexpr int kBag2Rows = 3;

bool IsCommandItemCode(uint32_t code) {
  return code == 9005 || code == 9006 || code == 9008 || code == 9012 || code == 11002;
}

// The item the current attack command names (0 for other commands).
uint32_t CommandBulletId(const BSUnitCmd& cmd) {
  if (cmd.m_iCmdCode == 9006 || cmd.m_iCmdCode == 11002) return cmd.m_iParam1;
  // The upper 16 bits of the third parameter can name the item, but only for these three values.
  // With 0xC08F0001 the upper half is 49295 and is used; any other upper half leaves the choice to
  // the second parameter.
  const uint32_t high = cmd.m_iParam3 >> 16;
  return high == 49295 || high == 49657 || high == 49733 ? high : cmd.m_iParam2;
}
}  // namespace

void BCVoUnit::SetUnitMode(int mode) {
  m_iUnitMode = mode;
  m_dwUnitModeTick = g_iClientTick;
}

int BCVoUnit::InitPlayerBags() {
  // A unit without the PD block has no bags, which counts as success.
  if (m_unitPD == nullptr) return 1;
  BCInvBag& main = m_unitPD->m_mainBag;
  main.m_pOwner = this;
  m_unitPD->m_chango.SetOwner(this);
  // Only a player unit that is not of the creature class gets the main bag's grid of 8 by 18
  // cells. For other units the owners are set but the bag is not laid out here.
  if (m_pUnitDef && GetUnitCategory() == UNIT_CATEGORY_PLAYER && GetClass() != UNIT_CLASS_SOHWANSU) {
    main.Init(kMainBagColumns, kMainBagRows);
    m_unitPD->m_chango.Init();
    main.m_uBagKind = INV_BAG_KIND_INVENTORY;
  }
  BCInvBag& second = m_unitPD->m_bag2;
  second.Reset();
  second.m_pOwner = this;
  // Here the class is not tested, so a player's creature also gets the second bag, with 8 by 3
  // cells.
  if (GetUnitCategory() == UNIT_CATEGORY_PLAYER) {
    second.Init(kMainBagColumns, kBag2Rows);
    second.m_uBagKind = INV_BAG_KIND_OTHER;
  }
  return 1;
}

int BCVoUnit::CountBagItem(int itemId) { return m_unitPD ? m_unitPD->m_mainBag.CountItem(itemId) : 0; }

// Answers 1 for a unit that may be thinned out. With the option off, or in zone 26, no unit is.
int BCVoUnit::IsOtherPlayersUnit() {
  if (g_clientOptions.m_iHideOtherPlayers == 0 || g_iCurrentZone == 26) return 0;
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  // The riding test comes before the category test, so a unit that is no player is also counted
  // when the other side of its mount handle is not the player's own unit.
  if (IsRiding()) {
    BCVoUnit* rider = m_hMount.GetUnit();
    if (rider && rider != mine) return 1;
  }
  if (GetUnitCategory() != UNIT_CATEGORY_PLAYER) return 0;
  if (GetClass() != UNIT_CLASS_SOHWANSU) return this != mine ? 1 : 0;
  if (mine == nullptr) return 1;
  // A creature belongs to the player if it is in the slave list of the player's unit. Without such
  // a unit every creature counts as another player's.
  for (const BCObjHandle& slave : mine->m_hSohwanSlave)
    if (slave.Get() == this) return 0;
  return 1;
}

BCEquipment* BCVoUnit::GetSelectedEquip() {
  // The selected slot counts only if its item has an ammunition record; otherwise the answer is
  // null and GetAttackBullet goes on to the unit's default.
  BCEquipment* item = GetEquipAt(m_bySelectedAmmoSlot);
  return item && ItemDefAmmoRecord(item->m_pDef) ? item : nullptr;
}

BCEquipment* BCVoUnit::FindWornItemOfDef(BCVoObjectDef* def) { return def ? FindWornItemById(def->m_iDefId) : nullptr; }

BCEquipment* BCVoUnit::FindWornItemById(int id) {
  for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) {
    BCEquipment* item = GetEquipAt(i);
    if (item && item->m_iDefId == id) return item;
  }
  return nullptr;
}

// The sources are tried in order: the item named by the command, the selected worn item, the
// definition's default. A command that names an item rules out the other two even if its id leads
// to no definition; everything is then null.
BCVoObjectDef* BCVoUnit::GetAttackBullet(BCEquipment** outItem, BCVoObjectDef** outDef) {
  BCEquipment* item = nullptr;
  BCVoObjectDef* def = nullptr;
  BCVoObjectDef* record = nullptr;
  if (IsCommandItemCode(m_cmd.m_iCmdCode)) {
    const uint32_t id = CommandBulletId(m_cmd);
    BCVoObjectDef* named = IsItemDefId(int(id)) ? g_bcVoDefMgr.GetDef(id) : nullptr;
    if (named) {
      def = named;
      // The named ammunition need not be worn. In that case the definition and record are answered
      // with a null item, so callers must test the item separately.
      item = FindWornItemById(int(id));
      record = ItemDefAmmoRecord(named);
    }
  } else if ((item = GetSelectedEquip()) != nullptr) {
    def = item->m_pDef;
    record = ItemDefAmmoRecord(def);
  } else if ((def = UnitDefDefaultBullet(m_pUnitDef)) != nullptr) {
    record = ItemDefAmmoRecord(def);
  }
  if (outItem) *outItem = item;
  if (outDef) *outDef = def;
  return record;
}

BCVoObjectDef* BCVoUnit::GetAttackBulletDef() {
  BCVoObjectDef* def = nullptr;
  GetAttackBullet(nullptr, &def);
  return def;
}

// Slot 0 is not looked at. The list follows the slot order, may hold one definition twice when two
// slots share it, and stops at max entries.
int BCVoUnit::GetBulletDefs(BCVoObjectDef** out, int max) {
  int n = 0;
  for (int i = 1; i < UNIT_EQUIP_SLOTS && n < max; ++i) {
    BCEquipment* item = GetEquipAt(i);
    if (item && ItemDefIsBullet(item->m_pDef)) out[n++] = item->m_pDef;
  }
  return n;
}

int BCVoUnit::SetLevel(int level) {
  const bool creature = GetClass() == UNIT_CLASS_SOHWANSU;
  // A refused level changes nothing: experience, level and dirty bits stay as they are.
  if (level > (creature ? kLevelCapSohwansu : kLevelCap)) return 0;
  m_wLevel = uint16_t(level);
  MarkForRefresh();  // the SP maximum follows the level
  // Experience starts again from zero with each accepted level, even if the level is the one the
  // unit had.
  m_i64Exp = 0;
  m_dwDirty1 |= 0x2000u;
  if (creature) m_dwDirty1 |= 0x40000000u;
  return 1;
}
