// The byte formats a bag is read from and written to: the bag message in
// its long and short forms, the cell record list and the time list of the
// unit update, and the persistent-data records in their long and short
// forms. Every number is little-endian; a bitset numbers its bits from the
// most significant bit of its first byte (bit k is 0x80 >> (k % 8) of byte
// k / 8).
#pragma once

#include <cstdint>

#include "rules/tables/item_value_set.h"

// The long forms cover an 8 x 18 bag with 19-byte bitsets, the short forms
// an 8 x 3 bag with 4-byte bitsets.
inline constexpr int BAG_LONG_CELLS = 144;
inline constexpr int BAG_LONG_BITS_BYTES = 19;
inline constexpr int BAG_SHORT_CELLS = 24;
inline constexpr int BAG_SHORT_BITS_BYTES = 4;
inline constexpr int BAG_MAX_BITS_BYTES = BAG_LONG_BITS_BYTES;

inline constexpr int BAG_CREATURE_BYTES = 22;
static_assert(sizeof(CreatureRecord) == BAG_CREATURE_BYTES, "the creature record keeps its 22 bytes");

// The long forms split an attack value at 300 and a defence value at 200:
// the part above goes to the level.
inline constexpr int BAG_ATTACK_SPLIT = 300;
inline constexpr int BAG_DEFENCE_SPLIT = 200;

// Bag message: u16 defId and u16 anchor per occupancy bit.
inline constexpr int BAG_MSG_ANCHOR_BYTES = 4;
inline constexpr int BAG_MSG_COUNT_BYTES = 4;

// Cell record list: u8 entry count; an entry is u8 cellPlusOne (0 the
// hand), u16 flags, then the fields its flags name in this order.
inline constexpr uint16_t BAG_REC_COUNT = 0x0002;         // i32 count
inline constexpr uint16_t BAG_REC_CREATURE = 0x0004;      // creature record
inline constexpr uint16_t BAG_REC_ATTACK_BYTE = 0x0008;   // u8 attackPlus
inline constexpr uint16_t BAG_REC_ATTACK_WORD = 0x0010;   // u16 split at 300 (without 0x0008)
inline constexpr uint16_t BAG_REC_DEFENCE_BYTE = 0x0020;  // u8 defencePlus
inline constexpr uint16_t BAG_REC_LEVEL_RED = 0x0040;     // u8
inline constexpr uint16_t BAG_REC_OPTIONS = 0x0080;       // 23 bytes
inline constexpr uint16_t BAG_REC_WEAR = 0x0100;          // u16
inline constexpr uint16_t BAG_REC_TIME = 0x0200;          // i32
inline constexpr uint16_t BAG_REC_GRADE = 0x0400;         // u8
inline constexpr uint16_t BAG_REC_EXPIRY = 0x0800;        // u8 kind, i32 time
inline constexpr uint16_t BAG_REC_DEFENCE_WORD = 0x1000;  // u16 split at 200 (without 0x0020)
// A hand entry with flags: u16 def id, two bytes of the hand value (low,
// high), u8 hand flag, and the creature record under 0x0004.
inline constexpr int BAG_REC_HAND_BYTES = 5;

// Time list: u8 count, then u8 cell and i32 time value per entry.
inline constexpr int BAG_TIME_ENTRY_BYTES = 5;

// Persistent-data records: the header's last byte carries the creature
// mark; the hand part is u16 defId, u8 levelReduction, u8 grade, u8 flags.
inline constexpr uint8_t BAG_PD_CREATURE_MARK = 0x40;
inline constexpr uint8_t BAG_PD_HAND_IMPROVED = 0x01;
inline constexpr uint8_t BAG_PD_HAND_EXPIRY = 0x02;
inline constexpr int BAG_PD_HAND_BYTES = 5;
// The change flags each record section is appended with.
inline constexpr uint32_t BAG_PD_FLAG_A_WAREHOUSE = 4;  // WritePD with its flag set
inline constexpr uint32_t BAG_PD_FLAG_A_BAG = 2;        // WritePD without it
inline constexpr uint32_t BAG_PD_FLAG_B_SHORT = 0x20000000;
inline constexpr uint32_t BAG_PD_FLAG_B_TIMES_A = 2048;
inline constexpr uint32_t BAG_PD_FLAG_B_TIMES_B = 0x40000000;
// Warehouse money: 8 bytes under this first flag word.
inline constexpr uint32_t BAG_PD_FLAG_A_MONEY = 0x4000000;

// Bit k of a bitset (k counted from the most significant bit of byte 0).
inline bool BagBitTest(const uint8_t* bits, int k) { return (bits[k >> 3] & (0x80 >> (k & 7))) != 0; }
inline void BagBitSet(uint8_t* bits, int k) { bits[k >> 3] = uint8_t(bits[k >> 3] | (0x80 >> (k & 7))); }
