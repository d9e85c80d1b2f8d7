/*
 * Builds the byte strings of bag messages, cell records and time lists for tests. A bag message is
 * a run of sections, each a bitset of the cells that have a value followed by those cells'
 * entries, and it ends with two blocks written for every cell. The long and short forms share one
 * writer and differ in cell count, bitset size and the width of the defence value. Record lists
 * instead carry a flag word per entry that decides which fields follow.
 */
#include "support/bag_format_writer.h"

#include "support/le_bytes.h"

namespace {

// Bits count from the top of each byte: k = 10 sets 0x20 in byte 1.
void PutBit(std::string& bits, int k) { bits[size_t(k / 8)] = char(uint8_t(bits[size_t(k / 8)]) | (0x80 >> (k % 8))); }

void PutCreature(std::string& out, uint32_t id, uint32_t hp, uint32_t mp, uint16_t level, int64_t experience) {
  PutLe32(out, id);
  PutLe32(out, hp);
  PutLe32(out, mp);
  PutLe16(out, level);
  PutLe64(out, uint64_t(experience));
}

std::string WriteBagMessage(const std::vector<BagFixtureCell>& list, int cells, int bitsBytes, bool shortForm) {
  std::vector<BagFixtureCell> byCell(static_cast<size_t>(cells));
  // Unlisted cells still need their number, because the sections take the bit position from it.
  for (int i = 0; i < cells; ++i) byCell[size_t(i)].cell = i;
  // Cells out of range are dropped, and of two entries for one cell the later wins.
  for (const BagFixtureCell& c : list)
    if (c.cell >= 0 && c.cell < cells) byCell[size_t(c.cell)] = c;
  std::string out;
  // One section: the bitset of the cells that pass, then their entries.
  auto section = [&](int bitOffset, auto&& has, auto&& put) {
    std::string bits(size_t(bitsBytes), '\0');
    std::string entries;
    for (const BagFixtureCell& c : byCell)
      if (has(c)) {
        // The anchor section shifts its bits by one and the others do not. Cell 143 therefore
        // lands on bit 144, the first of byte 18, which is why 144 cells need 19 bytes; likewise
        // cell 23 lands on bit 24 and needs a fourth byte.
        PutBit(bits, c.cell + bitOffset);
        put(entries, c);
      }
    out += bits;
    out += entries;
  };
  section(
      1, [](const BagFixtureCell& c) { return c.defId != 0; },
      [](std::string& e, const BagFixtureCell& c) {
        PutLe16(e, c.defId);
        PutLe16(e, c.anchor);
      });
  section(
      0, [](const BagFixtureCell& c) { return c.count != -1; },
      [](std::string& e, const BagFixtureCell& c) { PutLe32(e, uint32_t(c.count)); });
  // A creature is written only for a cell that also has an item definition.
  section(
      0, [](const BagFixtureCell& c) { return c.defId != 0 && c.creatureDefId != 0; },
      [](std::string& e, const BagFixtureCell& c) {
        PutCreature(e, c.creatureDefId, c.hp, c.mp, c.level, c.experience);
      });
  section(
      0, [](const BagFixtureCell& c) { return c.attack != 0; },
      [](std::string& e, const BagFixtureCell& c) { PutLe16(e, c.attack); });
  section(
      0, [](const BagFixtureCell& c) { return c.defence != 0; },
      [&](std::string& e, const BagFixtureCell& c) {
        // Only defence narrows to a byte in the short form; attack stays two bytes in both.
        if (shortForm)
          PutLe8(e, c.defence);
        else
          PutLe16(e, c.defence);
      });
  section(
      0, [](const BagFixtureCell& c) { return c.levelReduction != 0; },
      [](std::string& e, const BagFixtureCell& c) { PutLe8(e, c.levelReduction); });
  section(
      0, [](const BagFixtureCell& c) { return c.grade != 0; },
      [](std::string& e, const BagFixtureCell& c) { PutLe8(e, c.grade); });
  // Options and wear have no bitset, so empty cells take their place too: 144 cells give 3312
  // bytes of options, then 288 of wear.
  for (const BagFixtureCell& c : byCell) out.append(reinterpret_cast<const char*>(c.options), 23);
  for (const BagFixtureCell& c : byCell) PutLe16(out, c.wear);
  return out;
}

}  // namespace

std::string WriteBagMessageLong(const std::vector<BagFixtureCell>& cells) {
  return WriteBagMessage(cells, 144, 19, false);
}

std::string WriteBagMessageShort(const std::vector<BagFixtureCell>& cells) {
  return WriteBagMessage(cells, 24, 4, true);
}

std::string WrapBagPacket(uint16_t msgId, const std::string& body) {
  std::string out;
  // The length counts the body alone, without the four header bytes, and has 16 bits.
  PutLe16(out, uint32_t(body.size()));
  PutLe16(out, msgId);
  return out + body;
}

std::string WriteBagRecordEntry(const BagRecordFixtureEntry& e) {
  std::string out;
  PutLe8(out, e.cellPlusOne);
  PutLe16(out, e.flags);
  // An entry without flags ends after three bytes, for a cell and for the hand alike.
  if (e.flags == 0) return out;
  // Cells are numbered from one here, so cell 0 is written as 1 and 0 is left for the hand, whose
  // layout is its own and heeds only flag 0x0004.
  if (e.cellPlusOne == 0) {
    PutLe16(out, e.defId);
    PutLe8(out, e.handLow);
    PutLe8(out, e.handHigh);
    PutLe8(out, e.handFlag);
    if (e.flags & 0x0004) PutCreature(out, e.creatureDefId, e.hp, e.mp, e.level, e.experience);
    return out;
  }
  PutLe16(out, e.defId);
  PutLe16(out, e.anchor);
  if (e.flags & 0x0002) PutLe32(out, uint32_t(e.count));
  if (e.flags & 0x0004) PutCreature(out, e.creatureDefId, e.hp, e.mp, e.level, e.experience);
  // The byte form wins when both flags are set, so at most one attack value is written; defence
  // works the same way.
  if (e.flags & 0x0008)
    PutLe8(out, e.attackByte);
  else if (e.flags & 0x0010)
    PutLe16(out, e.attackWord);
  if (e.flags & 0x0020)
    PutLe8(out, e.defenceByte);
  else if (e.flags & 0x1000)
    PutLe16(out, e.defenceWord);
  if (e.flags & 0x0040) PutLe8(out, e.levelReduction);
  if (e.flags & 0x0080) out.append(reinterpret_cast<const char*>(e.options), 23);
  if (e.flags & 0x0100) PutLe16(out, e.wear);
  if (e.flags & 0x0200) PutLe32(out, uint32_t(e.timeValue));
  if (e.flags & 0x0400) PutLe8(out, e.grade);
  if (e.flags & 0x0800) {
    PutLe8(out, e.expiryKind);
    PutLe32(out, uint32_t(e.expiryTime));
  }
  return out;
}

std::string WriteBagRecordList(const std::vector<BagRecordFixtureEntry>& entries) {
  std::string out;
  // The count is a single byte, so a list can hold at most 255 entries.
  PutLe8(out, uint32_t(entries.size()));
  for (const BagRecordFixtureEntry& e : entries) out += WriteBagRecordEntry(e);
  return out;
}

std::string WriteBagTimeList(const std::vector<std::pair<uint8_t, int32_t>>& entries) {
  std::string out;
  PutLe8(out, uint32_t(entries.size()));
  for (const auto& [cell, value] : entries) {
    PutLe8(out, cell);
    PutLe32(out, uint32_t(value));
  }
  return out;
}
