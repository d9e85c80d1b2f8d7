// The server's drops of a unit's items on the ground (nothing in the client
// calls them): a random worn body part, a random worn item or a random
// unstackable bag item at the nearest point of the navigation mesh, named
// after the unit and expiring 1800 ticks later; and the death drop whose
// chance grows with the PK count.
#include "Share/rule_random.h"
#include "Share/unit/unit_drops.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/inst_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "world/terrain.h"

namespace {

constexpr int DROP_EXPIRY_TICKS = 1800;

// Lays the object down at the nearest navigation point, owned by the unit's
// name (label A) until its expiry tick (value J).
void LayDown(BCVoUnit& unit, BCVoObject* object) {
  float x = unit.m_vPos.x, z = unit.m_vPos.z;
  const int tri = g_bcTerrain.GetNearNavigationIndex(unit.m_vPos.x, unit.m_vPos.z, &x, &z);
  object->EnterWorld(x, 0, z, tri, 0, 0);
  object->RegisterUpdate();
  object->SetLabelA(unit.GetNickName());
  object->SetItemValueJ(int(g_iClientTick) + DROP_EXPIRY_TICKS);
}

bool LinkedOut(BCVoObject* item) {
  BCVoObject* linked = item->GetOwner();
  if (linked == nullptr) return false;
  if (BCVoUnit* unit = linked->AsUnit()) return unit->m_bInWorld != 0;
  return linked->m_byState != VO_STATE_GONE;
}

}  // namespace

int DeathDropThreshold(int pkCount) {
  if (pkCount < 1) return 0;
  if (pkCount <= 10) return 10;
  if (pkCount <= 20) return 30;
  if (pkCount <= 30) return 50;
  if (pkCount <= 40) return 70;
  return 100;
}

BCVoObject* BCVoUnit::DropRandomWornBodyCompo() {
  int slots[UNIT_BODY_SLOTS];
  int n = 0;
  for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot) {
    BCVoObject* part = m_hBodyCompo[slot].Get();
    if (part && part->IsInventoryItem()) slots[n++] = slot;
  }
  if (n == 0) return nullptr;
  BCVoObject* part = ClearCompo(slots[RuleRandom() % n]);
  if (part) LayDown(*this, part);
  return part;
}

BCVoObject* BCVoUnit::DropRandomWornEquip() {
  int slots[UNIT_EQUIP_SLOTS];
  int n = 0;
  const int stance = m_bStance ? GetStanceSlot() : -1;
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCVoObject* item = m_hEquip[slot].Get();
    if (item && item->IsInventoryItem() && slot != stance && !LinkedOut(item)) slots[n++] = slot;
  }
  if (n == 0) return nullptr;
  BCVoObject* item = ClearEquip(slots[RuleRandom() % n]);
  if (item) LayDown(*this, item);
  return item;
}

BCVoObject* BCVoUnit::DropRandomBagItem() {
  BCInvBag* bag = GetInvBag();
  BCVoObject* item = bag ? bag->GetRandomUnstackableItem() : nullptr;  // taken out of its cell
  if (item) LayDown(*this, item);
  return item;
}

BCVoObject* BCVoUnit::DropOnDeath() {
  const int threshold = DeathDropThreshold(m_sPkProtectCount);
  if (threshold == 0 || RuleRandom() % 100 >= threshold) return nullptr;
  bool worn = false;
  for (const BCWornHandle& h : m_hEquip) worn = worn || h.Get() != nullptr;
  BCInvBag* bag = GetInvBag();
  bool carried = false;
  for (int i = 0, n = bag ? bag->GetCellCount() : 0; i < n && !carried; ++i) {
    BCVoObject* item = bag->GetItemObjectByIndex(i);
    carried = item && !item->IsStackable();
  }
  if (worn && carried) return (RuleRandom() & 1) ? DropRandomWornEquip() : DropRandomBagItem();
  if (worn) return DropRandomWornEquip();
  if (carried) return DropRandomBagItem();
  return nullptr;
}
