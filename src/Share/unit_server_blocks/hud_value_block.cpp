/*
 * Decodes the block into a local and publishes it whole, so a short read leaves the shared record
 * intact.
 */
#include "Share/unit_server_blocks/hud_value_block.h"

#include "core/util/mem_reader.h"

BSHudValueBlock g_hudValueBlock;

int ReadHudValueBlock(CMemReader* reader) {
  if (reader == nullptr) return 0;
  BSHudValueBlock block;
  reader->ReadU32(&block.dwMask);
  // Mask 5 reads two words, into indexes 0 and 2; index 1 stays 0.
  for (int i = 0; i < 3; ++i)
    if (block.dwMask & (1u << i)) reader->ReadU32(&block.adwValues[i]);
  if (reader->m_bError) return 0;
  g_hudValueBlock = block;
  return 1;
}

void ClearHudValueBlock() { g_hudValueBlock = BSHudValueBlock{}; }

uint32_t GetHudValue(uint32_t bit) {
  // The lowest set bit wins: 6 answers index 1.
  if (bit & 1) return g_hudValueBlock.adwValues[0];
  if (bit & 2) return g_hudValueBlock.adwValues[1];
  if (bit & 4) return g_hudValueBlock.adwValues[2];
  return 0;
}
