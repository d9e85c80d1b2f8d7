/*
 * Builds one NPC record body by appending to a single string, so the order of the calls is the
 * order of the bytes.
 */
#include "support/npc_info_writer.h"

#include "support/le_bytes.h"

namespace {
void PutVariants(std::string& out, const std::vector<std::string>& texts) {
  for (size_t v = 0; v < 5; ++v) {
    if (v >= texts.size() || texts[v].empty()) {
      PutLe32(out, 0);
      continue;
    }
    // The length counts the closing zero: "abc" is stored as 4, then its three letters and '\0'.
    PutLe32(out, uint32_t(texts[v].size() + 1));
    out += texts[v];
    out.push_back('\0');
  }
}
}  // namespace

std::string NpcInfoRecordBody(const NpcInfoSpec& spec) {
  std::string out;
  PutLe32(out, uint32_t(spec.npcKind));
  PutLe32(out, uint32_t(spec.zone));
  PutLe32(out, uint32_t(spec.tileX));
  PutLe32(out, uint32_t(spec.tileY));
  PutVariants(out, spec.roleTexts);
  PutVariants(out, spec.descriptions);
  return out;
}
