// Fixtures of the bag byte formats, written field by field from the format
// tables (bag message, long and short; cell record list; time list), with
// nothing of the client's readers or writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One cell as a bag message carries it. Cells a message does not list are
// empty: no anchor, count -1, every value 0.
struct BagFixtureCell {
  int cell = 0;
  uint16_t defId = 0;  // 0: no anchor bit
  uint16_t anchor = 0;
  int32_t count = -1;  // -1: no count bit
  uint32_t creatureDefId = 0, hp = 0, mp = 0;
  uint16_t level = 0;
  int64_t experience = 0;
  uint16_t attack = 0;   // the long form's plus + level, the short form's plus
  uint16_t defence = 0;  // the long form's plus + level, the short form's plus (a byte)
  uint8_t levelReduction = 0;
  uint8_t grade = 0;
  uint8_t options[23] = {};
  uint16_t wear = 0;
};

// The body of a bag message: 144 cells with 19-byte bitsets, or 24 cells
// with 4-byte bitsets.
std::string WriteBagMessageLong(const std::vector<BagFixtureCell>& cells);
std::string WriteBagMessageShort(const std::vector<BagFixtureCell>& cells);
// A whole packet (u16 body length, u16 message id, body).
std::string WrapBagPacket(uint16_t msgId, const std::string& body);

// One entry of a cell record list; the fields are written as its flags say.
struct BagRecordFixtureEntry {
  uint8_t cellPlusOne = 0;  // 0: the hand
  uint16_t flags = 0;
  uint16_t defId = 0, anchor = 0;  // the hand: the hand def id; anchor unused
  int32_t count = 0;
  uint32_t creatureDefId = 0, hp = 0, mp = 0;
  uint16_t level = 0;
  int64_t experience = 0;
  uint8_t attackByte = 0;
  uint16_t attackWord = 0;
  uint8_t defenceByte = 0;
  uint16_t defenceWord = 0;
  uint8_t levelReduction = 0;
  uint8_t options[23] = {};
  uint16_t wear = 0;
  int32_t timeValue = 0;
  uint8_t grade = 0;
  uint8_t expiryKind = 0;
  int32_t expiryTime = 0;
  uint8_t handLow = 0, handHigh = 0, handFlag = 0;  // hand entries
};
std::string WriteBagRecordEntry(const BagRecordFixtureEntry& entry);
// The entry count, then the entries.
std::string WriteBagRecordList(const std::vector<BagRecordFixtureEntry>& entries);

// u8 count, then u8 cell and i32 time value per entry.
std::string WriteBagTimeList(const std::vector<std::pair<uint8_t, int32_t>>& entries);
