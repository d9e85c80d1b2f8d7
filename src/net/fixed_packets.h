// Requests whose body is a caller's fixed-size record, written without a coder.
#pragma once

#include <cstdint>

inline constexpr int HOT_SLOT_BLOCK_SIZE = 220;

// Body size of a fixed record request, or -1 for an id that has none.
int GetFixedPacketBodySize(uint16_t msgId);
// Writes the id, then (for a known id) the length and the record as the
// body; an unknown id leaves the length untouched. Answers 1.
int MakeFixedPacket(const void* pRecord, uint8_t* pPacket, uint16_t msgId);
// Message 208 with the 220-byte quick-slot block; 1.
int MakeHotSlotPacket(const void* pBlock, uint8_t* pPacket);
