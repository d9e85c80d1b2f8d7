// The per-slot blocks of the player block measured before they are read,
// so a block that would run past the player block is never handed on, and
// the links to the readers of the unit's worn slots and pending update.
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_reader.h"
#include "core/util/mem_reader.h"

namespace {

constexpr int kMaskBytes = 5;

}  // namespace

int MeasureSlotPresenceBlock(const CMemReader& r, int bytesPerSlot) {
  const int left = r.Left();
  const uint8_t* p = r.m_pBase + r.m_iPosition;
  int size = 0;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    if (size >= left) return -1;
    size += p[size] ? 1 + bytesPerSlot : 1;
  }
  return size <= left ? size : -1;
}

int MeasureSlotMaskBlock(const CMemReader& r) {
  const int left = r.Left();
  if (left < kMaskBytes) return -1;
  const uint8_t* mask = r.m_pBase + r.m_iPosition;
  int present = 0;
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot)
    if (mask[slot / 8] & (0x80u >> (slot % 8))) ++present;
  const int size = kMaskBytes + 2 * present;
  return size <= left ? size : -1;
}
