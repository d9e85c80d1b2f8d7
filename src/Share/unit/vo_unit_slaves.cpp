// The summoned creatures a unit leads: at most two, held by weak handles
// on the master's side, each creature holding a handle back to its master.
#include "Share/unit/vo_unit.h"
#include "objects/equipment.h"
#include "world/debug_console_hooks.h"

namespace {
// Keeps the master's slots, its creature count and each creature's link back in step. Joining
// fills a slot, links the creature and raises the count; leaving and death clear the slot and
// lower it. The lookups resolve the handles on each call and pass over those that yield no unit,
// so the count can exceed the creatures they find.
constexpr uint32_t kDirty1Slaves = 0x4000000u;

int FindSlaveSlot(const BCVoUnit* master, const BCVoUnit* creature) {
  // Null is refused first, as it would match a slot whose handle resolves to no unit.
  if (creature == nullptr) return -1;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (master->m_hSohwanSlave[i].GetUnit() == creature) return i;
  return -1;
}
}  // namespace

int BCVoUnit::AddSohwansuSlave(BCVoUnit* creature) {
  if (m_iSohwanSlaveCount >= UNIT_SOHWANSU_SLOTS || creature == nullptr) return 0;
  int slot = -1;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS && slot < 0; ++i)
    if (m_hSohwanSlave[i].m_iIndex == 0) slot = i;
  if (slot < 0) {
    PrintDebugConsoleLine("Non Exist Empty Slot in AddSohwansuSlave\n");
    return 0;
  }
  m_hSohwanSlave[slot].Set(creature);
  creature->SetMaster(this);
  ++m_iSohwanSlaveCount;
  m_dwDirty1 |= kDirty1Slaves;
  // The creature takes the master's tag as it is at joining.
  creature->SetTag(GetTag());
  return 1;
}

int BCVoUnit::SubSohwansuSlave(BCVoUnit* creature) {
  if (m_iSohwanSlaveCount < 1) {
    PrintDebugConsoleLine("Empty!!!! in SubSohwansuSlave\n");
    return 0;
  }
  const int slot = FindSlaveSlot(this, creature);
  if (slot < 0) {
    PrintDebugConsoleLine("Not Matched Unit in SubSohwansuSlave\n");
    return 0;
  }
  // Both directions are cut together, so neither unit still leads to the other.
  m_hSohwanSlave[slot].Set(nullptr);
  creature->m_hSohwanMaster.Set(nullptr);
  creature->m_aiMasterLink[0] = creature->m_aiMasterLink[1] = 0;
  --m_iSohwanSlaveCount;
  m_dwDirty1 |= kDirty1Slaves;
  return 1;
}

int BCVoUnit::SubDeadSohwansuSlave(BCVoUnit* creature) {
  if (m_iSohwanSlaveCount <= 0) {
    PrintDebugConsoleLine("Empty!!!! in SubDeadSohwansuSlave\n");
    return 0;
  }
  const int slot = FindSlaveSlot(this, creature);
  if (slot < 0) return 0;
  m_hSohwanSlave[slot].Set(nullptr);
  // The dead creature keeps its master handle; only the rule links go.
  creature->m_aiMasterLink[0] = creature->m_aiMasterLink[1] = 0;
  --m_iSohwanSlaveCount;
  for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) {
    BCEquipment* item = m_hEquip[i].GetEquipment();
    // Finds the worn item that carries this creature and empties it; the search ends at the first
    // match.
    if (item == nullptr || item->m_creature.Get() != creature) continue;
    item->ClearCarriedCreature();
    m_dwDirty1 |= kDirty1Slaves;
    m_bCreatureItemsChanged = 1;
    break;
  }
  return 1;
}

BCVoUnit* BCVoUnit::GetFirstSlave() {
  if (m_iSohwanSlaveCount <= 0) return nullptr;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (BCVoUnit* slave = m_hSohwanSlave[i].GetUnit()) return slave;
  return nullptr;
}

// Continues a walk begun with GetFirstSlave: slot 0 leads to slot 1, and slot 1 ends it.
BCVoUnit* BCVoUnit::GetNextSlave(BCVoUnit* creature) {
  const int slot = FindSlaveSlot(this, creature);
  if (slot < 0 || slot + 1 >= UNIT_SOHWANSU_SLOTS) return nullptr;
  return m_hSohwanSlave[slot + 1].GetUnit();
}

BCVoUnit* BCVoUnit::GetOtherSlave(BCVoUnit* creature) {
  const int slot = FindSlaveSlot(this, creature);
  if (slot < 0) return GetFirstSlave();
  // 1 - slot swaps 0 and 1, which holds only while there are exactly two slots.
  return m_hSohwanSlave[1 - slot].GetUnit();
}

// Creatures keep their slot positions and empty slots are not written, so the caller must clear
// the array first, as UsePotion does. With only slot 1 filled the result is 1 and the creature is
// in out[1].
int BCVoUnit::GetSlaves(BCVoUnit* out[UNIT_SOHWANSU_SLOTS]) {
  if (m_iSohwanSlaveCount <= 0) return 0;
  int written = 0;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (BCVoUnit* slave = m_hSohwanSlave[i].GetUnit()) {
      out[i] = slave;
      ++written;
    }
  return written;
}
