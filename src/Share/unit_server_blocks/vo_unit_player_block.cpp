// The player's own block of a world update: the header with its three flag
// words and the protocol version, then the sections in their fixed order,
// each present when its flag bit is set. One bounded reader spans the block
// as its length word gives it; every section reads its fields first and
// applies them only when they were all there, so a block cut inside a
// section stops at that section with one log line and the sections before
// it stay applied. A section whose unit is unknown still consumes its bytes,
// so the sections after it are read from their own place.
//
// What the block gives the status texts and the head-up boards (the zone
// block's panels, the stored points, the duel board of the match record,
// the event board of the named record) is staged in a copy of their record
// (the block is its one writer) and written once, whole, after the last
// section read; so are the free skill points.
#include <algorithm>
#include <climits>
#include <cstring>

#include "Share/unit/unit_screen_hooks.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "Share/unit_server_blocks/player_block_reader.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/status_text_state.h"
#include "core/text/text_list.h"
#include "core/util/mem_reader.h"
#include "engine/scene/rain.h"
#include "engine/scene/world_clock.h"
#include "net/chat_msg_queue.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "objects/ani_key_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/process.h"
#include "rules/tables/unit_pd.h"

BCVoUnit* player_block::FindUnit(uint32_t serverId) {
  BCVoObject* object = g_bcInstMgr.FindByServerId(int(serverId));
  BCVoUnit* unit = object ? object->AsUnit() : nullptr;
  // The block may fill the unit's pending data.
  if (unit) unit->MarkForRefresh();
  return unit;
}

namespace {

using player_block::FindUnit;
using player_block::U16;
using player_block::U32;
using player_block::U8;

// The bit of the unit's flag word that says the player block was applied.
constexpr uint32_t kAppliedBit = 0x8u;
constexpr int kTimedStateOffText = 822;
constexpr int kOptionRecordSize = 23;
constexpr int kSlotValueSize = 4;
constexpr int kEquipMaskBytes = 3;
constexpr int kCreatureClass = 5;
// The zones whose sky has no rain.
constexpr int kNoRainZones[] = {13, 14, 19, 20};

// The flag words of the block.
struct Flags {
  uint32_t a = 0, b = 0, c = 0;
};

// The target of a bag list: the unit's own bag when it has one, else a
// scratch bag the bytes are read into and forgotten.
BCInvBag* BagOrScratch(BCInvBag* bag, int rows) {
  if (bag && bag->HasArrays()) return bag;
  static BCInvBag s_mainScratch, s_bag2Scratch;
  BCInvBag& scratch = rows == 3 ? s_bag2Scratch : s_mainScratch;
  if (!scratch.HasArrays()) scratch.Init(8, rows);
  return &scratch;
}

// Hands the bytes left to a reader of another subsystem that answers how
// many it used; 0 (nothing left to hand, or nothing used) ends the block.
template <typename Reader>
int HandOn(CMemReader& r, Reader&& reader) {
  const int left = r.Left();
  if (left <= 0) return 0;
  const int used = reader(r.m_pBase + r.m_iPosition, left);
  if (used <= 0 || used > left) return 0;
  r.Skip(used);
  return 1;
}

// The same for the status blocks, which take a cursor and an end.
int HandOnCursor(CMemReader& r, BCVoUnit* unit, int (BCVoUnit::*read)(const uint8_t*&, const uint8_t*)) {
  const int left = r.Left();
  if (left <= 0) return 0;
  const uint8_t* cursor = r.m_pBase + r.m_iPosition;
  const uint8_t* start = cursor;
  if (!(unit->*read)(cursor, start + left)) return 0;
  r.Skip(int(cursor - start));
  return 1;
}

// A unit without persistent data that reads the derived blocks of a unit
// the registry does not know, so that their bytes are consumed.
BCVoUnit* ScratchUnit() {
  static BCVoUnit* s_unit = new BCVoUnit;
  return s_unit;
}

int SkipBytes(CMemReader& r, int n) {
  if (n < 0 || r.Left() < n) return 0;
  r.Skip(n);
  return 1;
}

// The per-slot blocks of sections 7 to 10, 45 and 46. The unit's own readers
// fill its worn-item arrays; without the unit (no companion) the bytes are
// skipped by the same rule.
int SlotBlock(CMemReader& r, BCVoUnit* unit, int kind) {
  static int (BCVoUnit::*const kReaders[])(const uint8_t*&, const uint8_t*) = {
      &BCVoUnit::ReadSlotOptionBlock, &BCVoUnit::ReadSlotValueBlock, &BCVoUnit::ReadSlotWordBlock};
  if (unit) return HandOnCursor(r, unit, kReaders[kind]);
  const int size =
      kind == 2 ? MeasureSlotMaskBlock(r) : MeasureSlotPresenceBlock(r, kind == 0 ? kOptionRecordSize : kSlotValueSize);
  return SkipBytes(r, size);
}

int64_t U64(CMemReader& r) {
  const uint64_t low = U32(r);
  const uint64_t high = U32(r);
  return int64_t(low | high << 32);
}

// Reads a 3-byte mask of the 23 equipment slots (slot 0 is the first byte's
// high bit).
uint32_t EquipMask(CMemReader& r) {
  uint8_t b[kEquipMaskBytes] = {};
  r.ReadBytes(b, kEquipMaskBytes);
  return uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | b[2];
}
bool EquipBit(uint32_t mask, int slot) { return (mask >> (23 - slot)) & 1u; }

// One section's apply, given the reader: 1 when whole.
class BlockReader {
 public:
  BlockReader(BCVoUnit* owner, CMemReader& r, const Flags& f) : m_owner(owner), m_r(r), m_f(f) {
    g_statusTextState.Read(&m_status);
  }
  int Run();

 private:
  bool Player() const { return m_owner == g_bcMyUnit.GetUnit(); }
  BSUnitPD* Record() const { return m_owner->m_unitPD; }
  BSPlayerBlockUnitValues& Values() { return m_owner->m_playerBlock; }
  int Summoned();
  int EquipRecords();
  template <typename Apply>
  int EquipMasked(int width, Apply apply);
  int CreatureNotices();
  int SlotWords();
  int MaskedAppearance();
  int Match();
  int OtherDerived();
  int NamedRecord();
  int TimedState(bool present);
  int DayClock();
  int Destination(bool other);
  int Section80();
  void Level(uint16_t level);
  void FishValue(uint32_t value);
  // Writes what the sections before `section` staged.
  void Publish(int section);

  BCVoUnit* m_owner;
  CMemReader& m_r;
  const Flags& m_f;
  StatusTextState m_status;
  bool m_bStatusStaged = false;
};

int BlockReader::Summoned() {
  const int n = U8(m_r);
  if (m_r.m_bError || m_r.Left() < 4 * n) return 0;
  BCVoUnit* units[UNIT_SOHWANSU_SLOTS] = {};
  for (int i = 0; i < n; ++i) {
    BCVoUnit* unit = FindUnit(U32(m_r));
    if (i < UNIT_SOHWANSU_SLOTS) units[i] = unit;
  }
  // Ids beyond the two handles the owner holds are consumed and dropped.
  m_owner->m_iSohwanSlaveCount = std::min(n, UNIT_SOHWANSU_SLOTS);
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i) {
    m_owner->m_hSohwanSlave[i].Set(units[i]);
    if (units[i] && Player() && units[i]->GetClass() == kCreatureClass)
      if (BCAniKeyDef* keys = units[i]->GetAniKeyDef()) keys->GetB3RModel(0, 0);
  }
  return 1;
}

// The equipment slots' summoned-creature records: definition id, HP, MP,
// experience (two words), level, then the slot's extra value. The wire
// carries the five words first.
struct CreatureWire {
  uint32_t adwWord[5] = {};  // id, HP, MP, experience low and high
  uint16_t wLevel = 0;
  uint32_t dwExtra = 0;
};

void LoadCreature(const uint8_t* record, int32_t extra, CreatureWire* out) {
  int32_t words[3];
  int16_t level;
  int32_t exp[2];
  std::memcpy(words, record, 12);
  std::memcpy(&level, record + 12, 2);
  std::memcpy(exp, record + 14, 8);
  out->adwWord[0] = uint32_t(words[0]);
  out->adwWord[1] = uint32_t(words[1]);
  out->adwWord[2] = uint32_t(words[2]);
  out->adwWord[3] = uint32_t(exp[0]);
  out->adwWord[4] = uint32_t(exp[1]);
  out->wLevel = uint16_t(level);
  out->dwExtra = uint32_t(extra);
}

void StoreCreature(const CreatureWire& in, uint8_t* record, int32_t* extra) {
  const int32_t words[3] = {int32_t(in.adwWord[0]), int32_t(in.adwWord[1]), int32_t(in.adwWord[2])};
  const int16_t level = int16_t(in.wLevel);
  const int32_t exp[2] = {int32_t(in.adwWord[3]), int32_t(in.adwWord[4])};
  std::memcpy(record, words, 12);
  std::memcpy(record + 12, &level, 2);
  std::memcpy(record + 14, exp, 8);
  *extra = int32_t(in.dwExtra);
}

int BlockReader::EquipRecords() {
  const uint32_t mask = EquipMask(m_r);
  CreatureWire records[PB_EQUIP_RECORDS];
  for (int slot = 0; slot < PB_EQUIP_RECORDS; ++slot) {
    if (!EquipBit(mask, slot)) continue;
    CreatureWire& e = records[slot];
    for (uint32_t& w : e.adwWord) w = U32(m_r);
    e.wLevel = U16(m_r);
    e.dwExtra = U32(m_r);
  }
  if (m_r.m_bError) return 0;
  for (int slot = 0; slot < PB_EQUIP_RECORDS; ++slot)
    StoreCreature(records[slot], m_owner->m_abyWornCreature[slot], &m_owner->m_aiWornCreatureExtra[slot]);
  m_owner->m_bWornCreatureChanged = 1;
  m_owner->MarkForRefresh();
  return 1;
}

// Sections 21 to 24: a mask, then per set bit a value that replaces fields
// of the marked records.
template <typename Apply>
int BlockReader::EquipMasked(int width, Apply apply) {
  const uint32_t mask = EquipMask(m_r);
  uint32_t values[PB_EQUIP_RECORDS][2] = {};
  for (int slot = 0; slot < PB_EQUIP_RECORDS; ++slot) {
    if (!EquipBit(mask, slot)) continue;
    if (width == 2) {
      values[slot][0] = U16(m_r);
    } else {
      values[slot][0] = U32(m_r);
      if (width == 8) values[slot][1] = U32(m_r);
    }
  }
  if (m_r.m_bError) return 0;
  for (int slot = 0; slot < PB_EQUIP_RECORDS; ++slot) {
    if (!EquipBit(mask, slot)) continue;
    CreatureWire e;
    LoadCreature(m_owner->m_abyWornCreature[slot], m_owner->m_aiWornCreatureExtra[slot], &e);
    apply(e, values[slot]);
    StoreCreature(e, m_owner->m_abyWornCreature[slot], &m_owner->m_aiWornCreatureExtra[slot]);
  }
  m_owner->m_bWornCreatureChanged = 1;
  m_owner->MarkForRefresh();
  return 1;
}

int BlockReader::CreatureNotices() {
  const uint8_t mask = U8(m_r);
  uint8_t notices[UNIT_SOHWANSU_SLOTS][EVENT_NOTICE_SIZE] = {};
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (mask & (0x80u >> i)) m_r.ReadBytes(notices[i], EVENT_NOTICE_SIZE);
  if (m_r.m_bError) return 0;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i) {
    if ((mask & (0x80u >> i)) == 0) continue;
    if (BCVoUnit* creature = m_owner->m_hSohwanSlave[i].GetUnit())
      if (g_unitScreenHooks.pfnComposeCreatureNotice)
        g_unitScreenHooks.pfnComposeCreatureNotice(notices[i], creature, creature);
  }
  return 1;
}

int BlockReader::SlotWords() {
  const int size = MeasureSlotMaskBlock(m_r);
  if (size < 0) return 0;
  uint8_t mask[5] = {};
  m_r.ReadBytes(mask, 5);
  for (int slot = 0; slot < PB_WORN_SLOTS; ++slot) {
    if (mask[slot / 8] & (0x80u >> (slot % 8))) {
      Values().awSlotValues[slot] = U16(m_r);
    } else {
      Values().awSlotValues[slot] = 0;
      BSUnitPendingUpdate& p = m_owner->m_updCur;
      p.m_awValueSet1[slot] = p.m_awValueSet2[slot] = 0;
      p.m_abyValueSet3[slot] = p.m_abyValueSet4[slot] = 0;
    }
  }
  return 1;
}

int BlockReader::MaskedAppearance() {
  BCVoUnit* unit = FindUnit(U32(m_r));
  if (m_r.m_bError) return 0;
  // The appearance section is read by its unit; for an unknown unit it is
  // skipped by its mask, so the later sections stay in place.
  const int size = MeasureSlotMaskBlock(m_r);
  if (size < 0) return 0;
  if (unit) unit->ReadMaskedAppearance(m_r.m_pBase + m_r.m_iPosition, size);
  m_r.Skip(size);
  return 1;
}

int BlockReader::Match() {
  BSMatchRecord m;
  m.wA = U16(m_r);
  m.dwB = U32(m_r);
  m.dwC = U32(m_r);
  m.wD = U16(m_r);
  m.wE = U16(m_r);
  if (m_r.m_bError) return 0;
  m.iX = int32_t(m_owner->m_vPos.x);
  m.iZ = int32_t(m_owner->m_vPos.z);
  m.iLevel = m_owner->GetLevel();
  Values().match = m;
  // The duel board: its left side the player's own place and level, its
  // right side the opponent's (a its level, b and c its place); d and e the
  // two scores.
  m_status.awDuelScores[0] = m.wD;
  m_status.awDuelScores[1] = m.wE;
  m_status.awDuelCounts[0] = uint16_t(m.iLevel);
  m_status.awDuelCounts[1] = m.wA;
  m_status.aiDuelPositions[0][0] = m.iX;
  m_status.aiDuelPositions[0][1] = m.iZ;
  m_status.aiDuelPositions[1][0] = int32_t(m.dwB);
  m_status.aiDuelPositions[1][1] = int32_t(m.dwC);
  m_bStatusStaged = true;
  return 1;
}

// Sections 52 and 53: a unit id and its derived block 1; for an unknown
// unit the block is read as a unit without persistent data reads it.
int BlockReader::OtherDerived() {
  BCVoUnit* unit = FindUnit(U32(m_r));
  if (m_r.m_bError) return 0;
  return HandOnCursor(m_r, unit ? unit : ScratchUnit(), &BCVoUnit::ReadStatusTimes1);
}

int BlockReader::NamedRecord() {
  const uint8_t present = U8(m_r);
  char name[PB_NAMED_RECORD_SIZE] = {};
  uint32_t value = 0;
  if (present) {
    m_r.ReadBytes(name, PB_NAMED_RECORD_SIZE);
    value = U32(m_r);
    if (m_r.m_bError || !SkipBytes(m_r, 4)) return 0;
  }
  if (m_r.m_bError) return 0;
  name[PB_NAMED_RECORD_SIZE - 1] = 0;
  std::memcpy(Values().szNamedRecord, name, sizeof name);
  Values().dwNamedRecordValue = value;
  // The record is the event board's: present, its title and its label
  // index; absent, the board is off and its title empty.
  static_assert(sizeof m_status.szEventBoardTitle == sizeof name, "the board's title is the record's name");
  m_status.byEventBoardActive = present;
  std::memcpy(m_status.szEventBoardTitle, name, sizeof name);
  if (present) m_status.iEventBoardLabel = int32_t(value);
  m_bStatusStaged = true;
  return 1;
}

// Section 61: the fish on the line. While the owner fishes its command's
// third parameter (the fish's definition, which no command the server gives
// keeps: the fishing command's start clears it) takes the value.
void BlockReader::FishValue(uint32_t value) {
  Values().dwValue61 = value;
  if (m_owner->m_cmd.m_iCmdCode == UNIT_CMD_FISHING) m_owner->m_cmd.m_iParam3 = value;
}

void BlockReader::Publish(int section) {
  if (m_bStatusStaged) g_statusTextState.Write(m_status);
  // Section 43's word is the free skill points the skill window spends.
  if (section > 43 && (m_f.b & 0x10u)) m_owner->SetAux4988(Values().wValue43);
}

int BlockReader::TimedState(bool present) {
  BSPlayerBlockValues& g = g_playerBlockValues;
  uint8_t f = 0, w = 0;
  uint16_t v = 0;
  if (present) {
    f = U8(m_r);
    if (f & 1u) {
      v = U16(m_r);
      w = U8(m_r);
    }
    if (m_r.m_bError) return 0;
    g.byTimedFlags = f;
    g.wTimedValue = v;
    g.byTimedByte = w;
  }
  const bool on = (f & 1u) != 0;
  if (!on && g.bTimedOn) {
    const char* text = g_bcTextList.GetText(kTimedStateOffText);
    AddSystemChatMsg(text ? text : "");
  }
  g.bTimedOn = on;
  return 1;
}

int BlockReader::DayClock() {
  const uint16_t word = U16(m_r);
  if (m_r.m_bError) return 0;
  g_iWorldClock = word & 0x7FFFu;
  const int rain = (word & 0x8000u) ? 1 : 0;
  if (rain != g_bWorldRainFlag) {
    g_bWorldRainFlag = rain;
    const int zone = g_iCurrentZone;
    if (std::find(std::begin(kNoRainZones), std::end(kNoRainZones), zone) == std::end(kNoRainZones)) {
      if (rain)
        StartRain();
      else
        StopRain();
    }
  }
  return 1;
}

int BlockReader::Destination(bool other) {
  BCVoUnit* unit = m_owner;
  if (other) unit = FindUnit(U32(m_r));
  const uint16_t x = U16(m_r), z = U16(m_r);
  if (m_r.m_bError) return 0;
  if (unit) unit->m_updCur.m_vServerPos = Vec3{float(x), 0.0f, float(z)};
  return 1;
}

int BlockReader::Section80() {
  uint8_t b[6] = {};
  m_r.ReadBytes(b, 6);
  if (m_r.m_bError) return 0;
  if (Record()) {
    BSPlayerRecordValues& rec = Values().record;
    std::memcpy(rec.abyValues80, b, 3);
    std::memcpy(rec.abyIndexes80, b + 3, 3);
    rec.bValues80Changed = 1;
  }
  return 1;
}

// Section 3. A level past the highest one is refused (the unit keeps its
// own), so that nothing computes with a level no character has.
void BlockReader::Level(uint16_t level) {
  const int highest = m_owner->GetClass() == kCreatureClass ? UNIT_LEVEL_MAX_SOHWANSU : UNIT_LEVEL_MAX;
  if (level > highest) {
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                       WorldUpdateRefusalDetail(REFUSED_PLAYER_VALUE, 3),
                                       "BCVoUnit::ApplyServerBlockC Error[section 3 level %d]", int(level));
    return;
  }
  m_owner->m_wLevel = level;
  m_owner->m_dwDirty1 |= 0x2000u;
}

// The sections in their order; the first one cut ends the block.
int BlockReader::Run() {
  BCVoUnit* owner = m_owner;
  BCVoUnit* companion = owner->HasCompanion() ? owner->GetCompanionUnit() : nullptr;
  BSPlayerBlockUnitValues& v = Values();
  BSPlayerBlockValues& g = g_playerBlockValues;
  BSUnitPD* pd = Record();
  const uint32_t A = m_f.a, B = m_f.b, C = m_f.c;
  CMemReader& r = m_r;
  int section = 0;

  // Each step: its number, whether its bit is set, and its reading. A
  // reading that fails names its section in the one log line.
#define PB_SECTION(n, present, body) \
  do {                               \
    section = n;                     \
    if (present) {                   \
      if (!(body)) goto cut;         \
    }                                \
  } while (0)
#define PB_VALUE(n, present, type, read, apply) \
  PB_SECTION(n, present, ([&] {                 \
               const type value = read(r);      \
               if (r.m_bError) return 0;        \
               apply;                           \
               return 1;                        \
             }()))

  PB_SECTION(1, A & 0x80000u, Summoned());
  PB_VALUE(2, A & 0x800u, int64_t, U64, owner->SetExp(value));
  PB_VALUE(3, A & 0x2000000u, uint16_t, U16, Level(value));
  PB_VALUE(4, A & 0x1000u, int64_t, U64, owner->SetMoney(value, 0));
  PB_SECTION(5, A & 0x2u, HandOn(r, [&](const uint8_t* d, int n) {
               return BagOrScratch(owner->GetInvBag(), 18)->LoadFromRecords(d, n);
             }));
  PB_SECTION(6, B & 0x20000000u, HandOn(r, [&](const uint8_t* d, int n) {
               return BagOrScratch(owner->GetInvBag3(), 3)->LoadFromRecords(d, n);
             }));
  PB_SECTION(7, A & 0x40000000u, SlotBlock(r, owner, 0));
  PB_SECTION(8, A & 0x80000000u, SlotBlock(r, companion, 0));
  PB_SECTION(9, B & 0x2000000u, SlotBlock(r, owner, 1));
  PB_SECTION(10, B & 0x4000000u, SlotBlock(r, companion, 1));
  // The notice goes on as the record it is: its code byte, then two values.
  PB_SECTION(11, A & 0x10u, ([&] {
               uint8_t notice[EVENT_NOTICE_SIZE];
               if (!r.ReadBytes(notice, EVENT_NOTICE_SIZE)) return 0;
               if (g_unitScreenHooks.pfnComposeUnitNotice) g_unitScreenHooks.pfnComposeUnitNotice(notice, owner);
               return 1;
             }()));
  PB_VALUE(12, A & 0x20u, uint16_t, U16, owner->SetStat1(value));
  PB_VALUE(13, A & 0x40u, uint16_t, U16, owner->SetStat2(value));
  PB_VALUE(14, A & 0x80u, uint16_t, U16, owner->SetStat3(value));
  PB_VALUE(15, A & 0x100u, uint16_t, U16, owner->SetStat4(value));
  PB_VALUE(16, A & 0x200u, uint16_t, U16, owner->SetStat5(value));
  PB_VALUE(17, A & 0x400u, uint16_t, U16, (owner->m_wStatPoints = value, v.bStatPointsChanged = 1));
  PB_SECTION(18, A & 0x4u, HandOn(r, [&](const uint8_t* d, int n) {
               static BCChangoInv* s_scratch = [] {
                 BCChangoInv* c = new BCChangoInv;
                 c->Init();
                 return c;
               }();
               const bool own = pd && pd->m_chango.m_aPages[0].HasArrays();
               return (own ? pd->m_chango : *s_scratch).LoadPages(d, n);
             }));
  PB_SECTION(19, A & 0x4000000u, HandOn(r, [&](const uint8_t* d, int n) {
               BCChangoInv scratch;
               return (pd ? pd->m_chango : scratch).ReadMoney(d, n);
             }));
  PB_SECTION(20, A & 0x40000u, EquipRecords());
  // The creature's HP, MP, experience and level.
  PB_SECTION(21, A & 0x100000u, EquipMasked(4, [](CreatureWire& e, const uint32_t* x) { e.adwWord[1] = x[0]; }));
  PB_SECTION(22, A & 0x200000u, EquipMasked(4, [](CreatureWire& e, const uint32_t* x) { e.adwWord[2] = x[0]; }));
  PB_SECTION(23, A & 0x400000u, EquipMasked(8, [](CreatureWire& e, const uint32_t* x) {
               e.adwWord[3] = x[0];
               e.adwWord[4] = x[1];
             }));
  PB_SECTION(24, A & 0x1000000u, EquipMasked(2, [](CreatureWire& e, const uint32_t* x) { e.wLevel = uint16_t(x[0]); }));
  PB_SECTION(25, A & 0x800000u, CreatureNotices());
  PB_SECTION(26, A & 0x8u, SlotWords());
  PB_SECTION(27, A & 0x2000u, MaskedAppearance());
  PB_VALUE(28, A & 0x8000u, uint16_t, U16, owner->SetMaxHP(int64_t(value)));
  PB_VALUE(29, B & 0x2000u, uint32_t, U32, owner->SetMaxHP(int64_t(int32_t(value))));
  PB_VALUE(30, A & 0x20000u, uint16_t, U16, owner->SetMaxMP(value));
  PB_VALUE(31, B & 0x8000u, uint32_t, U32, owner->SetMaxMP(int(value)));
  PB_VALUE(32, A & 0x4000u, uint16_t, U16, owner->SetHP(value, 0));
  PB_VALUE(33, B & 0x1000u, uint32_t, U32, owner->SetHP(int64_t(int32_t(value)), 0));
  PB_VALUE(34, B & 0x1000000u, uint32_t, U32, owner->m_updCur.m_iPendingSP = int32_t(value));
  PB_VALUE(35, A & 0x10000u, uint16_t, U16, owner->SetMP(value, 1));
  PB_VALUE(36, B & 0x4000u, uint32_t, U32, owner->SetMP(int(value), 1));
  PB_SECTION(37, A & 0x8000000u, ReadPlayerBlockParty(r));
  PB_SECTION(38, A & 0x10000000u, Match());
  section = 39;
  if (Player()) g.bMatchFlag = (A & 0x20000000u) ? 1 : 0;
  PB_VALUE(40, B & 0x1u, uint8_t, U8, v.byEventEntryCount = value);
  PB_VALUE(41, B & 0x2u, uint8_t, U8, v.iValue41 = value);
  PB_VALUE(42, B & 0x200000u, uint32_t, U32, (v.dwValue42 = g.dwValue42 = value, v.bValue42Changed = 1));
  PB_VALUE(43, B & 0x10u, uint16_t, U16, (v.wValue43 = value, v.bValue43Changed = 1));
  PB_VALUE(44, B & 0x20u, uint32_t, U32, v.dwSiegeEntryWord = value);
  PB_SECTION(45, B & 0x4u, SlotBlock(r, owner, 2));
  PB_SECTION(46, B & 0x8u, SlotBlock(r, companion, 2));
  PB_SECTION(47, B & 0x40u, HandOnCursor(r, owner, &BCVoUnit::ReadStatusTimes1));
  PB_SECTION(48, B & 0x80000u, HandOnCursor(r, owner, &BCVoUnit::ReadStatusBlock2));
  PB_SECTION(49, C & 0x1u, HandOnCursor(r, owner, &BCVoUnit::ReadStatusBlock3));
  PB_SECTION(50, C & 0x40000u, HandOnCursor(r, owner, &BCVoUnit::ReadStatusBlock4));
  PB_SECTION(51, C & 0x4000000u, HandOnCursor(r, owner, &BCVoUnit::ReadStatusBlock5));
  PB_SECTION(52, B & 0x80u, OtherDerived());
  PB_SECTION(53, B & 0x100u, OtherDerived());
  PB_SECTION(54, B & 0x800000u, ReadHudValueBlock(&r));
  section = 55;
  if (C & 0x8u) ClearHudValueBlock();
  PB_VALUE(56, B & 0x200u, uint8_t, U8, (v.byValue56 = value, v.bValue56Changed = 1));
  PB_VALUE(57, B & 0x400u, uint8_t, U8, (v.byValue57 = value, v.bValue57Changed = 1));
  PB_SECTION(58, B & 0x800u,
             HandOn(r, [&](const uint8_t* d, int n) { return BagOrScratch(owner->GetInvBag(), 18)->LoadTimes(d, n); }));
  PB_SECTION(59, B & 0x40000000u,
             HandOn(r, [&](const uint8_t* d, int n) { return BagOrScratch(owner->GetInvBag3(), 3)->LoadTimes(d, n); }));
  PB_SECTION(60, B & 0x10000u, NamedRecord());
  PB_VALUE(61, B & 0x20000u, uint32_t, U32, FishValue(value));
  PB_SECTION(62, B & 0x40000u, ([&] {
               uint16_t x[3] = {U16(r), U16(r), U16(r)};
               if (r.m_bError) return 0;
               std::copy(x, x + 3, g.awValues62);
               return 1;
             }()));
  PB_VALUE(
      63, B & 0x8000000u, uint32_t, U32, if (pd) {
        v.record.dwP = value;
        v.record.bPSet = value != 0;
      });
  PB_SECTION(64, B & 0x10000000u, ([&] {
               const uint32_t q = U32(r);
               const uint8_t b = q ? U8(r) : 0;
               if (r.m_bError) return 0;
               if (pd) {
                 v.record.dwQ = q;
                 v.record.byQ = b;
               }
               return 1;
             }()));
  PB_SECTION(65, B & 0x100000u, ([&] {
               uint32_t x[3] = {U32(r), U32(r), U32(r)};
               if (r.m_bError) return 0;
               std::copy(x, x + 3, g.adwValues65);
               return 1;
             }()));
  section = 66;
  if (!TimedState((B & 0x80000000u) != 0)) goto cut;
  section = 67;
  if (B & 0x400000u) {
    if (!ReadPlayerBlockZone(r, g_iCurrentZone, &m_status)) goto cut;
  } else {
    AbsentPlayerBlockZone(g_iCurrentZone, &m_status);
  }
  if ((B & 0x400000u) || g_iCurrentZone == 26 || g_iCurrentZone == 30) m_bStatusStaged = true;
  PB_SECTION(68, C & 0x2u, ReadPlayerBlockValuePairs(r));
  PB_SECTION(69, C & 0x20000u, ([&] {
               BCVoUnit* unit = FindUnit(U32(r));
               const uint8_t h = U8(r), s = U8(r);
               if (r.m_bError) return 0;
               if (unit) {
                 unit->SetHP(h, 1);
                 unit->SetSP(s, 1);
               }
               return 1;
             }()));
  PB_SECTION(70, C & 0x4u, DayClock());
  PB_SECTION(71, C & 0x10u, Destination(false));
  PB_SECTION(72, C & 0x20u, Destination(true));
  PB_SECTION(73, C & 0x40u, Destination(true));
  PB_SECTION(74, C & 0x80u, Destination(true));
  PB_VALUE(75, C & 0x100u, uint8_t, U8, v.byValue75 = value);
  PB_VALUE(
      76, C & 0x200u, uint32_t, U32, if (pd) {
        v.record.dwR1 = value;
        v.record.bR1Changed = 1;
      });
  PB_VALUE(
      77, C & 0x400u, uint32_t, U32, if (pd) {
        v.record.dwR2 = value;
        v.record.bR2Changed = 1;
      });
  // The stored points the zone-30 points panel shows last.
  PB_VALUE(78, C & 0x4000u, uint16_t, U16, {
    g.wValue78 = value;
    m_status.iStoredPoints = value;
    m_bStatusStaged = true;
    if (pd) {
      v.record.wCopy78 = value;
      v.record.bCopy78Changed = 1;
    }
  });
  PB_VALUE(79, C & 0x8000u, uint16_t, U16, {
    g.wValue79 = value;
    if (pd) {
      v.record.wCopy79 = value;
      v.record.bCopy79Changed = 1;
    }
  });
  PB_SECTION(80, C & 0x800u, Section80());
  PB_VALUE(81, C & 0x1000u, uint16_t, U16, g.wValue81 = value);
  PB_VALUE(82, C & 0x2000u, uint16_t, U16, g.wValue82 = value);
  PB_SECTION(83, C & 0x10000u, ReadPlayerBlockStructures(r, g_iCurrentZone));
  PB_VALUE(84, C & 0x80000u, uint16_t, U16, g.wValue84 = value);
  PB_SECTION(85, C & 0x100000u, ([&] {
               const uint8_t a = U8(r);
               const uint16_t b = U16(r);
               if (r.m_bError) return 0;
               g.byValue85 = a;
               g.sValue85 = int16_t(b);
               return 1;
             }()));
  PB_SECTION(86, C & 0x200000u, ([&] {
               uint32_t x[3] = {U32(r), U32(r), U32(r)};
               if (r.m_bError) return 0;
               std::copy(x, x + 3, g.adwValues86);
               return 1;
             }()));
  PB_VALUE(87, C & 0x400000u, uint8_t, U8, g.iValue87 = int8_t(value));
  PB_VALUE(
      88, C & 0x800000u, uint32_t, U32, if (pd) {
        v.record.dwR3 = value;
        v.record.bR3Changed = 1;
      });
  PB_VALUE(89, C & 0x1000000u, uint16_t, U16, if (pd) v.record.wR4 = value);
  PB_VALUE(90, C & 0x2000000u, uint8_t, U8, g.byValue90 = value);
#undef PB_VALUE
#undef PB_SECTION
  Publish(section + 1);
  return 1;

cut:
  Publish(section);
  g_bcMsgThread.LogServerFaultDetail(
      SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE, WorldUpdateRefusalDetail(REFUSED_PLAYER_BLOCK, section),
      "BCVoUnit::ApplyServerBlockC Error[section %d cut at %d of %d]", section, r.m_iPosition, r.m_iSize);
  return 0;
}

// Ends the process when the block's protocol version is not the edition's;
// 1 when it is.
int CheckProtocolVersion(uint32_t received) {
  const int nation = g_iNationCode;
  const int wanted = GetPlayerBlockProtocolVersion(nation);
  if (wanted != 0 && received == uint32_t(wanted)) return 1;
  const int got = int(received);
  // The process ends on it: the line is written whatever the fault log's cap.
  switch (nation) {
    case 3: WriteErrorLogFile("Invalid Version[%d]2\n", got); break;
    case 1: WriteErrorLogFile("Invalid Version[%d]3\n", got); break;
    case 2: WriteErrorLogFile("Invalid Version[%d]4\n", got); break;
    case 4: WriteErrorLogFile("Invalid Version[%d]5\n", got); break;
    default: WriteErrorLogFile("Invalid Version[%d,%d]1\n", GetPlayerBlockProtocolVersion(0), got); break;
  }
  if (g_playerBlockHooks.pfnEndProcess == nullptr) PlatExitProcess(PLAYER_BLOCK_VERSION_EXIT_CODE);
  g_playerBlockHooks.pfnEndProcess(PLAYER_BLOCK_VERSION_EXIT_CODE);
  return 0;
}

}  // namespace

int BCVoUnit::ApplyServerBlockC(const uint8_t* block) {
  if (block == nullptr) return 0;
  const int length = block[0] | block[1] << 8;
  CMemReader r;
  r.Init(block, length);
  r.Skip(2);
  Flags f;
  r.ReadU32(&f.a);
  r.ReadU32(&f.b);
  r.ReadU32(&f.c);
  if (r.m_bError) {
    g_bcMsgThread.LogServerFaultDetail(SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE,
                                       WorldUpdateRefusalDetail(REFUSED_PLAYER_BLOCK, 0x0FFFFFFF),
                                       "BCVoUnit::ApplyServerBlockC Error[header of %d bytes]", length);
    return 0;
  }
  if (f.a & 0x1u) {
    const uint32_t version = U32(r);
    U32(r);  // the player unit's id, read by the decoder
    if (r.m_bError) {
      g_bcMsgThread.LogServerFaultDetail(
          SERVER_FAULT_REFUSED, MSG_WORLD_UPDATE, WorldUpdateRefusalDetail(REFUSED_PLAYER_BLOCK, 0),
          "BCVoUnit::ApplyServerBlockC Error[section 0 cut at %d of %d]", r.m_iPosition, length);
      return 0;
    }
    if (!CheckProtocolVersion(version)) return 0;
  }
  m_updCur.m_bApplyPending = 1;
  MarkForRefresh();
  const int whole = BlockReader(this, r, f).Run();
  m_dwUnitFlags |= kAppliedBit;
  return whole;
}
