// The bag's byte formats: the two bag message forms, the unit update's cell
// record list and time list, the persistent-data records and the copy of
// one bag's record view into another.
//
// The readers first read everything a format announces into a staging
// record and apply it only when the bytes held it all, so a short message
// or record leaves the bag as it was. Indexes taken from the bytes (cells,
// anchors, rectangles) are checked against the grid before anything is
// written.
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/files/error_log.h"
#include "core/util/item_id_family.h"
#include "core/util/mem_reader.h"
#include "net/coder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/my_pd.h"

namespace {

// Ids of 0 and below are stopped here, since the unsigned lookup key would turn -1 into
// 4294967295.
BCVoObjectDef* FindItemDef(int defId) { return defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr; }

// What a message or record announces for every cell, before it is applied.
struct BagStage {
  // Set from the presence bits. Where it is 0, defId and anchor were not read and the cell ends up
  // empty.
  uint8_t present[BAG_LONG_CELLS];
  uint16_t defId[BAG_LONG_CELLS];
  // The top left cell of the item's rectangle, held unchecked until the stage is applied.
  uint16_t anchor[BAG_LONG_CELLS];
  // -1 means that no count was sent, which differs from a sent count of 0.
  int32_t count[BAG_LONG_CELLS];
  CreatureRecord creature[BAG_LONG_CELLS];
  uint16_t attack[BAG_LONG_CELLS];  // as read (the long forms split it)
  // 1 when the value came from a word list, which tells ReadRecordForm to split it. The message
  // forms leave it 0 and go by their shortForm argument instead.
  uint8_t attackWide[BAG_LONG_CELLS];
  // Held as a word even where the format sends a byte, so one array serves both widths.
  uint16_t defence[BAG_LONG_CELLS];
  uint8_t defenceWide[BAG_LONG_CELLS];
  uint8_t levelReduction[BAG_LONG_CELLS];
  uint8_t grade[BAG_LONG_CELLS];
  uint8_t options[BAG_LONG_CELLS][ITEM_OPTION_COUNT];
  uint16_t wear[BAG_LONG_CELLS];
  // Only the record forms fill this and the two expiry arrays. The bag messages carry no such
  // values, so ReadMessageForm does not apply them.
  int32_t timeValue[BAG_LONG_CELLS];
  uint8_t expiryKind[BAG_LONG_CELLS];
  int32_t expiryTime[BAG_LONG_CELLS];
  // Record forms: the hand part.
  uint8_t hasHand;
  uint16_t handDefId;
  // The first two bytes join into m_wHandValue with the low one first: 3 and 1 give 0x0103, which
  // is 259.
  uint8_t handLow, handHigh, handFlag;
  uint8_t hasHandCreature;
  CreatureRecord handCreature;
};

std::unique_ptr<BagStage> NewStage() {
  auto stage = std::make_unique<BagStage>();
  std::memset(stage.get(), 0, sizeof(BagStage));
  // Zero would read as a real count, so cells that the bytes don't mention must start at -1.
  for (int32_t& c : stage->count) c = -1;
  return stage;
}

// Divides one sent number into a plus part, filled up to split, and a level part that takes the
// rest. With a split of 255, 200 gives 200 and 0, while 300 gives 255 and 45.
void SplitValue(uint16_t value, int split, uint16_t* outPlus, uint16_t* outLevel) {
  if (value <= split) {
    *outPlus = value;
    *outLevel = 0;
  } else {
    *outPlus = uint16_t(split);
    *outLevel = uint16_t(value - split);
  }
}

// Joins what SplitValue divides, clamped to a word: 255 and 45 give 300, and 65000 and 1000 give
// 65535. The two parts come back unchanged when the level is 0 or the plus part equals the split.
uint16_t SumWord(int a, int b) {
  const int v = a + b;
  return uint16_t(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v);
}

// Appends little-endian numbers to a byte vector.
struct ByteOut {
  std::vector<uint8_t> bytes;
  // Keeps the low eight bits, which the wider writers rely on: U16 of 0x1234 appends 0x34 and then
  // 0x12.
  void U8(uint32_t v) { bytes.push_back(uint8_t(v)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void Raw(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
  }
  // Writes 22 bytes in the field order that ReadCreature expects, with the low half of the
  // experience first.
  void Creature(const CreatureRecord& c) {
    U32(c.creatureDefId);
    U32(c.hp);
    U32(c.mp);
    U16(c.level);
    U32(uint32_t(uint64_t(c.experience)));
    U32(uint32_t(uint64_t(c.experience) >> 32));
  }
};

// One little-endian value at the width of its type.
void ReadValue(CMemReader& r, uint8_t* v) { r.ReadU8(v); }
void ReadValue(CMemReader& r, uint16_t* v) { r.ReadU16(v); }
void ReadValue(CMemReader& r, int32_t* v) { r.ReadU32(v); }

// The creature record is packed: its fields are read into locals first.
void ReadCreature(CMemReader& r, CreatureRecord* out) {
  uint32_t id = 0, hp = 0, mp = 0, lo = 0, hi = 0;
  uint16_t level = 0;
  r.ReadU32(&id);
  r.ReadU32(&hp);
  r.ReadU32(&mp);
  r.ReadU16(&level);
  r.ReadU32(&lo);
  r.ReadU32(&hi);
  out->creatureDefId = id;
  out->hp = hp;
  out->mp = mp;
  out->level = level;
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // With lo 5 and hi 1 the result is 4294967301.
  out->experience = int64_t(uint64_t(lo) | uint64_t(hi) << 32);
}

// The CCoder counterpart of ReadCreature. Locals are needed here too, as the packed fields may not
// be aligned for the pointers that the getters take. The field order must stay that of
// PutCreature.
void GetCreature(CCoder& c, CreatureRecord* out) {
  uint32_t id = 0, hp = 0, mp = 0;
  uint16_t level = 0;
  uint64_t experience = 0;
  c.GetU32(&id);
  c.GetU32(&hp);
  c.GetU32(&mp);
  c.GetU16(&level);
  c.GetU64(&experience);
  out->creatureDefId = id;
  out->hp = hp;
  out->mp = mp;
  out->level = level;
  out->experience = int64_t(experience);
}

void PutCreature(CCoder& c, const CreatureRecord& r) {
  c.PutU32(r.creatureDefId);
  c.PutU32(r.hp);
  c.PutU32(r.mp);
  c.PutU16(r.level);
  // The coder takes the 64-bit value as two halves, low half first.
  c.PutU64(uint32_t(uint64_t(r.experience)), uint32_t(uint64_t(r.experience) >> 32));
}

}  // namespace

// --- Record-view rectangles.

int BCInvBag::MarkRecord(int cell, int anchor, int defId) {
  // Marks the rectangle that starts at anchor for the item recorded in cell. The result is 0 only
  // when the rectangle leaves the grid, and then nothing has been marked. Overlaps are not
  // refused: a later call overwrites the marks of an earlier one.
  BCVoObjectDef* def = FindItemDef(defId);
  if (def == nullptr) return 1;  // an unknown definition is kept but marks nothing
  const int w = def->GetCellWidth(), h = def->GetCellHeight();
  if (w < 1 || h < 1) return 1;
  if (!IsAreaInGrid(anchor, w, h)) return 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With 8 columns, an item 2 wide and 3 high at anchor 10 marks cells 10, 11, 18, 19, 26 and
      // 27.
      OccupancyCell& o = m_pOccupancy[anchor + x + y * m_iColumns];
      o.occupied = 1;
      // The record view knows items by definition id and has no object to point to.
      o.item = BCObjHandle{};
      // This holds the index of the record cell, not the anchor argument, so any marked cell leads
      // back to its item's entry.
      o.anchor = cell;
    }
  return 1;
}

int BCInvBag::RebuildRecordOccupancy() {
  const int n = GetCellCount();
  // The whole grid is cleared before anything is marked. Clearing cell by cell in the marking loop
  // would wipe parts of rectangles marked earlier, which reach into later cells.
  for (int i = 0; i < n; ++i) m_pOccupancy[i] = OccupancyCell{};
  int bad = 0;
  for (int i = 0; i < n; ++i) {
    const ItemCell& c = m_pItemCells[i];
    // An item whose rectangle doesn't fit is counted but keeps its definition id and anchor.
    if (c.defId != 0 && !MarkRecord(i, c.anchor, c.defId)) ++bad;
  }
  return bad;
}

// --- Bag messages.

int BCInvBag::ReadMessage(CCoder& coder) { return ReadMessageForm(coder, 0); }
int BCInvBag::ReadMessageShort(CCoder& coder) { return ReadMessageForm(coder, 1); }
int BCInvBag::WriteMessage(CCoder& coder) { return WriteMessageForm(coder, 0); }
// Writes the short form, the one that ReadMessageShort takes.
int BCInvBag::WriteMessageBits(CCoder& coder) { return WriteMessageForm(coder, 1); }

// Reads section by section, most of them a bit set followed by one value for each set bit. No
// lengths or tags mark the sections, so order and widths must match WriteMessageForm exactly. The
// bag changes only after the overflow check.
int BCInvBag::ReadMessageForm(CCoder& coder, int shortForm) {
  const char* op = shortForm ? "ReadMessageShort" : "ReadMessage";
  if (!HasArrays()) return 0;
  const int n = shortForm ? BAG_SHORT_CELLS : BAG_LONG_CELLS;
  const int nb = shortForm ? BAG_SHORT_BITS_BYTES : BAG_LONG_BITS_BYTES;
  // The form fixes the number of cells, and the loops below index the bag's arrays up to it, so a
  // bag of another size is refused before a byte is read.
  if (GetCellCount() != n) {
    WriteErrorLog("BCInvBag::%s Bag Size[%d]", op, GetCellCount());
    return 0;
  }
  auto st = NewStage();
  uint8_t bits[BAG_MAX_BITS_BYTES];
  coder.GetBytes(bits, nb);
  for (int i = 0; i < n; ++i) {
    // Presence bits are shifted by one, so cell 0 is bit 1. The later bit sets of the message
    // start at bit 0.
    if (!BagBitTest(bits, i + 1)) continue;
    st->present[i] = 1;
    coder.GetU16(&st->defId[i]);
    coder.GetU16(&st->anchor[i]);
  }
  coder.GetBytes(bits, nb);
  for (int i = 0; i < n; ++i)
    if (BagBitTest(bits, i)) coder.GetI32(&st->count[i]);
  coder.GetBytes(bits, nb);
  for (int i = 0; i < n; ++i)
    if (BagBitTest(bits, i)) GetCreature(coder, &st->creature[i]);
  coder.GetBytes(bits, nb);
  for (int i = 0; i < n; ++i)
    if (BagBitTest(bits, i)) coder.GetU16(&st->attack[i]);
  coder.GetBytes(bits, nb);
  for (int i = 0; i < n; ++i) {
    if (!BagBitTest(bits, i)) continue;
    if (shortForm) {
      uint8_t v = 0;
      coder.GetU8(&v);
      st->defence[i] = v;
    } else {
      coder.GetU16(&st->defence[i]);
    }
  }
  coder.GetBytes(bits, nb);
  for (int i = 0; i < n; ++i)
    if (BagBitTest(bits, i)) coder.GetU8(&st->levelReduction[i]);
  coder.GetBytes(bits, nb);
  for (int i = 0; i < n; ++i)
    if (BagBitTest(bits, i)) coder.GetU8(&st->grade[i]);
  // Options and wear have no bit set and come for each cell, empty or not.
  for (int i = 0; i < n; ++i) coder.GetBytes(st->options[i], ITEM_OPTION_COUNT);
  for (int i = 0; i < n; ++i) coder.GetU16(&st->wear[i]);
  // One check after the last read covers all sections. Up to here only the stage was written, so
  // returning leaves the bag as it was.
  if (coder.m_bOverflow) {
    WriteErrorLog("BCInvBag::%s Message Too Short", op);
    return 0;
  }

  // The message has no hand item, so the hand is emptied along with the old view.
  m_hHandItem = BCObjHandle{};
  m_wHandValue = 0;
  for (int i = 0; i < n; ++i) m_pOccupancy[i] = OccupancyCell{};
  int refused = 0, firstRefused = -1;
  for (int i = 0; i < n; ++i) {
    ItemCell& c = m_pItemCells[i];
    // Cleared before the tests below, so that absent and refused cells both end up empty.
    c.defId = 0;
    c.anchor = 0;
    if (!st->present[i]) continue;
    // The anchor needs its own range test, because MarkRecord accepts an unknown definition
    // without looking at the anchor.
    if (st->anchor[i] >= n || !MarkRecord(i, st->anchor[i], st->defId[i])) {
      if (refused++ == 0) firstRefused = i;
      continue;
    }
    c.defId = st->defId[i];
    c.anchor = st->anchor[i];
  }
  // The values are replaced for every cell, even empty or refused ones. A cell that no bit set
  // named gets zeros and a count of -1, so nothing of its former item stays behind in these
  // arrays.
  for (int i = 0; i < n; ++i) {
    m_piCount[i] = st->count[i];
    m_pCreatures[i] = st->creature[i];
    if (shortForm) {
      m_pwAttackPlus[i] = st->attack[i];
      m_pbyDefencePlus[i] = uint8_t(st->defence[i]);
    } else {
      SplitValue(st->attack[i], BAG_ATTACK_SPLIT, &m_pwAttackPlus[i], &m_pwAttackLevel[i]);
      // SplitValue writes a word, but the defence plus array holds bytes, so the result passes
      // through a local.
      uint16_t plus = 0;
      SplitValue(st->defence[i], BAG_DEFENCE_SPLIT, &plus, &m_pwDefenceLevel[i]);
      m_pbyDefencePlus[i] = uint8_t(plus);
    }
    m_pbyLevelReduction[i] = st->levelReduction[i];
    m_pbyGrade[i] = st->grade[i];
    std::memcpy(OptionsAt(i), st->options[i], ITEM_OPTION_COUNT);
    m_pwWear[i] = st->wear[i];
  }
  // Refused cells are logged with the first index and the total, and the message still counts as
  // read.
  if (refused) WriteErrorLog("BCInvBag::%s Bad Cell[%d] Count[%d]", op, firstRefused, refused);
  return 1;
}

// Sends the record view, not the item objects. A missing array or a wrong size returns 0 before
// anything is put into the coder.
int BCInvBag::WriteMessageForm(CCoder& coder, int shortForm) {
  if (!HasArrays()) return 0;
  const int n = shortForm ? BAG_SHORT_CELLS : BAG_LONG_CELLS;
  const int nb = shortForm ? BAG_SHORT_BITS_BYTES : BAG_LONG_BITS_BYTES;
  if (GetCellCount() != n) return 0;
  uint8_t bits[BAG_MAX_BITS_BYTES];
  // Sends one bit per cell that passes the test. The buffer is shared by the sections and must be
  // cleared each time. The value loop after each call has to repeat the same test, or the reader
  // would pair values with the wrong cells.
  auto bitset = [&](auto&& test) {
    std::memset(bits, 0, sizeof bits);
    for (int i = 0; i < n; ++i)
      if (test(i)) BagBitSet(bits, i);
    coder.PutBytes(bits, nb);
  };
  // Built by hand because its bits are shifted by one, unlike those that bitset makes.
  std::memset(bits, 0, sizeof bits);
  for (int i = 0; i < n; ++i)
    if (m_pItemCells[i].defId != 0) BagBitSet(bits, i + 1);
  coder.PutBytes(bits, nb);
  for (int i = 0; i < n; ++i)
    if (m_pItemCells[i].defId != 0) {
      coder.PutU16(m_pItemCells[i].defId);
      coder.PutU16(m_pItemCells[i].anchor);
    }
  // A count of 0 is sent, since only -1 means that there is none.
  bitset([&](int i) { return m_piCount[i] != -1; });
  for (int i = 0; i < n; ++i)
    if (m_piCount[i] != -1) coder.PutI32(m_piCount[i]);
  // An emptied cell may still hold an old creature record, so the item must be present as well.
  auto hasCreature = [&](int i) { return m_pItemCells[i].defId != 0 && m_pCreatures[i].creatureDefId != 0; };
  bitset(hasCreature);
  for (int i = 0; i < n; ++i)
    if (hasCreature(i)) PutCreature(coder, m_pCreatures[i]);
  // The bit depends on the plus part alone. In the long form the level travels inside the sum, so
  // a plus of 255 with a level of 45 goes out as 300.
  bitset([&](int i) { return m_pwAttackPlus[i] != 0; });
  for (int i = 0; i < n; ++i)
    if (m_pwAttackPlus[i] != 0)
      coder.PutU16(shortForm ? m_pwAttackPlus[i] : SumWord(m_pwAttackPlus[i], m_pwAttackLevel[i]));
  bitset([&](int i) { return m_pbyDefencePlus[i] != 0; });
  for (int i = 0; i < n; ++i) {
    if (m_pbyDefencePlus[i] == 0) continue;
    if (shortForm)
      coder.PutU8(m_pbyDefencePlus[i]);
    else
      coder.PutU16(SumWord(m_pbyDefencePlus[i], m_pwDefenceLevel[i]));
  }
  bitset([&](int i) { return m_pbyLevelReduction[i] != 0; });
  for (int i = 0; i < n; ++i)
    if (m_pbyLevelReduction[i] != 0) coder.PutU8(m_pbyLevelReduction[i]);
  bitset([&](int i) { return m_pbyGrade[i] != 0; });
  for (int i = 0; i < n; ++i)
    if (m_pbyGrade[i] != 0) coder.PutU8(m_pbyGrade[i]);
  for (int i = 0; i < n; ++i) coder.PutBytes(OptionsAt(i), ITEM_OPTION_COUNT);
  for (int i = 0; i < n; ++i) coder.PutU16(m_pwWear[i]);
  // On overflow the sections that fitted are already in the coder, so the caller must not send it
  // as a complete message.
  return coder.m_bOverflow ? 0 : 1;
}

// --- The unit update's lists.

int BCInvBag::LoadFromRecords(const uint8_t* data, int length) {
  // The result is the number of bytes used, or 0 when nothing could be read. Each entry is a cell
  // byte, a flags word and the fields that the flags name, in the fixed order below.
  if (!HasArrays() || data == nullptr || length < 1) return 0;
  CMemReader r;
  r.Init(data, length);
  uint8_t entries = 0;
  r.ReadU8(&entries);
  // An empty list changes nothing, and 1 is the size of the count byte.
  if (entries == 0) return 1;
  const int n = GetCellCount();
  int skipped = 0, cut = 0;
  // Entries are applied as they are read, not staged for the whole list, so when the data ends
  // early the entries before the cut stay in force.
  for (int e = 0; e < entries; ++e) {
    uint8_t cellPlusOne = 0;
    uint16_t flags = 0;
    r.ReadU8(&cellPlusOne);
    r.ReadU16(&flags);
    if (r.m_bError) {
      cut = 1;
      break;
    }
    // The first byte is the cell plus one: 1 is cell 0, and 0 stands for the hand. No flags for
    // the hand means that it is empty.
    if (cellPlusOne == 0) {
      if (flags == 0) {
        m_wHandDefId = 0;
        m_wHandValue = 0;
        m_byHandFlag = 0;
        continue;
      }
      uint16_t defId = 0;
      uint8_t low = 0, high = 0, flag = 0;
      CreatureRecord creature{};
      r.ReadU16(&defId);
      r.ReadU8(&low);
      r.ReadU8(&high);
      r.ReadU8(&flag);
      if (flags & BAG_REC_CREATURE) ReadCreature(r, &creature);
      // The hand fields are set only after its whole entry was read, so a cut cannot leave a mix
      // of old and new.
      if (r.m_bError) {
        cut = 1;
        break;
      }
      m_wHandDefId = defId;
      m_wHandValue = uint16_t(low | high << 8);
      m_byHandFlag = flag;
      m_handCreature = creature;
      continue;
    }
    const int cell = cellPlusOne - 1;
    // An entry without flags empties the cell and has no further bytes, so a cell outside the grid
    // needs no skipping of data here.
    if (flags == 0) {
      if (cell < n) {
        m_pItemCells[cell].defId = 0;
        m_pItemCells[cell].anchor = 0;
      } else {
        ++skipped;
      }
      continue;
    }
    // Fields whose flag is missing keep these zeros and overwrite the old values with them. The
    // count is the exception.
    uint16_t defId = 0, anchor = 0, attackPlus = 0, attackLevel = 0, defencePlus = 0, defenceLevel = 0, wear = 0;
    int32_t count = 0, timeValue = 0, expiryTime = 0;
    uint8_t levelReduction = 0, grade = 0, expiryKind = 0, byte = 0;
    uint8_t options[ITEM_OPTION_COUNT] = {};
    CreatureRecord creature{};
    r.ReadU16(&defId);
    r.ReadU16(&anchor);
    if (flags & BAG_REC_COUNT) r.ReadU32(&count);
    if (flags & BAG_REC_CREATURE) ReadCreature(r, &creature);
    // The byte flag wins if both are set. A byte holds the plus part alone and leaves the level 0,
    // while a word is split into both.
    if (flags & BAG_REC_ATTACK_BYTE) {
      r.ReadU8(&byte);
      attackPlus = byte;
    } else if (flags & BAG_REC_ATTACK_WORD) {
      uint16_t v = 0;
      r.ReadU16(&v);
      SplitValue(v, BAG_ATTACK_SPLIT, &attackPlus, &attackLevel);
    }
    if (flags & BAG_REC_DEFENCE_BYTE) {
      r.ReadU8(&byte);
      defencePlus = byte;
    } else if (flags & BAG_REC_DEFENCE_WORD) {
      uint16_t v = 0;
      r.ReadU16(&v);
      SplitValue(v, BAG_DEFENCE_SPLIT, &defencePlus, &defenceLevel);
    }
    if (flags & BAG_REC_LEVEL_RED) r.ReadU8(&levelReduction);
    if (flags & BAG_REC_OPTIONS) r.ReadBytes(options, ITEM_OPTION_COUNT);
    if (flags & BAG_REC_WEAR) r.ReadU16(&wear);
    if (flags & BAG_REC_TIME) r.ReadU32(&timeValue);
    if (flags & BAG_REC_GRADE) r.ReadU8(&grade);
    if (flags & BAG_REC_EXPIRY) {
      r.ReadU8(&expiryKind);
      r.ReadU32(&expiryTime);
    }
    if (r.m_bError) {
      cut = 1;
      break;
    }
    // Tested after the entry's fields were read, so that a skipped entry still leaves the reader
    // at the start of the next one.
    if (cell >= n || anchor >= n) {
      ++skipped;
      continue;
    }
    m_pItemCells[cell].defId = defId;
    m_pItemCells[cell].anchor = anchor;
    // Without its flag the count already in the cell stays.
    if (flags & BAG_REC_COUNT) m_piCount[cell] = count;
    m_pCreatures[cell] = creature;
    m_pwAttackPlus[cell] = attackPlus;
    m_pwAttackLevel[cell] = attackLevel;
    m_pbyDefencePlus[cell] = uint8_t(defencePlus);
    m_pwDefenceLevel[cell] = defenceLevel;
    m_pbyLevelReduction[cell] = levelReduction;
    std::memcpy(OptionsAt(cell), options, ITEM_OPTION_COUNT);
    m_pwWear[cell] = wear;
    m_piTimeValue[cell] = timeValue;
    m_pbyGrade[cell] = grade;
    m_pbyExpiryKind[cell] = expiryKind;
    m_piExpiryTime[cell] = expiryTime;
  }
  // The areas are rebuilt once after the loop, because an entry may move or empty an item whose
  // old rectangle is still marked. This also runs after a cut, for the entries that were applied.
  const int badRects = RebuildRecordOccupancy();
  if (skipped || cut || badRects)
    WriteErrorLog("BCInvBag::LoadFromRecords Bad Entries[%d] Cut[%d] Bad Rects[%d]", skipped, cut, badRects);
  // After a cut no later position can be relied on, so the whole length is reported as used.
  return cut ? length : r.m_iPosition;
}

int BCInvBag::LoadTimes(const uint8_t* data, int length) {
  // Reads a count byte and then five bytes per entry, the layout that WriteTimeList produces.
  if (!HasArrays() || data == nullptr || length < 1) return 0;
  CMemReader r;
  r.Init(data, length);
  uint8_t entries = 0;
  r.ReadU8(&entries);
  const int n = GetCellCount();
  // The list replaces the old times, so a cell it doesn't name ends at 0 and an empty list clears
  // them all.
  for (int i = 0; i < n; ++i) m_piTimeValue[i] = 0;
  int skipped = 0, cut = 0;
  for (int e = 0; e < entries; ++e) {
    uint8_t cell = 0;
    int32_t value = 0;
    // This byte is the cell itself, without the plus one that LoadFromRecords uses.
    r.ReadU8(&cell);
    r.ReadU32(&value);
    if (r.m_bError) {
      cut = 1;
      break;
    }
    if (cell >= n) {
      ++skipped;
      continue;
    }
    m_piTimeValue[cell] = value;
  }
  if (skipped || cut) WriteErrorLog("BCInvBag::LoadTimes Bad Entries[%d] Cut[%d]", skipped, cut);
  return cut ? length : r.m_iPosition;
}

// --- Persistent-data records.

int BCInvBag::WritePD(BSMyPD* pd, int /*value*/, int flag) {
  // Writes the long form, with flag choosing the header mark. The changed mark is cleared only
  // when the write reports success, so a refused save stays pending.
  const int ok = WriteRecordForm(pd, 0, flag ? BAG_PD_FLAG_A_WAREHOUSE : BAG_PD_FLAG_A_BAG, 0);
  if (ok) m_bChanged = 0;
  return ok;
}

// Writes the short form and leaves m_bChanged as it is.
int BCInvBag::WriteChanged(BSMyPD* pd) { return WriteRecordForm(pd, 1, 0, BAG_PD_FLAG_B_SHORT); }

// Builds the record from the item objects, not from the record arrays. The order is header, hand,
// cells, counts, creatures if any, attack, defence, level reduction, options, wear, times, grade
// and expiry. ReadRecordForm relies on that order and on the same widths.
int BCInvBag::WriteRecordForm(BSMyPD* pd, int shortForm, uint32_t headerFlagsA, uint32_t headerFlagsB) {
  if (!HasArrays() || pd == nullptr) return 0;
  const int n = shortForm ? BAG_SHORT_CELLS : BAG_LONG_CELLS;
  const int nb = shortForm ? BAG_SHORT_BITS_BYTES : BAG_LONG_BITS_BYTES;
  if (GetCellCount() != n) return 0;
  BCVoObject* objects[BAG_LONG_CELLS];
  // The handles are resolved once, so each section works from the same set of objects.
  for (int i = 0; i < n; ++i) objects[i] = m_pItemCells[i].item.Get();
  BCVoObject* hand = m_hHandItem.Get();
  CreatureRecord handCreature{};
  GetItemCreature(hand, &handCreature);
  CreatureRecord creatures[BAG_LONG_CELLS];
  // Has to be known before the header is written, because a mark there tells the reader whether a
  // creature section follows.
  bool anyCreature = handCreature.creatureDefId != 0;
  for (int i = 0; i < n; ++i) {
    GetItemCreature(objects[i], &creatures[i]);
    if (objects[i] && creatures[i].creatureDefId != 0) anyCreature = true;
  }

  uint8_t header[BAG_MAX_BITS_BYTES] = {};
  // Bit 0 is the hand and bit i + 1 is cell i. The creature bit set further down uses the same
  // numbering.
  if (hand) BagBitSet(header, 0);
  for (int i = 0; i < n; ++i)
    if (objects[i]) BagBitSet(header, i + 1);
  if (anyCreature) header[nb - 1] |= BAG_PD_CREATURE_MARK;

  ByteOut out;
  if (hand) {
    BCVoObjectDef* def = FindItemDef(hand->m_iDefId);
    const int special = def ? def->GetItemAttrA() : 0;
    const bool improved = GetItemAttackPlus(hand) != 0 || GetItemDefencePlus(hand) != 0 ||
                          GetItemLevelReduction(hand) != 0 || GetItemGradeValue(hand) != 0;
    uint8_t flags = 0;
    // An attribute value of 2 or 3, or a creature, sets this flag even when the four improvement
    // values are 0.
    if (improved || special == 2 || special == 3 || handCreature.creatureDefId != 0) flags |= BAG_PD_HAND_IMPROVED;
    if (GetItemExpiryKind(hand) != 0) flags |= BAG_PD_HAND_EXPIRY;
    out.U16(uint32_t(hand->m_iDefId));
    // ReadRecordForm takes this byte and the next as the low and high half of m_wHandValue, so
    // their order matters.
    out.U8(uint32_t(GetItemLevelReduction(hand)));
    out.U8(uint32_t(GetItemGradeValue(hand)));
    out.U8(flags);
  }
  for (int i = 0; i < n; ++i)
    if (objects[i]) {
      out.U16(uint32_t(objects[i]->m_iDefId));
      // The index of the cell holding the object is written as its anchor.
      out.U16(uint32_t(i));
    }
  // A list section: its count byte, then one entry per selected object.
  auto list = [&](auto&& selects, auto&& writeValue) {
    // The count is known only after the loop, so a placeholder is written and patched. Its offset
    // is kept, not a pointer, because the vector may move its bytes as it grows.
    const size_t countAt = out.bytes.size();
    out.U8(0);
    int count = 0;
    for (int i = 0; i < n; ++i) {
      if (!objects[i] || !selects(objects[i])) continue;
      out.U8(uint32_t(i));
      writeValue(objects[i], i);
      ++count;
    }
    out.bytes[countAt] = uint8_t(count);
  };
  // Gives the count and says whether it is worth listing: a stack is listed whatever its count,
  // another item only if it has a count of its own.
  auto countOf = [](BCVoObject* o, int32_t* outValue) {
    if (IsItemStackable(o)) {
      *outValue = GetItemCount(o);
      return true;
    }
    const int own = GetItemOwnCount(o);
    *outValue = own;
    return own != ITEM_NO_OWN_COUNT;
  };
  list(
      [&](BCVoObject* o) {
        int32_t v;
        return countOf(o, &v);
      },
      [&](BCVoObject* o, int) {
        int32_t v = 0;
        countOf(o, &v);
        if (shortForm)
          out.U16(uint32_t(v));
        else
          out.U32(uint32_t(v));
      });
  if (anyCreature) {
    uint8_t bits[BAG_MAX_BITS_BYTES] = {};
    // The hand's creature comes first, matching its place at bit 0.
    if (handCreature.creatureDefId != 0) BagBitSet(bits, 0);
    for (int i = 0; i < n; ++i)
      if (objects[i] && creatures[i].creatureDefId != 0) BagBitSet(bits, i + 1);
    out.Raw(bits, size_t(nb));
    if (handCreature.creatureDefId != 0) out.Creature(handCreature);
    for (int i = 0; i < n; ++i)
      if (objects[i] && creatures[i].creatureDefId != 0) out.Creature(creatures[i]);
  }
  // The two attack lists split the objects between them: a plus of 255 goes here as a byte, 256
  // goes into the next list as a word. Items with a plus of 0 are listed here too.
  list([](BCVoObject* o) { return GetItemAttackPlus(o) <= 255; },
       [&](BCVoObject* o, int) { out.U8(uint32_t(GetItemAttackPlus(o))); });
  list([](BCVoObject* o) { return GetItemAttackPlus(o) > 255; },
       [&](BCVoObject* o, int) { out.U16(SumWord(GetItemAttackPlus(o), GetItemAttackLevel(o))); });
  if (shortForm) {
    // The short form has one defence list and leaves out zeros. The long form has two, which
    // together take each object once. The reader must expect the same number of lists.
    list([](BCVoObject* o) { return GetItemDefencePlus(o) != 0; },
         [&](BCVoObject* o, int) { out.U8(uint32_t(GetItemDefencePlus(o))); });
  } else {
    list([](BCVoObject* o) { return GetItemDefencePlus(o) < BAG_DEFENCE_SPLIT; },
         [&](BCVoObject* o, int) { out.U8(uint32_t(GetItemDefencePlus(o))); });
    list([](BCVoObject* o) { return GetItemDefencePlus(o) >= BAG_DEFENCE_SPLIT; },
         [&](BCVoObject* o, int) { out.U16(SumWord(GetItemDefencePlus(o), GetItemDefenceLevel(o))); });
  }
  list([](BCVoObject* o) { return GetItemLevelReduction(o) != 0; },
       [&](BCVoObject* o, int) { out.U8(uint32_t(GetItemLevelReduction(o))); });
  list([](BCVoObject* o) { return o->HasOptions() != 0; },
       [&](BCVoObject* o, int) {
         uint8_t options[ITEM_OPTION_COUNT];
         GetItemOptions(o, options);
         out.Raw(options, ITEM_OPTION_COUNT);
       });
  list(
      [](BCVoObject* o) {
        // Items without durability are left out, and the reader gives them a wear of 0.
        BCVoObjectDef* def = FindItemDef(o->m_iDefId);
        return def && def->GetMaxDurability() > 0;
      },
      [&](BCVoObject* o, int) { out.U16(uint32_t(GetItemWear(o))); });
  list([](BCVoObject* o) { return IsSpecialRecordItem(o); },
       [&](BCVoObject* o, int) { out.U32(uint32_t(GetItemTimeValue(o))); });
  list([](BCVoObject* o) { return GetItemGradeValue(o) != 0; },
       [&](BCVoObject* o, int) { out.U8(uint32_t(GetItemGradeValue(o))); });
  // Items of this group are listed even with kind 0, so their expiry time is still carried.
  list([](BCVoObject* o) { return GetItemExpiryKind(o) != 0 || IsItemGroup49652(o->m_iDefId); },
       [&](BCVoObject* o, int) {
         out.U8(uint32_t(GetItemExpiryKind(o)));
         out.U32(uint32_t(GetItemExpiryTime(o)));
       });

  // Header and body go in by two calls, so their sizes are tested together first. Otherwise the
  // header could fit and the body fail.
  const int total = nb + int(out.bytes.size());
  if (int(pd->m_wLength) + total > MY_PD_MAX_SIZE) {
    // Refused whole (and printed), so no header is left without its record.
    std::vector<uint8_t> all(header, header + nb);
    all.insert(all.end(), out.bytes.begin(), out.bytes.end());
    return pd->SetData(headerFlagsA, headerFlagsB, all.data(), total, 0);
  }
  // The flags go with the first call, and the second passes 0 for both.
  pd->SetData(headerFlagsA, headerFlagsB, header, nb, 0);
  pd->SetData(0, 0, out.bytes.data(), int(out.bytes.size()), 0);
  return 1;
}

int BCInvBag::WriteSpecialItemsA(BSMyPD* pd) { return WriteTimeList(pd, BAG_PD_FLAG_B_TIMES_A); }
int BCInvBag::WriteSpecialItemsB(BSMyPD* pd) { return WriteTimeList(pd, BAG_PD_FLAG_B_TIMES_B); }

int BCInvBag::WriteTimeList(BSMyPD* pd, uint32_t flagsB) {
  if (!HasArrays() || pd == nullptr) return 0;
  ByteOut out;
  int count = 0;
  // Stops at 255 entries, the most that the count byte can state.
  for (int i = 0, n = GetCellCount(); i < n && count < 255; ++i) {
    BCVoObject* o = m_pItemCells[i].item.Get();
    if (o == nullptr || !IsSpecialRecordItem(o)) continue;
    out.U8(uint32_t(i));
    out.U32(uint32_t(GetItemTimeValue(o)));
    ++count;
  }
  const uint8_t countByte = uint8_t(count);
  // Count and entries are also two calls, so if they don't fit together they are offered as one
  // block, to be refused whole.
  if (int(pd->m_wLength) + 1 + int(out.bytes.size()) > MY_PD_MAX_SIZE) {
    out.bytes.insert(out.bytes.begin(), countByte);
    return pd->SetData(0, flagsB, out.bytes.data(), int(out.bytes.size()), 0);
  }
  pd->SetData(0, flagsB, &countByte, 1, 0);
  pd->SetData(0, 0, out.bytes.data(), int(out.bytes.size()), 0);
  return 1;
}

int BCInvBag::ReadRecord(const uint8_t* data, int length) { return ReadRecordForm(data, length, 0); }
// Reads the short form, the layout that WriteChanged produces.
int BCInvBag::ReadPacked(const uint8_t* data, int length) { return ReadRecordForm(data, length, 1); }

// Takes the sections in the order of WriteRecordForm and puts everything into the stage first.
// Returns the bytes used, or 0 with the bag unchanged.
int BCInvBag::ReadRecordForm(const uint8_t* data, int length, int shortForm) {
  const char* op = shortForm ? "ReadPacked" : "ReadRecord";
  if (!HasArrays() || data == nullptr || length < 1) return 0;
  const int n = shortForm ? BAG_SHORT_CELLS : BAG_LONG_CELLS;
  const int nb = shortForm ? BAG_SHORT_BITS_BYTES : BAG_LONG_BITS_BYTES;
  if (GetCellCount() != n) {
    WriteErrorLog("BCInvBag::%s Bag Size[%d]", op, GetCellCount());
    return 0;
  }
  CMemReader r;
  r.Init(data, length);
  auto st = NewStage();
  uint8_t header[BAG_MAX_BITS_BYTES] = {};
  r.ReadBytes(header, nb);
  if (BagBitTest(header, 0)) {
    st->hasHand = 1;
    r.ReadU16(&st->handDefId);
    r.ReadU8(&st->handLow);
    r.ReadU8(&st->handHigh);
    r.ReadU8(&st->handFlag);
  }
  for (int i = 0; i < n; ++i) {
    if (!BagBitTest(header, i + 1)) continue;
    st->present[i] = 1;
    r.ReadU16(&st->defId[i]);
    r.ReadU16(&st->anchor[i]);
  }
  int skipped = 0;
  // A list section: the count byte, then entries of the cell and a value
  // read by readValue; an entry naming no cell is read and skipped.
  auto list = [&](auto&& readValue) {
    uint8_t count = 0;
    r.ReadU8(&count);
    // The error test ends the loop early when the bytes run out, so a large count doesn't keep
    // reading past the end.
    for (int e = 0; e < count && !r.m_bError; ++e) {
      uint8_t cell = 0;
      r.ReadU8(&cell);
      const int at = cell < n ? cell : -1;
      if (at < 0) ++skipped;
      readValue(at);
    }
  };
  // Cells missing from this list keep the -1 from NewStage.
  list([&](int at) {
    int32_t v = 0;
    if (shortForm) {
      uint16_t w = 0;
      r.ReadU16(&w);
      v = w;
    } else {
      r.ReadU32(&v);
    }
    if (at >= 0) st->count[at] = v;
  });
  // Without the mark no creature bytes were written, and reading a bit set here would shift every
  // later section.
  if (header[nb - 1] & BAG_PD_CREATURE_MARK) {
    uint8_t bits[BAG_MAX_BITS_BYTES] = {};
    r.ReadBytes(bits, nb);
    if (BagBitTest(bits, 0)) {
      st->hasHandCreature = 1;
      ReadCreature(r, &st->handCreature);
    }
    for (int i = 0; i < n; ++i)
      if (BagBitTest(bits, i + 1)) ReadCreature(r, &st->creature[i]);
  }
  // An entry's value read at the width of the array it goes into.
  auto into = [&](auto* dst) {
    return [&r, dst](int at) {
      std::remove_pointer_t<decltype(dst)> v = 0;
      ReadValue(r, &v);
      if (at >= 0) dst[at] = v;
    };
  };
  // A plus value: a byte, or a word in its wide list; the width is kept for
  // the split below.
  auto plusInto = [&](uint16_t* dst, uint8_t* wideDst, int wide) {
    return [&r, dst, wideDst, wide](int at) {
      uint16_t v = 0;
      if (wide) {
        r.ReadU16(&v);
      } else {
        uint8_t b = 0;
        r.ReadU8(&b);
        v = b;
      }
      if (at >= 0) {
        dst[at] = v;
        wideDst[at] = uint8_t(wide);
      }
    };
  };
  // The byte list comes before the word list. If a cell is in both, the word and its wide mark
  // win.
  list(plusInto(st->attack, st->attackWide, 0));
  list(plusInto(st->attack, st->attackWide, 1));
  list(plusInto(st->defence, st->defenceWide, 0));
  if (!shortForm) list(plusInto(st->defence, st->defenceWide, 1));
  list(into(st->levelReduction));
  list([&](int at) {
    uint8_t v[ITEM_OPTION_COUNT] = {};
    r.ReadBytes(v, ITEM_OPTION_COUNT);
    if (at >= 0) std::memcpy(st->options[at], v, ITEM_OPTION_COUNT);
  });
  list(into(st->wear));
  list(into(st->timeValue));
  list(into(st->grade));
  list([&](int at) {
    uint8_t kind = 0;
    int32_t time = 0;
    r.ReadU8(&kind);
    r.ReadU32(&time);
    if (at >= 0) {
      st->expiryKind[at] = kind;
      st->expiryTime[at] = time;
    }
  });
  // The last point at which a failure leaves the bag untouched, since applying starts right below.
  if (r.m_bError) {
    WriteErrorLog("BCInvBag::%s Record Too Short[%d]", op, length);
    return 0;
  }

  for (int i = 0; i < n; ++i) m_pOccupancy[i] = OccupancyCell{};
  int refused = 0;
  for (int i = 0; i < n; ++i) {
    ItemCell& c = m_pItemCells[i];
    c.defId = 0;
    c.anchor = 0;
    if (!st->present[i]) continue;
    // As with the messages, the anchor is tested apart from MarkRecord, which lets unknown
    // definitions pass.
    if (st->anchor[i] >= n || !MarkRecord(i, st->anchor[i], st->defId[i])) {
      ++refused;
      continue;
    }
    c.defId = st->defId[i];
    c.anchor = st->anchor[i];
  }
  // A record without a hand clears these fields, so the former hand doesn't survive.
  m_wHandDefId = st->hasHand ? st->handDefId : 0;
  m_wHandValue = st->hasHand ? uint16_t(st->handLow | st->handHigh << 8) : 0;
  m_byHandFlag = st->hasHand ? st->handFlag : 0;
  m_handCreature = st->hasHandCreature ? st->handCreature : CreatureRecord{};
  for (int i = 0; i < n; ++i) {
    m_piCount[i] = st->count[i];
    m_pCreatures[i] = st->creature[i];
    uint16_t plus = 0;
    // Only values from the word list are split. With a split of 255, a word of 300 becomes plus
    // 255 and level 45, while a byte of 200 stays 200 with level 0.
    if (st->attackWide[i]) {
      SplitValue(st->attack[i], BAG_ATTACK_SPLIT, &m_pwAttackPlus[i], &m_pwAttackLevel[i]);
    } else {
      m_pwAttackPlus[i] = st->attack[i];
      m_pwAttackLevel[i] = 0;
    }
    if (st->defenceWide[i]) {
      SplitValue(st->defence[i], BAG_DEFENCE_SPLIT, &plus, &m_pwDefenceLevel[i]);
      m_pbyDefencePlus[i] = uint8_t(plus);
    } else {
      m_pbyDefencePlus[i] = uint8_t(st->defence[i]);
      m_pwDefenceLevel[i] = 0;
    }
    m_pbyLevelReduction[i] = st->levelReduction[i];
    std::memcpy(OptionsAt(i), st->options[i], ITEM_OPTION_COUNT);
    m_pwWear[i] = st->wear[i];
    m_piTimeValue[i] = st->timeValue[i];
    m_pbyGrade[i] = st->grade[i];
    m_pbyExpiryKind[i] = st->expiryKind[i];
    m_piExpiryTime[i] = st->expiryTime[i];
  }
  if (refused || skipped) WriteErrorLog("BCInvBag::%s Bad Cells[%d] Bad Entries[%d]", op, refused, skipped);
  return r.m_iPosition;
}

// --- Copying a bag's record view.

int BCInvBag::CopyTo(BCInvBag* target, int mode) {
  // Copying a bag onto itself is refused, because clearing the target's hand and areas below would
  // destroy the source.
  if (!HasArrays() || target == nullptr || target == this) return 0;
  // A target of another shape is set up anew first. Cell indexes and anchors mean the same place
  // only when the columns agree, and the copies below need arrays of n cells.
  if (!target->HasArrays() || target->m_iColumns != m_iColumns || target->m_iRows != m_iRows)
    target->Init(m_iColumns, m_iRows);
  const int n = GetCellCount();
  target->m_wItemCount = m_wItemCount;
  target->m_pOwner = m_pOwner;
  target->m_hHandItem = BCObjHandle{};
  target->m_wHandValue = 0;
  for (int i = 0; i < n; ++i) target->m_pOccupancy[i] = OccupancyCell{};
  // Mode 1 copies the record arrays as they stand. Any other mode derives the target's record view
  // from this bag's item objects.
  if (mode == 1) {
    for (int i = 0; i < n; ++i) {
      target->m_pItemCells[i].defId = m_pItemCells[i].defId;
      target->m_pItemCells[i].anchor = m_pItemCells[i].anchor;
      // The result is not used: an item that doesn't fit keeps its id and anchor but marks
      // nothing.
      if (m_pItemCells[i].defId != 0) target->MarkRecord(i, m_pItemCells[i].anchor, m_pItemCells[i].defId);
    }
    std::memcpy(target->m_piCount.get(), m_piCount.get(), sizeof(int32_t) * size_t(n));
    std::memcpy(target->m_pwAttackPlus.get(), m_pwAttackPlus.get(), sizeof(uint16_t) * size_t(n));
    std::memcpy(target->m_pwAttackLevel.get(), m_pwAttackLevel.get(), sizeof(uint16_t) * size_t(n));
    std::memcpy(target->m_pbyDefencePlus.get(), m_pbyDefencePlus.get(), size_t(n));
    std::memcpy(target->m_pwDefenceLevel.get(), m_pwDefenceLevel.get(), sizeof(uint16_t) * size_t(n));
    std::memcpy(target->m_pbyLevelReduction.get(), m_pbyLevelReduction.get(), size_t(n));
    std::memcpy(target->m_pbyGrade.get(), m_pbyGrade.get(), size_t(n));
    std::memcpy(target->m_pbyOptions.get(), m_pbyOptions.get(), size_t(n) * ITEM_OPTION_COUNT);
    std::memcpy(target->m_pwWear.get(), m_pwWear.get(), sizeof(uint16_t) * size_t(n));
    std::memcpy(static_cast<void*>(target->m_pCreatures.get()), m_pCreatures.get(), sizeof(CreatureRecord) * size_t(n));
  } else {
    for (int i = 0; i < n; ++i) {
      BCVoObject* o = m_pItemCells[i].item.Get();
      ItemCell& c = target->m_pItemCells[i];
      c.defId = o ? uint16_t(o->m_iDefId) : 0;
      // The anchor comes from the object's own cell index, not from the position i at which it was
      // found.
      c.anchor = o ? uint16_t(GetItemCellIndex(o)) : 0;
      // The copy's fit tests see the objects' areas as taken.
      if (o) target->MarkRecord(i, c.anchor, c.defId);
      // Stays -1 for an empty cell or an item without its own count, the value that
      // WriteMessageForm leaves out.
      int32_t count = -1;
      if (o) {
        if (IsItemStackable(o)) {
          count = GetItemCount(o);
        } else {
          const int own = GetItemOwnCount(o);
          count = own == ITEM_NO_OWN_COUNT ? -1 : own;
        }
      }
      target->m_piCount[i] = count;
      GetItemCreature(o, &target->m_pCreatures[i]);
      target->m_pwAttackPlus[i] = uint16_t(GetItemAttackPlus(o));
      target->m_pwAttackLevel[i] = uint16_t(GetItemAttackLevel(o));
      target->m_pbyDefencePlus[i] = uint8_t(GetItemDefencePlus(o));
      target->m_pwDefenceLevel[i] = uint16_t(GetItemDefenceLevel(o));
      target->m_pbyLevelReduction[i] = uint8_t(GetItemLevelReduction(o));
      target->m_pbyGrade[i] = uint8_t(GetItemGradeValue(o));
      uint8_t* options = target->OptionsAt(i);
      // Cleared first because an empty cell writes nothing here and the time value below fills
      // just the first four bytes.
      std::memset(options, 0, ITEM_OPTION_COUNT);
      if (o) {
        const int category = GetItemCategoryValue(o), kind = GetItemKindValue(o);
        // Dated and timed items use the start of their option bytes for the time value, so their
        // options are not copied.
        if (IsDatedItem(category, kind) || IsTimedItem(category, kind)) {
          const int32_t t = GetItemTimeValue(o);
          std::memcpy(options, &t, sizeof t);
        } else {
          GetItemOptions(o, options);
        }
      }
      target->m_pwWear[i] = uint16_t(GetItemWear(o));
    }
  }
  // The copy starts out as unchanged, whatever the state of the source.
  target->m_bChanged = 0;
  return 1;
}
