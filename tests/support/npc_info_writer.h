// Writer of NPC information record bodies (".\res\npcinfo"), laid out from
// the format's table: i32 NPC kind, zone, tile x, tile y, then the role
// text's and the description's five variants, each a u32 length (the zero
// included) and the bytes. Includes nothing of src.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NpcInfoSpec {
  int32_t npcKind = 0;
  int32_t zone = 0;
  int32_t tileX = 0;
  int32_t tileY = 0;
  // Five variants each; fewer are padded with empty variants (length 0, no
  // bytes). A variant given as an empty string is stored with length 0 too.
  std::vector<std::string> roleTexts;
  std::vector<std::string> descriptions;
};

std::string NpcInfoRecordBody(const NpcInfoSpec& spec);
