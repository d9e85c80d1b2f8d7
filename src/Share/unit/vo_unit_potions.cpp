// The potion rules shared with the server: a refill potion sets HP, MP or SP
// to its maximum at once; every other potion heals over time through an
// entry on the delayed-call list that adds the item's per-tick amount until
// the item's total is given or the value is full. The use counters of the
// unit's persistent data count the heals that are running.
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/pool/delayed_call_list.h"
#include "core/util/item_id_family.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"

namespace {
// The summoner whose creatures share its refills.
constexpr int kSummonerDefId = 14000;
// The rule flag a started heal sets in the persistent-data change word.
constexpr uint32_t kPotionHealFlag = 0x2u;

enum class Refill { None, Hp, HpMp, Mp, Sp };

Refill RefillOf(int itemId) {
  switch (itemId) {
    case 47701:
    case 48046:
    case 49125:
    case 49172:
    case 49543: return Refill::Hp;
    case 47851:
    case 49274: return Refill::HpMp;
    case 47702:
    case 49126:
    case 49173:
    case 49544: return Refill::Mp;
    case 49545: return Refill::Sp;
    default: return Refill::None;
  }
}

void RefillHp(BCVoUnit* unit) { unit->SetHP(unit->GetMaxHP(), 0); }
void RefillMp(BCVoUnit* unit) { unit->SetMP(int(unit->GetMaxMP()), 0); }

// The heal's amounts come from the item's definition: the per-tick amount
// is its first base stat and the total its maximum durability (the two
// values the item texts leave out for potions).
bool PotionAmounts(int itemId, int* perTick, int* total) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  BCEquipmentDef* item = def ? def->AsEquipmentDef() : nullptr;
  if (item == nullptr) return false;
  *perTick = item->m_iBaseStatA;
  *total = item->m_iMaxDurability;
  return true;
}

void LowerUseCount(BCVoUnit* unit, int itemId) {
  if (IsHpPotionItemId(itemId))
    unit->AddHpPotionUseCount(-1);
  else if (IsMpPotionItemId(itemId))
    unit->AddMpPotionUseCount(-1);
  else
    unit->AddThirdPotionUseCount(-1);
}
}  // namespace

int BCVoUnit::UsePotion(int itemId) {
  if (m_bPlaced != 1 || GetUnitCategory() != 0 || m_unitPD == nullptr) return 0;
  BCInvBag& mainBag = m_unitPD->m_mainBag;
  BCInvBag& bag2 = m_unitPD->m_bag2;
  if (!mainBag.HasItem(itemId) && !bag2.HasItem(itemId)) return 0;
  if (!IsPotionItemId(itemId)) return 0;

  const Refill refill = RefillOf(itemId);
  const bool sharedWithSlaves = m_iDefId == kSummonerDefId && (itemId == 47701 || refill == Refill::Mp);
  BCVoUnit* slaves[UNIT_SOHWANSU_SLOTS] = {};
  if (sharedWithSlaves) GetSlaves(slaves);

  switch (refill) {
    case Refill::Hp: RefillHp(this); break;
    case Refill::HpMp:
      RefillHp(this);
      RefillMp(this);
      break;
    case Refill::Mp: RefillMp(this); break;
    case Refill::Sp: SetSP(GetMaxSP(), 0); break;
    case Refill::None: {
      BCDelayedCall* entry = g_bcDelayedCallList.Add(&BCVoUnit::TickPotionHeal, nullptr, 0, 0, this);
      if (entry == nullptr) {
        WriteErrorLog("BCVoUnit::UsePotion: no delayed-call entry for item %d", itemId);
        return 0;
      }
      entry->m_iWord0 = itemId;
      entry->m_iWord1 = 0;
      if (IsHpPotionItemId(itemId))
        AddHpPotionUseCount(1);
      else if (IsMpPotionItemId(itemId))
        AddMpPotionUseCount(1);
      else
        AddThirdPotionUseCount(1);
      m_dwPDDirty |= kPotionHealFlag;
      break;
    }
  }
  for (BCVoUnit* slave : slaves) {
    if (slave == nullptr || slave->m_bInWorld == 0) continue;
    if (itemId == 47701)
      RefillHp(slave);
    else
      RefillMp(slave);
  }

  // Every potion comes out of the main bag when it holds one, else out of
  // the second bag. (The other refills were once taken from the main bag
  // only, so one drunk from the second bag was never used up.)
  if (mainBag.HasItem(itemId))
    mainBag.ConsumeOne(itemId);
  else
    bag2.ConsumeOne(itemId);
  return 1;
}

int BCVoUnit::TickPotionHeal(BCDelayedCall* entry) {
  BCVoUnit* unit = entry->m_unit.GetUnit();
  if (unit == nullptr || unit->m_byState == VO_STATE_DEAD) return 0;
  const int itemId = entry->m_iWord0;
  int perTick = 0;
  int total = 0;
  // Without the item's definition, or with no amount to give, the heal
  // could never end: it ends at once.
  if (!PotionAmounts(itemId, &perTick, &total) || perTick <= 0) {
    LowerUseCount(unit, itemId);
    return 0;
  }
  bool full = false;
  if (IsHpPotionItemId(itemId)) {
    unit->AddHP(perTick);
    full = unit->GetHP() >= unit->GetMaxHP();
  } else if (IsMpPotionItemId(itemId)) {
    unit->AddMP(perTick);
    full = unit->GetMP() >= unit->GetMaxMP();
  } else {
    unit->AddSP(perTick);
    full = unit->m_iSP >= unit->GetMaxSP();
  }
  if (full || int64_t(entry->m_iWord1) + perTick >= total) {
    LowerUseCount(unit, itemId);
    return 0;
  }
  entry->m_iWord1 += perTick;
  return 1;
}
