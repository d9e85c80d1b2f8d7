// What the skill shop and the riding-animal shop share: the thumb
// arithmetic, the kind rules of their NPCs and the arrows' callbacks.
#include "windows/trade/npc_list_shops.h"

#include "uimgr/ui.h"

int ListShopThumbOffset(int first, int count, int rows, int travel) {
  // Also keeps the divisor above zero. With 30 entries, 8 rows and travel 345, first 11 gives 172
  // and first 22 the full 345.
  if (count <= rows) return -1;
  return first * travel / (count - rows);
}

int ListShopDragFirst(int y, int top, int track, int count, int rows) {
  if (count <= rows || track <= 0) return -1;
  const int bottom = top + track;
  const int clamped = y < top ? top : (y > bottom ? bottom : y);
  const int t = clamped - top;
  // Rounds to the nearest row, an exact half going down: 20 entries, 8 rows, track 327 and t 163
  // give 5.98 + 0.49, so row 6.
  int first = int(double(count - rows) * double(t) / double(track) + 0.49);
  if (first < 0) first = 0;
  if (first > count - rows) first = count - rows;
  return first;
}

int SkillShopDialogPage(int npcId) {
  if (npcId < SKILL_TRADE_DIALOG_NPC_FIRST || npcId > SKILL_TRADE_DIALOG_NPC_LAST) return 0;
  return 7 + (npcId - SKILL_TRADE_DIALOG_NPC_FIRST);
}

int AnimalShopDialogPage(int npcId, int playerKind) {
  struct Keeper {
    int npc, kindA, kindB, page;
  };
  // Either kind of an entry gets 0; the last entry repeats its kind because it has just one.
  static const Keeper kKeepers[] = {
      {18006, 12000, 12001, 12},
      {18101, 10000, 10010, 503},
      {18301, 14000, 14000, 509},
  };
  for (const Keeper& k : kKeepers)
    if (k.npc == npcId) return playerKind == k.kindA || playerKind == k.kindB ? 0 : k.page;
  return 0;
}
