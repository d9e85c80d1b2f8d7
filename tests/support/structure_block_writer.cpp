/*
 * Serialises the two structure blocks field by field into a byte string, both sharing PutExtra for
 * the optional tail of an entry. The overloads without a count take it from the list and forward
 * to the ones that write.
 */
#include "support/structure_block_writer.h"

#include "support/le_bytes.h"

namespace structure_block {
namespace {
// The extra record's bytes: recognisable, never zero.
void PutExtra(std::string& out, bool extra) {
  PutLe8(out, extra ? 1 : 0);
  // A set flag adds bytes 0xA0 to 0xB0, so a castle entry takes 26 bytes instead of 9.
  if (extra)
    for (int i = 0; i < 17; ++i) PutLe8(out, uint32_t(0xA0 + i));
}
}  // namespace

std::string Castle(uint8_t count, int32_t word, const std::vector<CastleEntry>& entries) {
  std::string out;
  PutLe8(out, count);
  PutLe32(out, uint32_t(word));
  for (const CastleEntry& e : entries) {
    PutLe16(out, e.serverId);
    PutLe16(out, e.unitId);
    PutLe32(out, uint32_t(e.value));
    PutExtra(out, e.extra);
  }
  return out;
}

std::string Castle(int32_t word, const std::vector<CastleEntry>& entries) {
  // The count is one byte: 256 entries would be announced as 0.
  return Castle(uint8_t(entries.size()), word, entries);
}

std::string Special(uint8_t count, const std::vector<SpecialEntry>& entries, uint8_t last) {
  std::string out;
  PutLe8(out, count);
  for (const SpecialEntry& e : entries) {
    PutLe16(out, e.serverId);
    PutLe16(out, e.valueA);
    PutLe8(out, e.valueB);
    PutExtra(out, e.extra);
  }
  // Written even when there are no entries, so the shortest block is 2 bytes.
  PutLe8(out, last);
  return out;
}

std::string Special(const std::vector<SpecialEntry>& entries, uint8_t last) {
  return Special(uint8_t(entries.size()), entries, last);
}

}  // namespace structure_block
