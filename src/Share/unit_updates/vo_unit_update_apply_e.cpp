// The refresh after every world update: a unit takes what its pending area
// holds in one pass (position, body parts, equipment, per-slot values,
// command, status word) and the per-slot blocks whose flags are set. Each
// step of the pending pass adds its milliseconds to its own counter.
#include <bit>
#include <cstddef>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/defs/def_files.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/item_id_groups.h"
#include "net/chat_msg_queue.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "objects/body_compo.h"
#include "objects/equipment.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "platform/system/little_endian.h"
#include "rules/tables/unit_rule_functions.h"
#include "world/terrain.h"

uint32_t g_adwUnitApplyStepMs[UNIT_APPLY_TIMED_STEPS] = {};

namespace {

constexpr int kOptionBytes = 23;
constexpr int kClassCreature = 5;
constexpr int32_t kUnlimitedCounter = 0x7FFFFFFF;
constexpr uint32_t kCmdFishingMode = 3012;
constexpr int kTextFishingModeOn = 938;
constexpr int kTextFishingModeOff = 939;
constexpr int kValue1Limit = 300;
constexpr int kValue2Limit = 200;

// The definitions whose SP is not the server's.
bool KeepsOwnSP(int defId) { return (defId >= 19022 && defId <= 19024) || (defId >= 19086 && defId <= 19088); }

// The pass in progress: its start and how often each step ran in it.
struct ApplyPass {
  int bActive = 0;
  uint32_t dwStart = 0;
  uint32_t adwRuns[UNIT_APPLY_TIMED_STEPS] = {};
};
ApplyPass g_applyPass;

// Adds the milliseconds since the last mark to the step's counter; inside
// a pass it only counts the step.
struct StepClock {
  uint32_t dwMark = g_applyPass.bActive ? 0 : timeGetTime();
  void Done(int step) {
    if (g_applyPass.bActive) {
      ++g_applyPass.adwRuns[step];
      return;
    }
    const uint32_t now = timeGetTime();
    g_adwUnitApplyStepMs[step] += now - dwMark;
    dwMark = now;
  }
};

// 1 when the id may go into a slot of that kind: a definition of the
// slot's kind that exists.
bool FitsSlot(int id, bool body) {
  if (body ? !IsBodyCompoDefId(id) : !IsItemDefId(id)) return false;
  return g_bcVoDefMgr.GetDef(uint32_t(id)) != nullptr;
}

// 1 when any of the N bytes is not 0, read eight at a time (two words ORed
// apart so that each OR does not wait on the one before; the last word may
// overlap the one before it): the handles and ids of a crowd's refresh are
// nearly always all 0. The size is fixed, so the reads unroll inline.
template <size_t N>
[[gnu::always_inline]] inline bool AnyNonZero(const void* bytes) {
  static_assert(N >= 8);
  const auto* b = static_cast<const uint8_t*>(bytes);
  uint64_t even = 0, odd = 0;
  size_t i = 0;
#pragma GCC unroll 16
  for (; i + 16 <= N; i += 16) {
    uint64_t w0, w1;
    std::memcpy(&w0, b + i, 8);
    std::memcpy(&w1, b + i + 8, 8);
    even |= w0;
    odd |= w1;
  }
  if (i < N) {
    uint64_t w0, w1;
    std::memcpy(&w0, b + (i + 8 <= N ? i : N - 8), 8);
    std::memcpy(&w1, b + N - 8, 8);
    even |= w0;
    odd |= w1;
  }
  return (even | odd) != 0;
}

template <typename T>
[[gnu::always_inline]] inline bool AnyNonZeroIn(const T& object) {
  return AnyNonZero<sizeof object>(&object);
}

// One bit per slot 0..33 (body parts first) whose handle names an object;
// a slot without one is empty without a lookup.
uint64_t HeldSlots(const BCVoUnit& unit) {
  // Most units of a crowd wear nothing: one pass over the handles (index
  // and serial alike; an empty handle is all 0) answers that.
  if (!AnyNonZeroIn(unit.m_hBodyCompo) && !AnyNonZeroIn(unit.m_hEquip)) return 0;
  uint64_t held = 0;
  for (int i = 0; i < UNIT_BODY_SLOTS; ++i) held |= uint64_t(unit.m_hBodyCompo[i].Index() != 0) << i;
  for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) held |= uint64_t(unit.m_hEquip[i].Index() != 0) << (UNIT_BODY_SLOTS + i);
  return held;
}

// One bit per slot whose pending id is not 0.
uint64_t PendingIdSlots(const BSUnitPendingUpdate& p) {
  if (!AnyNonZeroIn(p.m_awBodyId) && !AnyNonZeroIn(p.m_awEquipId)) return 0;
  uint64_t named = 0;
  for (int i = 0; i < UNIT_BODY_SLOTS; ++i) named |= uint64_t(p.m_awBodyId[i] != 0) << i;
  for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) named |= uint64_t(p.m_awEquipId[i] != 0) << (UNIT_BODY_SLOTS + i);
  return named;
}

static_assert(UNIT_PENDING_SLOTS == UNIT_WORN_SLOTS && UNIT_UPDATE_BODY_SLOTS == UNIT_BODY_SLOTS,
              "the pending area has one entry per worn slot");
constexpr uint64_t kBodySlotBits = (uint64_t(1) << UNIT_BODY_SLOTS) - 1;

// The worn object of a slot 0..33, body parts first.
BCVoObject* WornAt(BCVoUnit& unit, int slot) {
  if (slot < UNIT_BODY_SLOTS) {
    const BCWornHandle& h = unit.m_hBodyCompo[slot];
    return h.Index() == 0 ? nullptr : h.GetBodyCompo();  // an empty slot needs no lookup
  }
  const BCWornHandle& h = unit.m_hEquip[slot - UNIT_BODY_SLOTS];
  return h.Index() == 0 ? nullptr : static_cast<BCVoObject*>(h.GetEquipment());
}

// The value set rule: above the limit the slot's first value holds the
// limit and the second the rest.
void ApplyLimitedValue(BCVoObject* object, int v, int limit, bool first) {
  const int low = v > limit ? limit : v;
  const int rest = v > limit ? v - limit : 0;
  if (first) {
    object->SetItemValue4(rest);
    object->SetItemValue1(low);
  } else {
    object->SetItemValue5(rest);
    object->SetItemValue2(low);
  }
}

}  // namespace

namespace {
void PrefetchLines(const void* from, size_t size) {
  const char* at = static_cast<const char*>(from);
  for (size_t k = 0; k < size; k += 64) __builtin_prefetch(at + k);
  __builtin_prefetch(at + size - 1);
}
}  // namespace

void PrefetchUnitUpdate(const BCVoUnit& unit) {
  const BSUnitPendingUpdate& p = unit.m_updCur;
  __builtin_prefetch(&unit);
  __builtin_prefetch(&unit.m_bKeepingServerValues);
  __builtin_prefetch(&unit.m_bServerFlag80);
  __builtin_prefetch(&unit.m_iAux127);
  PrefetchLines(&p, offsetof(BSUnitPendingUpdate, m_awBodyId));
  PrefetchLines(p.m_awValueSet1, sizeof p.m_awValueSet1 + sizeof p.m_awValueSet2 + sizeof p.m_abyValueSet3 +
                                     sizeof p.m_abyValueSet4 + sizeof p.m_dwValueD);
}

void PrefetchUnitRefresh(const BCVoUnit& unit) {
  const BSUnitPendingUpdate& p = unit.m_updCur;
  __builtin_prefetch(&unit.m_bWornOptionsChanged);
  __builtin_prefetch(&unit.m_bWornValuesChanged);
  __builtin_prefetch(&unit.m_bWornDurabilityChanged);
  __builtin_prefetch(&unit.m_bWornCreatureChanged);
  __builtin_prefetch(&unit.m_bInWorld);
  __builtin_prefetch(&unit.m_dwStatus1);
  __builtin_prefetch(&unit.m_pUnitDef);
  __builtin_prefetch(&unit.m_iSP);
  __builtin_prefetch(&unit.m_wLevel);
  __builtin_prefetch(&unit.m_dwDirty2);
  __builtin_prefetch(&unit.m_sPkProtectCount);
  PrefetchLines(unit.m_hBodyCompo, sizeof unit.m_hBodyCompo);
  PrefetchLines(unit.m_hEquip, sizeof unit.m_hEquip);
  PrefetchLines(p.m_awBodyId, sizeof p.m_awBodyId + sizeof p.m_awEquipId + sizeof p.m_abyExtra);
}

void BeginUnitApplyPass() {
  g_applyPass = ApplyPass();
  g_applyPass.bActive = 1;
  g_applyPass.dwStart = timeGetTime();
}

void EndUnitApplyPass() {
  if (!g_applyPass.bActive) return;
  g_applyPass.bActive = 0;
  uint64_t runs = 0;
  int busiest = 0;
  for (int i = 0; i < UNIT_APPLY_TIMED_STEPS; ++i) {
    runs += g_applyPass.adwRuns[i];
    if (g_applyPass.adwRuns[i] > g_applyPass.adwRuns[busiest]) busiest = i;
  }
  const uint32_t elapsed = timeGetTime() - g_applyPass.dwStart;
  if (runs == 0 || elapsed == 0) return;
  uint32_t given = 0;
  for (int i = 0; i < UNIT_APPLY_TIMED_STEPS; ++i) {
    const uint32_t share = uint32_t(uint64_t(elapsed) * g_applyPass.adwRuns[i] / runs);
    g_adwUnitApplyStepMs[i] += share;
    given += share;
  }
  g_adwUnitApplyStepMs[busiest] += elapsed - given;  // what the rounding left
}

int BCVoUnit::RefuseWornId(int slot, int id) {
  for (uint16_t refused : m_awRefusedWornId)
    if (refused == id) return 1;
  m_awRefusedWornId[m_byRefusedWornNext] = uint16_t(id);
  m_byRefusedWornNext = uint8_t((m_byRefusedWornNext + 1) % UNIT_WORN_SLOTS);
  // Server data: one line per refused id, however many units wear it.
  g_bcMsgThread.LogServerFaultDetail(
      SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE, WorldUpdateRefusalDetail(REFUSED_WORN_ID, id),
      "BCVoUnit::ApplyServerBlockE Error[unit %d slot %d may not wear %d]", m_iServerId, slot, id);
  return 1;
}

void BCVoUnit::ApplyPendingSlots() {
  BSUnitPendingUpdate& p = m_updCur;
  StepClock clock;
  // Only a slot that holds something or is given something can change.
  // Putting one slot's object in can fill or empty another (a two-handed
  // weapon), so after each change the slots further on are looked at again.
  uint64_t held = HeldSlots(*this);
  const uint64_t named = PendingIdSlots(p);
  const auto after = [](int slot) { return ~uint64_t(0) << (slot + 1); };
  for (uint64_t bits = (held | named) & kBodySlotBits; bits != 0; bits &= bits - 1) {
    const int i = std::countr_zero(bits);
    const int id = p.m_awBodyId[i];
    BCBodyCompo* part = m_hBodyCompo[i].GetBodyCompo();
    if (part ? part->m_iDefId == id : id == 0) continue;
    if (id != 0 && !FitsSlot(id, true)) {
      RefuseWornId(i, id);
      continue;
    }
    SetBodyCompo(i, id, 0, 0, 0, nullptr, 0);
    held = HeldSlots(*this);
    bits |= held & kBodySlotBits & after(i);
  }
  clock.Done(1);
  // No slot to look at: the category is not asked either.
  const uint64_t equipBits = (held | named) >> UNIT_BODY_SLOTS;
  if (equipBits != 0 && GetDefDrivenMode() != UNIT_CATEGORY_CLASS7) {
    for (uint64_t bits = equipBits; bits != 0; bits &= bits - 1) {
      const int i = std::countr_zero(bits);
      const int id = p.m_awEquipId[i];
      BCEquipment* item = m_hEquip[i].GetEquipment();
      if (item ? item->m_iDefId == id : id == 0) continue;
      if (id != 0 && !FitsSlot(id, false)) {
        RefuseWornId(UNIT_BODY_SLOTS + i, id);
        continue;
      }
      if (i == 0) {
        m_iWeaponSwapState = 1;
        m_iWeaponSwapOld = item ? item->m_iDefId : 0;
        m_iWeaponSwapNew = id;
      }
      SetEquip(i, id, -1, 0, 0, 0, nullptr, 0);
      held = HeldSlots(*this);
      bits |= (held >> UNIT_BODY_SLOTS) & after(i);
    }
  }
  clock.Done(2);
  if (m_bWornOptionsChanged) {
    for (int i = 0; i < UNIT_BODY_SLOTS; ++i)
      if (BCVoObject* part = m_hBodyCompo[i].GetBodyCompo())
        for (int k = 0; k < kOptionBytes; ++k) part->SetOption(k, m_abyUpdateBlockA[i * kOptionBytes + k]);
    for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i)
      if (BCVoObject* item = m_hEquip[i].GetEquipment())
        for (int k = 0; k < kOptionBytes; ++k) item->SetOption(k, m_abyUpdateBlockB[i * kOptionBytes + k]);
    m_bWornOptionsChanged = 0;
  }
  clock.Done(3);
  if (m_bWornValuesChanged) {
    for (int s = 0; s < UNIT_WORN_SLOTS; ++s)
      if (BCVoObject* object = WornAt(*this, s)) {
        object->SetItemValueH(m_abyWornValueH[s]);
        object->SetItemValueI(m_aiWornValueI[s]);
      }
    m_bWornValuesChanged = 0;
  }
  clock.Done(4);
}

void BCVoUnit::ApplyPendingCmd() {
  BSUnitPendingUpdate& p = m_updCur;
  const uint32_t pendingTick = p.m_cmd.m_iServerTick;
  const uint32_t takenTick = m_updTaken.m_cmd.m_iServerTick;
  const uint32_t current = m_cmd.m_iCmdCode;
  const uint32_t code = p.m_cmd.m_iCmdCode;
  if (pendingTick > takenTick) {
    if (code == UNIT_CMD_IDLE && current != 0 && current != UNIT_CMD_REST) return;
    if (!UpdateRecordDiffers(p.m_cmd, m_cmd)) return;
    if (this == g_bcMyUnit.GetUnit()) {
      const char* text = nullptr;
      if (code == kCmdFishingMode && current != kCmdFishingMode) text = g_bcTextList.GetText(kTextFishingModeOn);
      if (current == kCmdFishingMode && code != kCmdFishingMode) text = g_bcTextList.GetText(kTextFishingModeOff);
      if (text) AddSystemChatMsg(text);
    }
    SetCmd(p.m_cmd, 0);
    m_updTaken = p;
  } else if (pendingTick == takenTick) {
    if (current == UNIT_CMD_FISHING && UpdateRecordDiffers(p.m_cmd, m_cmd)) m_cmd.m_iParam1 = p.m_cmd.m_iParam1;
  }
}

void BCVoUnit::ApplyPendingValues() {
  BSUnitPendingUpdate& p = m_updCur;
  StepClock clock;
  // The extra block: whole 3-byte entries, never more than the block holds.
  const int length = LoadU16(p.m_abyExtra);
  if (length != 0) {
    const int usable = length < UNIT_UPDATE_EXTRA_SIZE - 2 ? length : UNIT_UPDATE_EXTRA_SIZE - 2;
    for (int e = 0; e < usable / 3; ++e) {
      const uint8_t* entry = p.m_abyExtra + 2 + 3 * e;
      BCEquipment* item = GetEquipAt(entry[0]);
      const int32_t counter = int16_t(LoadU16(entry + 1));
      if (item && item->m_iCounter != counter && item->m_iCounter != kUnlimitedCounter) item->m_iCounter = counter;
    }
    std::memset(p.m_abyExtra, 0, sizeof p.m_abyExtra);
  }
  clock.Done(6);
  // The value steps change no slot's object: look each up once, and give
  // the empty slots their zero values at once (no step reads them).
  BCVoObject* worn[UNIT_WORN_SLOTS];
  int present[UNIT_WORN_SLOTS];
  int count = 0;
  const uint64_t held = HeldSlots(*this);
  if (held == 0) {
    // Nothing worn, the common case of a crowd: every slot's values go at once.
    std::memset(p.m_awValueSet1, 0, sizeof p.m_awValueSet1);
    std::memset(p.m_awValueSet2, 0, sizeof p.m_awValueSet2);
    std::memset(p.m_abyValueSet3, 0, sizeof p.m_abyValueSet3);
    std::memset(p.m_abyValueSet4, 0, sizeof p.m_abyValueSet4);
  } else {
    for (int s = 0; s < UNIT_WORN_SLOTS; ++s) {
      worn[s] = (held >> s) & 1 ? WornAt(*this, s) : nullptr;
      if (worn[s] != nullptr) {
        present[count++] = s;
      } else {
        p.m_awValueSet1[s] = p.m_awValueSet2[s] = 0;
        p.m_abyValueSet3[s] = p.m_abyValueSet4[s] = 0;
      }
    }
  }
  for (int k = 0; k < count; ++k) ApplyLimitedValue(worn[present[k]], p.m_awValueSet1[present[k]], kValue1Limit, true);
  clock.Done(7);
  for (int k = 0; k < count; ++k) ApplyLimitedValue(worn[present[k]], p.m_awValueSet2[present[k]], kValue2Limit, false);
  clock.Done(8);
  for (int k = 0; k < count; ++k) {
    const int s = present[k];
    worn[s]->SetItemValue3(p.m_abyValueSet3[s]);
    worn[s]->SetGrade(p.m_abyValueSet4[s]);
  }
  clock.Done(9);
  int total = 0;
  for (int k = 0; k < count; ++k) total += worn[present[k]]->GetItemAttrG();
  m_iWornTotal = total;
  clock.Done(10);
}

int BCVoUnit::StatusEffectsShown() {
  if (g_iCurrentZone != 26 && g_iCurrentZone != 30) return 1;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (IsRiding()) {
    BCVoObject* mount = GetMount();
    if (mount != nullptr && mount != me) return 0;
  }
  if (GetDefDrivenMode() != UNIT_CATEGORY_PLAYER) return 1;
  if (GetClass() == kClassCreature) return me != nullptr && me->IsMySohwansuSlave(this) ? 1 : 0;
  return this == me ? 1 : 0;
}

int BCVoUnit::ApplyServerBlockE() {
  if (m_bInWorld == 0) return 0;
  BSUnitPendingUpdate& p = m_updCur;
  // Setting what the refresh keeps is no reason for another refresh.
  m_bKeepingServerValues = 1;
  if (!KeepsOwnSP(m_iDefId)) SetSP(p.m_iPendingSP, 0);
  // The display word is the unit's PK count (the name tags colour by its band).
  if (p.m_sDisplayWord != UNIT_DISPLAY_WORD_NONE) SetPkCount(p.m_sDisplayWord);
  m_bKeepingServerValues = 0;

  if (p.m_bApplyPending) {
    StepClock clock;
    if (IsFarFromServerPos() && !HasCompanion()) {
      float x = p.m_vServerPos.x, z = p.m_vServerPos.z;
      const int triangle = g_bcTerrain.GetNearNavigationIndex(p.m_vServerPos.x, p.m_vServerPos.z, &x, &z);
      if (triangle >= 0) {
        const float y = g_bcTerrain.GetNavTriHeight(x, z, triangle);
        m_fGroundY = y;
        SetPosition(Vec3{x, y, z}, triangle, 0);
      }
    }
    clock.Done(0);
    ApplyPendingSlots();
    clock = StepClock();
    ApplyPendingCmd();
    clock.Done(5);
    ApplyPendingValues();
    clock = StepClock();
    const uint32_t old = m_dwStatus1;
    m_dwStatus1 = p.m_dwValueD;
    // Only a newly set bit starts anything; whether effects show is asked
    // only then.
    if ((m_dwStatus1 & ~old) != 0 && StatusEffectsShown()) StartStatus1Effects(old, m_dwStatus1);
    clock.Done(11);
    p.m_bApplyPending = 0;
  }

  if (m_bWornDurabilityChanged) {
    for (int s = 0; s < UNIT_WORN_SLOTS; ++s)
      if (BCVoObject* object = WornAt(*this, s)) object->SetDurability(m_awWornDurability[s]);
    m_bWornDurabilityChanged = 0;
  }
  if (m_bWornCreatureChanged) {
    for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) {
      BCEquipment* item = m_hEquip[i].GetEquipment();
      if (item == nullptr) continue;
      const uint8_t* c = m_abyWornCreature[i];
      item->m_iCreatureDefId = int32_t(LoadU32(c));
      item->m_iCreatureHp = int32_t(LoadU32(c + 4));
      item->m_iCreatureMp = int32_t(LoadU32(c + 8));
      item->m_iCreatureLevel = int16_t(LoadU16(c + 12));
      item->m_iCreatureExp = int64_t(uint64_t(LoadU32(c + 14)) | (uint64_t(LoadU32(c + 18)) << 32));
      item->m_iSpare = m_aiWornCreatureExtra[i];
    }
    m_bWornCreatureChanged = 0;
  }
  return 1;
}
