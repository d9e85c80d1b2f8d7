// The worn-item state blocks of the unit update: for every worn slot (the
// 11 body parts, then the 23 equipment slots) the option record, the flag
// and 32-bit value, or the 16-bit value the server keeps. A block is read
// whole before anything of it is stored, so a block cut short leaves the
// unit as it was and its cursor where it was; slots a block leaves out
// read as zero, as the server writes only the slots that hold something.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/util/mem_reader.h"

namespace {

constexpr int kOptionRecordSize = BCVoUnit::WORN_OPTION_RECORD_SIZE;
constexpr int kPresenceBytes = 5;

int InitReader(CMemReader* reader, const uint8_t* cursor, const uint8_t* end) {
  if (cursor == nullptr || end == nullptr || end < cursor) return 0;
  const std::ptrdiff_t available = end - cursor;
  reader->Init(cursor, available > INT_MAX ? INT_MAX : int(available));
  return 1;
}

// The option record of a worn slot: body parts in the first array, the
// equipment in the second.
uint8_t* OptionRecord(uint8_t (&body)[UNIT_BODY_SLOTS * BCVoUnit::WORN_OPTION_RECORD_SIZE],
                      uint8_t (&equip)[UNIT_EQUIP_SLOTS * BCVoUnit::WORN_OPTION_RECORD_SIZE], int slot) {
  return slot < UNIT_BODY_SLOTS ? body + slot * kOptionRecordSize
                                : equip + (slot - UNIT_BODY_SLOTS) * kOptionRecordSize;
}

}  // namespace

int BCVoUnit::ReadSlotOptionBlock(const uint8_t*& cursor, const uint8_t* end) {
  CMemReader reader;
  if (!InitReader(&reader, cursor, end)) return 0;
  uint8_t body[UNIT_BODY_SLOTS * kOptionRecordSize] = {};
  uint8_t equip[UNIT_EQUIP_SLOTS * kOptionRecordSize] = {};
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    uint8_t flag = 0;
    reader.ReadU8(&flag);
    if (flag != 0) reader.ReadBytes(OptionRecord(body, equip, slot), kOptionRecordSize);
  }
  if (reader.m_bError) return 0;
  static_assert(sizeof body == sizeof m_abyUpdateBlockA && sizeof equip == sizeof m_abyUpdateBlockB);
  std::memcpy(m_abyUpdateBlockA, body, sizeof body);
  std::memcpy(m_abyUpdateBlockB, equip, sizeof equip);
  m_bWornOptionsChanged = 1;
  MarkForRefresh();
  cursor += reader.m_iPosition;
  return 1;
}

int BCVoUnit::ReadSlotValueBlock(const uint8_t*& cursor, const uint8_t* end) {
  CMemReader reader;
  if (!InitReader(&reader, cursor, end)) return 0;
  uint8_t flags[UNIT_WORN_SLOTS] = {};
  int32_t values[UNIT_WORN_SLOTS] = {};
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    reader.ReadU8(&flags[slot]);
    if (flags[slot] != 0) reader.ReadU32(&values[slot]);
  }
  if (reader.m_bError) return 0;
  std::memcpy(m_abyWornValueH, flags, sizeof flags);
  std::memcpy(m_aiWornValueI, values, sizeof values);
  m_bWornValuesChanged = 1;
  MarkForRefresh();
  cursor += reader.m_iPosition;
  return 1;
}

int BCVoUnit::ReadSlotWordBlock(const uint8_t*& cursor, const uint8_t* end) {
  CMemReader reader;
  if (!InitReader(&reader, cursor, end)) return 0;
  uint8_t present[kPresenceBytes] = {};
  reader.ReadBytes(present, kPresenceBytes);
  uint16_t values[UNIT_WORN_SLOTS] = {};
  for (int slot = 0; slot < UNIT_WORN_SLOTS && !reader.m_bError; ++slot)
    if (present[slot / 8] & (0x80u >> (slot % 8))) reader.ReadU16(&values[slot]);
  if (reader.m_bError) return 0;
  std::memcpy(m_awWornDurability, values, sizeof values);
  m_bWornDurabilityChanged = 1;
  MarkForRefresh();
  cursor += reader.m_iPosition;
  return 1;
}

const uint8_t* BCVoUnit::GetWornOptionRecord(int slot) const {
  if (unsigned(slot) >= unsigned(UNIT_WORN_SLOTS)) return nullptr;
  return slot < UNIT_BODY_SLOTS ? m_abyUpdateBlockA + slot * kOptionRecordSize
                                : m_abyUpdateBlockB + (slot - UNIT_BODY_SLOTS) * kOptionRecordSize;
}

int BCVoUnit::WriteStatus1(uint8_t out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = uint8_t(m_dwStatus1 >> (8 * i));
  m_bStatusChanged1 = 0;
  return 4;
}
