// The status blocks of the unit update: each block is a mask followed by
// the values of the bits it holds, in the order of the word's list. A block
// is read whole before anything of it is stored, so a block cut short
// leaves the unit as it was and the update's apply can drop the rest.
#include <climits>
#include <cstdint>

#include "Share/unit/unit_object_rules.h"
#include "Share/unit/unit_status_table.h"
#include "Share/unit/vo_unit.h"
#include "core/util/mem_reader.h"
#include "objects/inst_mgr.h"
#include "objects/sfx.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/unit_pd.h"
#include "world/terrain.h"

namespace {

constexpr int kMaxRows = 40;
constexpr uint32_t kFirstStatus2ParamBit = 0x40000u;
constexpr int kFirstStatus2ParamBitIndex = 18;

// Word 4's two bits that start an effect on the unit and its creatures.
struct Status4Effect {
  uint32_t bit;
  uint32_t defId;
};
constexpr Status4Effect kStatus4Effects[] = {{0x1000u, 80031u}, {0x2000u, 80030u}};

// The word 1 bits with visual effects, in the order they start.
constexpr uint32_t kStatus1EffectBits[] = {
    0x400000, 0x20,     0x80,      0x100,     0x200,     0x400,      0x800,      0x1000,
    0x2,      0x1,      0x10000,   0x20000,   0x40000,   0x100000,   0x80000,    0x200000,
    0x4000,   0x800000, 0x1000000, 0x2000000, 0x4000000, 0x10000000, 0x20000000, 0x40000000,
};

// The values of one block as read, before any is stored.
struct StagedBlock {
  uint32_t mask = 0;
  uint32_t first[kMaxRows] = {};
  uint32_t second[kMaxRows] = {};
  uint8_t present[kMaxRows] = {};
};

int BitIndex(uint32_t bit) {
  int n = 0;
  while ((bit >>= 1) != 0) ++n;
  return n;
}

// Reads the mask and the values it announces. 1 when the bytes held them
// all; the bytes taken go to outTaken.
int ReadBlock(BCVoUnit* unit, int word, const uint8_t* cursor, const uint8_t* end, StagedBlock* block, int* outTaken) {
  if (cursor == nullptr || end == nullptr || end < cursor) return 0;
  const ptrdiff_t available = end - cursor;
  CMemReader reader;
  reader.Init(cursor, available > INT_MAX ? INT_MAX : int(available));
  reader.ReadU32(&block->mask);
  const StatusTable table = GetStatusTable(word);
  for (int i = 0; i < table.count && i < kMaxRows; ++i) {
    const StatusRow& row = table.rows[i];
    if ((block->mask & row.bit) == 0) continue;
    if ((row.flags & STATUS_ROW_SENT_WITH_PD) && unit->m_unitPD == nullptr) continue;
    uint16_t a = 0, b = 0;
    switch (row.form) {
      case STATUS_VALUE_U16:
        reader.ReadU16(&a);
        block->first[i] = a;
        break;
      case STATUS_VALUE_FISHING:
      case STATUS_VALUE_TIME_PARAM:
        reader.ReadU16(&a);
        reader.ReadU16(&b);
        block->first[i] = a;
        block->second[i] = b;
        break;
      default:  // the 32-bit forms
        reader.ReadU32(&block->first[i]);
        break;
    }
    block->present[i] = 1;
  }
  if (reader.m_bError) return 0;
  *outTaken = reader.m_iPosition;
  return 1;
}

void StoreCounter(BCVoUnit* unit, const StatusRow& row, uint32_t value) {
  if (uint32_t* counter = GetStatusCounter(unit, row)) *counter = value;
}

void ApplyBlock(BCVoUnit* unit, int word, const StagedBlock& block) {
  const StatusTable table = GetStatusTable(word);
  BSUnitPD* pd = unit->m_unitPD;
  for (int i = 0; i < table.count && i < kMaxRows; ++i) {
    if (!block.present[i]) continue;
    const StatusRow& row = table.rows[i];
    const uint32_t value = block.first[i];
    switch (row.form) {
      case STATUS_VALUE_FISHING:
        if (unit->m_cmd.m_iCmdCode == UNIT_CMD_FISHING) {
          unit->m_cmd.m_iParam1 = value;
          unit->m_cmd.m_iParam2 = block.second[i];
        }
        break;
      case STATUS_VALUE_TIME_PARAM:
        StoreCounter(unit, row, value);
        if (pd && row.bit >= kFirstStatus2ParamBit)
          pd->m_aiStatus2Params[BitIndex(row.bit) - kFirstStatus2ParamBitIndex][0] = int32_t(block.second[i]);
        break;
      case STATUS_VALUE_SPLIT_PD:
        StoreCounter(unit, row, value & 0xFFFFu);
        if (pd) pd->m_iStatus4Value = int32_t(value >> 16);
        break;
      case STATUS_VALUE_SPLIT_UNIT:
        StoreCounter(unit, row, value & 0xFFFFu);
        unit->m_iEffectValue7 = int32_t(value >> 16);
        break;
      default: StoreCounter(unit, row, value); break;
    }
  }
}

// Reads a block whole, then stores its mask in the word (none for the
// word 1 timers) and its values, and moves the cursor past it.
int ReadAndApply(BCVoUnit* unit, int word, uint32_t* statusWord, const uint8_t*& cursor, const uint8_t* end) {
  StagedBlock block;
  int taken = 0;
  if (!ReadBlock(unit, word, cursor, end, &block, &taken)) return 0;
  if (statusWord) *statusWord = block.mask;
  ApplyBlock(unit, word, block);
  cursor += taken;
  return 1;
}

// An effect of the definition on the ground under the unit, ending when
// the unit's word 4 loses the bit.
void SpawnStatus4Effect(BCVoUnit* unit, uint32_t defId, uint32_t bit) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(defId);
  if (def == nullptr) return;
  BCVoObject* effect = g_bcInstMgr.CreateFromDef(def);
  if (effect == nullptr) return;
  const float x = unit->m_vPos.x, z = unit->m_vPos.z;
  effect->EnterWorld(x, g_bcTerrain.GetNavTriHeight(x, z, unit->m_iNavTriangle), z, -1, 0, 0);
  if (BCSfx* sfx = effect->AsSfx()) {
    sfx->AttachToStatusC(unit, bit);
    sfx->m_bPlainDraw = 0;
  }
}

}  // namespace

int BCVoUnit::ReadStatusTimes1(const uint8_t*& cursor, const uint8_t* end) {
  return ReadAndApply(this, 1, nullptr, cursor, end);
}

int BCVoUnit::ReadStatusBlock2(const uint8_t*& cursor, const uint8_t* end) {
  if (!ReadAndApply(this, 2, &m_dwStatus2, cursor, end)) return 0;
  // Without the fishing values a fishing unit's parameters start over.
  if ((m_dwStatus2 & 0x20000u) == 0 && m_cmd.m_iCmdCode == UNIT_CMD_FISHING) {
    m_cmd.m_iParam1 = 0;
    m_cmd.m_iParam2 = 0;
  }
  return 1;
}

int BCVoUnit::ReadStatusBlock3(const uint8_t*& cursor, const uint8_t* end) {
  return ReadAndApply(this, 3, &m_dwStatus3, cursor, end);
}

int BCVoUnit::ReadStatusBlock4(const uint8_t*& cursor, const uint8_t* end) {
  const uint32_t oldWord = m_dwStatus4;
  if (!ReadAndApply(this, 4, &m_dwStatus4, cursor, end)) return 0;
  for (const Status4Effect& e : kStatus4Effects) {
    if ((oldWord & e.bit) != 0 || (m_dwStatus4 & e.bit) == 0) continue;
    SpawnStatus4Effect(this, e.defId, e.bit);
    for (int slot = 0; slot < UNIT_SOHWANSU_SLOTS; ++slot)
      if (BCVoUnit* creature = GetSohwansu(slot)) SpawnStatus4Effect(creature, e.defId, e.bit);
  }
  return 1;
}

int BCVoUnit::ReadStatusBlock5(const uint8_t*& cursor, const uint8_t* end) {
  return ReadAndApply(this, 5, &m_dwStatus5, cursor, end);
}

void BCVoUnit::StartStatus1Effects(uint32_t oldWord, uint32_t newWord) {
  if ((newWord & ~oldWord) == 0) return;  // no bit newly set: nothing starts
  for (uint32_t bit : kStatus1EffectBits)
    if ((newWord & bit) != 0 && (oldWord & bit) == 0) SpawnUnitEffectPair(this, bit);
}
