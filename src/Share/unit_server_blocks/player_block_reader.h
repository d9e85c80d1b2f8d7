// The pieces the player block's apply shares between its files
// (vo_unit_player_block.cpp, vo_unit_player_block_zone.cpp). Every section
// reads from the one bounded reader of the block and answers 1 when its
// bytes were all there; a section that answers 0 has applied nothing.
#pragma once

#include <cstdint>

#include "core/util/mem_reader.h"

class BCVoUnit;
struct StatusTextState;

namespace player_block {

// Reads a u8 / u16 / u32 into a local only (0 past the end); the section
// tests the reader's flag once its fields are read.
inline uint8_t U8(CMemReader& r) {
  uint8_t v = 0;
  r.ReadU8(&v);
  return v;
}
inline uint16_t U16(CMemReader& r) {
  uint16_t v = 0;
  r.ReadU16(&v);
  return v;
}
inline uint32_t U32(CMemReader& r) {
  uint32_t v = 0;
  r.ReadU32(&v);
  return v;
}

// The registry's unit of a server id; null when it knows none or the
// object is no unit.
BCVoUnit* FindUnit(uint32_t serverId);

}  // namespace player_block

// The sizes of the per-slot blocks, measured at the reader's position
// without moving it: the option block (a presence byte per slot, 23 bytes
// after a non-zero one), the value block (4 bytes after a non-zero one) and
// the masked forms (a 5-byte mask of the 34 slots, 2 bytes per set bit).
// -1 when the bytes left cannot hold the block.
int MeasureSlotPresenceBlock(const CMemReader& r, int bytesPerSlot);
int MeasureSlotMaskBlock(const CMemReader& r);

// The party block (section 37).
int ReadPlayerBlockParty(CMemReader& r);
// The zone block (section 67) of the zone being played, also into the
// status texts' record the block stages; AbsentPlayerBlockZone is what its
// absence does.
int ReadPlayerBlockZone(CMemReader& r, int zone, StatusTextState* status);
void AbsentPlayerBlockZone(int zone, StatusTextState* status);
// The value-pair block (section 68): the HP of up to three units.
int ReadPlayerBlockValuePairs(CMemReader& r);
// The structure block (section 83) of the zone being played.
int ReadPlayerBlockStructures(CMemReader& r, int zone);
