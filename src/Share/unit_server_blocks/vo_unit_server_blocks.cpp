// The server's halves of the unit record: the writers that append changed
// worn items, creature items and summoned creatures to a change record, the
// two full-data pair lists, the persistent-data forwarders, the wear of the
// worn items and a few rule functions. Nothing in the client calls them.
#include <cstring>

#include "Share/random_digits.h"
#include "Share/rule_random.h"
#include "Share/unit/unit_object_rules.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/vo_unit_server_rules.h"
#include "Share/unit_server_blocks/vo_unit_server_values.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/my_pd.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_pd.h"
#include "world/terrain.h"

using namespace unit_server;

namespace {

// Packs a unit's changed state into little-endian blocks and hands each to BSMyPD::SetData under
// its own change bit. The slot blocks open with a bit mask, followed by entries for the set slots
// only, in ascending slot order, so an entry can be located only by walking the mask. Several
// writers also drop the dirty flag they serve, which makes calling them a change of state.
// Full-data pairs collect in list B and reach the lookup in list A on commit. The wear methods
// pass one budget by reference from item to item, and the rest forwards to the unit's persistent
// data or computes a rule.
constexpr int kCreatureUnitDef = 14000;
// Capacity of both pair lists: AddFullPD refuses to go past it and HasFullPD clamps its scan to
// it.
constexpr int kFullPDMax = 75;

// Change bits of the blocks.
constexpr uint32_t kAppearanceCarrier = 0x2000u;
constexpr uint32_t kAppearanceOther = 0x8u;
constexpr uint32_t kCreatureItems = 0x40000u;
constexpr uint32_t kSlaveList = 0x80000u;
constexpr uint32_t kSlaveRecords = 0x800000u;

// Slot 0 is the highest bit of the first byte, so slot 9 sets 0x40 in the second.
// MeasureSlotMaskBlock tests its bits in this same order.
void SetMaskBit(uint8_t* mask, int i) { mask[i / 8] |= uint8_t(0x80u >> (i % 8)); }

// Advances the caller's pointer, so successive calls lay fields end to end and the final pointer
// gives the block's length. 0x1234 with n = 2 becomes the bytes 34 12; n must not exceed 8, the
// width of the value.
void PutLE(uint8_t*& p, uint64_t value, int n) {
  for (int i = 0; i < n; ++i) *p++ = uint8_t(value >> (8 * i));
}

// Appends the bytes under the change bit of flag word A.
int Append(BSMyPD* pd, uint32_t flagsA, const uint8_t* data, int n) { return pd->SetData(flagsA, 0, data, n, 0); }

bool IsCarrierLike(int defId) {
  return (defId >= 10001 && defId <= 10009) || IsHorseCarrierKind(defId) || IsTigerCarrierKind(defId) ||
         IsKemuCarrierKind(defId);
}

// The creature linked to an equipment item (the item's owner link).
BCVoUnit* LinkedCreature(BCVoObject* item) { return item ? item->GetOwnerUnit() : nullptr; }

// The record starts zeroed, so an item for which no creature is filled in counts as having none.
bool HasCreatureDef(BCVoObject* item) {
  CreatureRecord record{};
  GetItemCreature(item, &record);
  return record.creatureDefId != 0;
}

}  // namespace

// ---- block writers -----------------------------------------------------------

int BCVoUnit::WriteAppearanceBlock(BSMyPD* pd) {
  // A null record returns before the two flags below are cleared, so the change stays pending.
  if (pd == nullptr) return 0;
  // Five mask bytes, then two bytes for each occupied slot: the layout MeasureSlotMaskBlock sizes.
  // With three worn items the block is 5 + 2 * 3 = 11 bytes.
  uint8_t block[5 + 2 * UNIT_WORN_SLOTS] = {};
  uint8_t* p = block + 5;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = GetWornItem(slot);
    if (item == nullptr) continue;
    SetMaskBit(block, slot);
    PutLE(p, uint16_t(item->m_iDefId), 2);
  }
  // The content is the same either way; only the change bit it travels under depends on the unit's
  // kind.
  const uint32_t bit = IsCarrierLike(m_iDefId) ? kAppearanceCarrier : kAppearanceOther;
  const int written = Append(pd, bit, block, int(p - block));
  m_bEquipListChanged = 0;
  m_bModelDirty = 0;
  return written;
}

int BCVoUnit::HasTimedEquip() {
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCVoObject* item = m_hEquip[slot].GetEquipment();
    if (item && TimedValue(item) != kNoTimedValue) return 1;
  }
  return 0;
}

// Builds the list locally and copies it out only when it fits whole. Returns the bytes written
// including the two-byte header, or 0 when there is no buffer, no timed item or too little room.
int BCVoUnit::WriteTimedEquipList(uint8_t* out, int capacity) {
  // Cleared before the buffer check, so a call with a null buffer still drops the flag.
  m_bEquipDirty = 0;
  if (out == nullptr) return 0;
  uint8_t list[2 + 3 * UNIT_EQUIP_SLOTS] = {};
  uint8_t* p = list + 2;
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCVoObject* item = m_hEquip[slot].GetEquipment();
    if (item == nullptr || TimedValue(item) == kNoTimedValue) continue;
    PutLE(p, uint8_t(slot), 1);
    PutLE(p, uint16_t(TimedValue(item)), 2);
  }
  // The header holds the byte length of the entries, not their number: two timed items give n = 6,
  // header 06 00 and a return of 8.
  const int n = int(p - list) - 2;
  if (n == 0) return 0;
  // The caller's buffer bounds the list: one that does not fit is not cut.
  if (n + 2 > capacity) {
    WriteErrorLog("BCVoUnit::WriteTimedEquipList[%d,%d] BUFFER TOO SMALL", n + 2, capacity);
    return 0;
  }
  list[0] = uint8_t(n);
  list[1] = uint8_t(n >> 8);
  std::memcpy(out, list, size_t(n + 2));
  return n + 2;
}

int BCVoUnit::WriteCreatureItemBlock(BSMyPD* pd) {
  if (m_iDefId != kCreatureUnitDef || pd == nullptr) return 0;
  // Three mask bytes cover at most 24 slots; each entry takes 4 + 4 + 4 + 2 + 8 + 4 = 26 bytes. A
  // wider entry needs this size raised with it.
  uint8_t block[3 + UNIT_EQUIP_SLOTS * 26] = {};
  uint8_t* p = block + 3;
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCVoObject* item = m_hEquip[slot].GetEquipment();
    CreatureRecord c{};
    GetItemCreature(item, &c);
    if (item == nullptr || c.creatureDefId == 0) continue;
    SetMaskBit(block, slot);
    PutLE(p, c.creatureDefId, 4);
    PutLE(p, c.hp, 4);
    PutLE(p, c.mp, 4);
    PutLE(p, c.level, 2);
    PutLE(p, uint64_t(c.experience), 8);
    BCVoUnit* creature = LinkedCreature(item);
    // Every entry has the same width, so an item with no linked creature still writes four zero
    // bytes here.
    PutLE(p, creature ? creature->m_dwDirty1 : 0u, 4);
  }
  // Appended even when no slot qualified; the block is then just three zero mask bytes.
  const int written = Append(pd, kCreatureItems, block, int(p - block));
  m_bCreatureItemsChanged = 0;
  return written;
}

// Sends only what changed, one block per kind of value: HP, MP, experience and level, each with
// its own mask and change bit. The summoned creatures' pending records follow in a last block.
int BCVoUnit::WriteCreatureChangeBlock(BSMyPD* pd) {
  if (m_iDefId != kCreatureUnitDef || pd == nullptr) return 0;
  struct Pass {
    uint32_t creatureBit;
    uint32_t changeBit;
    int bytes;
  };
  // Each row pairs the bit tested on the creature with the change bit its block is appended under.
  // The row order is tied to the pass numbers tested below, so the rows cannot be reordered alone.
  static constexpr Pass kPasses[4] = {{0x8000000u, 0x100000u, 4},
                                      {0x10000000u, 0x200000u, 4},
                                      {0x20000000u, 0x400000u, 8},
                                      {0x40000000u, 0x1000000u, 2}};
  for (int pass = 0; pass < 4; ++pass) {
    uint8_t block[3 + UNIT_EQUIP_SLOTS * 8] = {};
    uint8_t* p = block + 3;
    for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
      BCVoObject* item = m_hEquip[slot].GetEquipment();
      BCVoUnit* creature = LinkedCreature(item);
      if (creature == nullptr || (creature->m_dwDirty1 & kPasses[pass].creatureBit) == 0) continue;
      // The HP pass skips this test, so a linked creature's HP goes out even when its item names
      // no creature definition.
      if (pass > 0 && !HasCreatureDef(item)) continue;
      CreatureRecord c{};
      GetItemCreature(item, &c);
      SetMaskBit(block, slot);
      if (pass == 0) PutLE(p, c.hp, 4);
      if (pass == 1) PutLE(p, c.mp, 4);
      if (pass == 2) PutLE(p, uint64_t(c.experience), 8);
      if (pass == 3) {
        PutLE(p, c.level, 2);
        // Of the four bits tested, only the level bit is cleared in this method.
        creature->m_dwDirty1 &= ~0x40000000u;
      }
    }
    // A pass in which no slot changed leaves no block in the record.
    if (block[0] | block[1] | block[2]) Append(pd, kPasses[pass].changeBit, block, int(p - block));
  }
  // One mask byte limits this layout to eight slots. Records from slots 0 and 2 give mask 0xA0 and
  // 1 + 2 * 9 = 19 bytes.
  uint8_t slaves[1 + UNIT_SOHWANSU_SLOTS * 9] = {};
  uint8_t* p = slaves + 1;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i) {
    BCVoUnit* slave = m_hSohwanSlave[i].GetUnit();
    if (slave == nullptr) continue;
    uint8_t record[9];
    slave->TakePendingRecordA(record);
    // An all-zero record means nothing is pending, so its slot gets neither a mask bit nor bytes.
    bool empty = true;
    for (uint8_t b : record) empty = empty && b == 0;
    if (empty) continue;
    SetMaskBit(slaves, i);
    std::memcpy(p, record, sizeof record);
    p += sizeof record;
  }
  if (slaves[0]) Append(pd, kSlaveRecords, slaves, int(p - slaves));
  return 1;
}

int BCVoUnit::GetSohwansuListPDs(BSMyPD* pd) {
  uint8_t block[1 + 4 * UNIT_SOHWANSU_SLOTS] = {};
  // This is the unit's stored count, not the number of ids that follow; when the two differ, the
  // mismatch is logged and the block is still appended.
  block[0] = uint8_t(m_iSohwanSlaveCount);
  uint8_t* p = block + 1;
  int found = 0;
  if (m_iSohwanSlaveCount != 0) {
    for (const BCObjHandle& slave : m_hSohwanSlave) {
      if (slave.GetUnit() == nullptr) continue;
      PutLE(p, uint32_t(slave.m_iIndex), 4);
      ++found;
    }
    if (found != m_iSohwanSlaveCount)
      WriteErrorLog("getSohwansuCount != m_iSohwanSlaveCount in BCVoUnit::GetSohwansuListPDs");
  }
  if (pd) Append(pd, kSlaveList, block, int(p - block));
  // Cleared even when no record was passed in.
  m_dwDirty1 &= ~0x4000000u;
  return 1;
}

// ---- the full-data pair lists ------------------------------------------------

void BCVoUnit::AddFullPD(int a, int b) {
  // A full list drops the new pair and logs it; the pairs already held stay.
  if (m_iFullPDCountB < 0 || m_iFullPDCountB >= kFullPDMax) {
    WriteErrorLog("AddFullPD Error[%d,%d]", a, b);
    return;
  }
  m_byFullPDB[0][m_iFullPDCountB] = uint8_t(a);
  m_byFullPDB[1][m_iFullPDCountB] = uint8_t(b);
  ++m_iFullPDCountB;
}

// Searches the committed list, so a pair just added is not found until CommitFullPD has run. Only
// the low bytes are compared, as they are stored: 257 matches 1.
int BCVoUnit::HasFullPD(int a, int b) const {
  const int n = m_iFullPDCountA < kFullPDMax ? m_iFullPDCountA : kFullPDMax;
  for (int i = 0; i < n; ++i)
    if (m_byFullPDA[0][i] == uint8_t(a) && m_byFullPDA[1][i] == uint8_t(b)) return 1;
  return 0;
}

// List B is copied, not emptied, so later additions extend the same list.
void BCVoUnit::CommitFullPD() {
  std::memcpy(m_byFullPDA, m_byFullPDB, sizeof m_byFullPDA);
  m_iFullPDCountA = m_iFullPDCountB;
}

// ---- persistent-data forwarders ----------------------------------------------

int BCVoUnit::LoadMainBagRecords(const uint8_t* d, int n) {
  // This forwarder and those below return 0 when the unit has no persistent data.
  return m_unitPD ? m_unitPD->m_mainBag.LoadFromRecords(d, n) : 0;
}
int BCVoUnit::WriteMainBagSpecialItems(BSMyPD* pd) { return m_unitPD ? m_unitPD->m_mainBag.WriteSpecialItemsA(pd) : 0; }
int BCVoUnit::LoadMainBagTimes(const uint8_t* d, int n) { return m_unitPD ? m_unitPD->m_mainBag.LoadTimes(d, n) : 0; }
int BCVoUnit::ReadBag2Packed(const uint8_t* d, int n) { return m_unitPD ? m_unitPD->m_bag2.ReadPacked(d, n) : 0; }
int BCVoUnit::LoadBag2Records(const uint8_t* d, int n) { return m_unitPD ? m_unitPD->m_bag2.LoadFromRecords(d, n) : 0; }
int BCVoUnit::WriteBag2Changed(BSMyPD* pd) { return m_unitPD ? m_unitPD->m_bag2.WriteChanged(pd) : 0; }
int BCVoUnit::WriteBag2SpecialItems(BSMyPD* pd) { return m_unitPD ? m_unitPD->m_bag2.WriteSpecialItemsB(pd) : 0; }
int BCVoUnit::LoadBag2Times(const uint8_t* d, int n) { return m_unitPD ? m_unitPD->m_bag2.LoadTimes(d, n) : 0; }
int BCVoUnit::WriteBag2Stub(int a, int b) { return m_unitPD ? m_unitPD->m_bag2.WriteStub(a, b) : 0; }
int BCVoUnit::WriteChangoPD(BSMyPD* pd, int a) { return m_unitPD ? m_unitPD->m_chango.WritePD(pd, a) : 0; }
int BCVoUnit::WriteChangoStub(int a, int b) { return m_unitPD ? m_unitPD->m_chango.WriteStub(a, b) : 0; }
int BCVoUnit::ReadChangoPages(const uint8_t* d, int n) { return m_unitPD ? m_unitPD->m_chango.ReadPages(d, n) : 0; }
int BCVoUnit::LoadChangoPages(const uint8_t* d, int n) { return m_unitPD ? m_unitPD->m_chango.LoadPages(d, n) : 0; }
int BCVoUnit::WriteChangoMoney(BSMyPD* pd) { return m_unitPD ? m_unitPD->m_chango.WriteMoney(pd) : 0; }
int BCVoUnit::ReadChangoMoney(const uint8_t* d, int n) { return m_unitPD ? m_unitPD->m_chango.ReadMoney(d, n) : 0; }

// ---- wear ----------------------------------------------------------------------

namespace {

constexpr int kNoWearClass = 24;
constexpr int kNoWearEquipClass = 12;

// One worn item's share of the walk: false when the budget is spent.
bool WearOne(BCVoUnit* unit, BCVoObject* item, int& budget, int& result) {
  // Tested before the item is charged, so the last item may overdraw the budget. With 10 to spend
  // and items worth 8 each, the first leaves 2, the second leaves -6 and the third stops the walk.
  if (budget <= 0) return false;
  const int value = BaseValue(item) + LevelValue2(item);
  // A worn-out item costs no budget; its value is taken off the result instead.
  if (IsWornOut(item)) {
    result -= value;
    return true;
  }
  budget -= value;
  // The lock holds back only the durability step; the budget is still spent and the dirty bit
  // still set.
  if (unit->m_iWearLock == 0) item->IncDurability();
  unit->m_dwDirty1 |= 0x400u;
  return true;
}

}  // namespace

// Walks body parts, then equipment, until the budget is spent. Returns the negated sum of the
// worn-out items' values: two such items worth 3 and 5 give -8.
int BCVoUnit::WearWornItems(int budget) {
  int result = 0;
  bool spent = false;
  for (int slot = 0; slot < UNIT_BODY_SLOTS && !spent; ++slot) {
    BCVoObject* part = m_hBodyCompo[slot].GetBodyCompo();
    if (part == nullptr || BaseValue(part) == 0 || MaxDurability(part) == 0 || part->GetItemClass() == kNoWearClass)
      continue;
    spent = !WearOne(this, part, budget, result);
  }
  for (int slot = 1; slot < UNIT_EQUIP_SLOTS && !spent; ++slot) {
    if (slot == 11 && IsRiding()) continue;
    BCVoObject* item = m_hEquip[slot].GetEquipment();
    if (item == nullptr) continue;
    const int itemClass = item->GetItemClass();
    if (itemClass == kNoWearEquipClass || itemClass == kNoWearClass) continue;
    if (BaseValue(item) == 0 || MaxDurability(item) == 0) continue;
    spent = !WearOne(this, item, budget, result);
  }
  if (m_iWearLock == 0 && HasCompanion()) {
    // The companion gets whatever budget is left, and its result is added. The test against this
    // unit stops endless recursion when a unit is its own companion.
    if (BCVoUnit* companion = GetCompanionUnit())
      if (companion != this) result += companion->WearWornItems(budget);
  }
  return result;
}

int BCVoUnit::WearCreatureItems(int budget) {
  int result = 0;
  for (int slot = 1; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCVoObject* item = m_hEquip[slot].GetEquipment();
    if (item == nullptr || !IsSohwansuItemId(item->m_iDefId)) continue;
    if (BaseValue(item) == 0 || MaxDurability(item) == 0) continue;
    if (!WearOne(this, item, budget, result)) break;
  }
  return result;
}

// ---- rule functions --------------------------------------------------------------

int BCVoUnit::RollLevelChance(int flag, BCVoUnit* attacker, BCVoUnit* target) {
  // Missing input fails the roll, while any nation code other than 1 passes it without a draw.
  if (flag == 0 || attacker == nullptr || target == nullptr) return 0;
  if (g_iNationCode != 1) return 1;
  const int a = attacker->GetLevel();
  const int r = RandomDigits2();
  if (attacker->GetUnitCategory() == UNIT_CATEGORY_PLAYER && target->GetUnitCategory() == UNIT_CATEGORY_PLAYER) {
    BCVoUnit* controller = GetControllingUnit(target);
    if (controller == nullptr) return 0;
    // The target side's level comes from its controlling unit. The bands meet without a jump: a
    // lead of 10 gives 60 and 11 gives 62, while -9 gives 41 and -10 gives 40.
    const int d = a - controller->GetLevel();
    int p;
    if (d >= 30)
      p = 100;
    else if (d >= 11)
      p = 2 * d + 40;
    else if (d >= -9)
      p = d + 50;
    else if (d >= -29)
      p = 2 * d + 60;
    else
      p = 0;
    return r < p;
  }
  if (attacker->GetUnitCategory() == UNIT_CATEGORY_PLAYER) {
    const int p = (target->GetLevel() >= 1500 && IsBossMonsterId(target->m_iDefId)) ? 25 : 50;
    return r < p;
  }
  // An attacker that is not a player always succeeds.
  return 1;
}

int64_t BCVoUnit::DrawPrizeMoney() {
  const int r = RandomDigits4();
  struct Band {
    int upTo;
    int64_t amount;
  };
  // Cumulative upper bounds, scanned upward with the first match winning, so they must stay
  // ascending. A draw of 100 passes 2, 12 and 32, stops at 132 and pays 100000000; anything above
  // 7632 pays 100000.
  static constexpr Band kBands[] = {{2, 5000000000LL},  {12, 1000000000LL}, {32, 500000000LL},
                                    {132, 100000000LL}, {632, 50000000LL},  {1632, 10000000LL},
                                    {3632, 5000000LL},  {6632, 1000000LL},  {7632, 500000LL}};
  // The top prize needs a second draw: one remainder in twenty pays ten times the other nineteen.
  if (r <= 0) return RuleRandom() % 20 == 0 ? 100000000000LL : 10000000000LL;
  for (const Band& band : kBands)
    if (r <= band.upTo) return band.amount;
  return 100000;
}

int GetItemReward30011(int id, int32_t out[4]) {
  if (id != 30011 || out == nullptr) return 0;
  out[0] = 100;
  out[1] = 49731;
  out[2] = 1;
  out[3] = 1;
  return 1;
}

int BCVoUnit::SumCreatureSetOption8() {
  // Equipment slots 0, 1, 7, 10 and 13 are left out of the sum.
  static constexpr int kSetSlots[] = {2, 3, 4, 5, 6, 8, 9, 11, 12, 14, 15, 16};
  int total = 0;
  for (int slot : kSetSlots) {
    BCVoObject* item = m_hEquip[slot].GetEquipment();
    if (item) total += DefValue18(item) + item->GetOption(8);
  }
  return total;
}

int64_t BCVoUnit::GetDefScaledValue() { return m_pUnitDef ? m_pUnitDef->GetScaledReward() : 0; }

void BCVoUnit::LeaveQuadTree() {
  if (m_pQuadNode) g_bcTerrain.m_unitTree.RemoveDynamicObject(this);
}

bool IsZone26Or30(int zone) { return zone == 26 || zone == 30; }
