// The skills the NPC skill shop offers: up to 256 ids, each at most once,
// with a value byte. The shop fills it when it opens; the UI manager empties
// it at start and at every zone entry.
#pragma once

#include <cstdint>

inline constexpr int SKILL_SHOP_LIST_SIZE = 256;

#pragma pack(push, 1)
struct SkillShopEntry {
  int32_t iSkillId;
  uint8_t byValue;
  uint8_t bySpare;
};
#pragma pack(pop)
static_assert(sizeof(SkillShopEntry) == 6);

extern SkillShopEntry g_skillShopList[SKILL_SHOP_LIST_SIZE];
extern int g_skillShopCount;

// Count 0 and every entry zeroed.
void ClearSkillShopList();
// Appends the id unless it is listed already; 1 when added, 0 when listed
// or the list is full.
int AddSkillShopEntry(int32_t skillId, uint8_t value);
