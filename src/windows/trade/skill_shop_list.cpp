/*
 * Keeps the offered skills in a fixed array whose first g_skillShopCount entries are in use.
 * Adding scans just those for the id, then writes the entry at the count and raises it.
 */
#include "windows/trade/skill_shop_list.h"

#include <cstring>

SkillShopEntry g_skillShopList[SKILL_SHOP_LIST_SIZE];
int g_skillShopCount = 0;

void ClearSkillShopList() {
  g_skillShopCount = 0;
  std::memset(g_skillShopList, 0, sizeof g_skillShopList);
}

int AddSkillShopEntry(int32_t skillId, uint8_t value) {
  for (int i = 0; i < g_skillShopCount; ++i)
    if (g_skillShopList[i].iSkillId == skillId) return 0;
  // A list that would hold more is cut at its size.
  if (g_skillShopCount >= SKILL_SHOP_LIST_SIZE) return 0;
  g_skillShopList[g_skillShopCount].iSkillId = skillId;
  g_skillShopList[g_skillShopCount].byValue = value;
  g_skillShopList[g_skillShopCount].bySpare = 0;
  ++g_skillShopCount;
  return 1;
}
