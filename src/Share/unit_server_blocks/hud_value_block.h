// The head-up display's value block: a mask and three values the player
// block carries, kept for the head-up display as a 16-byte record.
// ReadHudValueBlock reads a u32 mask and then a u32 for each of its bits 0,
// 1 and 2 that is set (0 for an absent one) from the reader and stores
// them; a block the reader cannot hold leaves the record as it was and
// answers 0 (1 when stored). ClearHudValueBlock sets the record to zero.
#pragma once

#include <cstdint>

struct CMemReader;

struct BSHudValueBlock {
  uint32_t dwMask = 0;
  uint32_t adwValues[3] = {};
};
extern BSHudValueBlock g_hudValueBlock;

int ReadHudValueBlock(CMemReader* reader);
void ClearHudValueBlock();
// The value the status boxes show for a flag bit: value 1 for bit 1, else
// value 2 for bit 2, else value 3 for bit 4, else 0.
uint32_t GetHudValue(uint32_t bit);
