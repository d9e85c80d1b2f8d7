// The two NPC list shops that sell what is not an item: the skill shop
// (window 3), which lists the skills an NPC teaches that the player has not
// learned, eight rows at a time with a learn button each, and the
// riding-animal shop (window 7), six animals at a time with a buy button
// each. The ids come from the NPC's first trade list; the learn and buy
// buttons run the purchase callbacks of shop_callbacks.h, which send the
// unit actions.
//
// Contracts:
// - A row's button is enabled only for an id whose definition is loaded,
//   and its arguments name that id; every other button is disabled with
//   arguments 0.
// - The list, thumb and mouse rules are the list-shop base's
//   (list_shop_panel.h).
#pragma once

#include <cstdint>

#include "windows/trade/list_shop_panel.h"

inline constexpr int SKILL_TRADE_PANEL_INDEX = 3;
inline constexpr int ANIMAL_TRADE_PANEL_INDEX = 7;
inline constexpr int SKILL_TRADE_ROWS = 8;
inline constexpr int ANIMAL_TRADE_ROWS = 6;
inline constexpr int SKILL_TRADE_FIRST_LEARN = 4;
inline constexpr int ANIMAL_TRADE_FIRST_BUY = 4;
inline constexpr int SKILL_TRADE_BUTTONS = SKILL_TRADE_FIRST_LEARN + SKILL_TRADE_ROWS;
inline constexpr int ANIMAL_TRADE_BUTTONS = ANIMAL_TRADE_FIRST_BUY + ANIMAL_TRADE_ROWS;
// The drawn thumb's travel and the drag tracks, in pixels.
inline constexpr int SKILL_TRADE_THUMB_TRAVEL = 345, ANIMAL_TRADE_THUMB_TRAVEL = 306;
inline constexpr int SKILL_TRADE_TRACK = 327, ANIMAL_TRADE_TRACK = 297;
// The thumb's place from the window's corner (also the drag track's top).
inline constexpr int SKILL_TRADE_THUMB_DX = 164, SKILL_TRADE_THUMB_DY = 51;
inline constexpr int ANIMAL_TRADE_THUMB_DX = 142, ANIMAL_TRADE_THUMB_DY = 44;

// The NPCs whose skill shop a player of another kind meets as a dialog page.
inline constexpr int SKILL_TRADE_DIALOG_NPC_FIRST = 18002, SKILL_TRADE_DIALOG_NPC_LAST = 18005;

// The thumb's offset below its place for the first row of a list of count
// entries with `rows` shown: first * travel / (count - rows); -1 when the
// list fits.
int ListShopThumbOffset(int first, int count, int rows, int travel);
// The first row a drag to pointer y gives on a track from top of length
// `track`: (count - rows) * t / track + 0.49 cut to an integer, t the
// pointer's y clamped to the track less its top, then kept within
// 0 .. count - rows. -1 when the list fits (nothing to drag).
int ListShopDragFirst(int y, int top, int track, int count, int rows);
// The dialog page of the skill shop's NPC for a player of another kind
// (18002 .. 18005 -> 7 .. 10), 0 for another NPC.
int SkillShopDialogPage(int npcId);
// The dialog page of the riding-animal shop's NPC when a player of that
// kind may not buy there (18006 -> 12, 18101 -> 503, 18301 -> 509), 0 when
// the player may.
int AnimalShopDialogPage(int npcId, int playerKind);

// Panel 3.
class BCSkillTradePanel : public BCListShopPanel {
 public:
  BCSkillTradePanel()
      : BCListShopPanel(SKILL_TRADE_PANEL_INDEX,
                        {SKILL_TRADE_ROWS, SKILL_TRADE_FIRST_LEARN, SKILL_TRADE_THUMB_DX, SKILL_TRADE_THUMB_DY,
                         SKILL_TRADE_THUMB_TRAVEL, SKILL_TRADE_TRACK, 0}) {}

  void DrawTooltip() override;
  void OpenWith(int npcId) override;
  void TradeListUp() override;
  void TradeListDown() override;
  void Layout(int moveOnly) override;

  // Learn buttons and rows from the listed skills at the first row.
  void Refresh() override;
};

// Panel 7.
class BCAnimalTradePanel : public BCListShopPanel {
 public:
  BCAnimalTradePanel()
      : BCListShopPanel(ANIMAL_TRADE_PANEL_INDEX,
                        {ANIMAL_TRADE_ROWS, ANIMAL_TRADE_FIRST_BUY, ANIMAL_TRADE_THUMB_DX, ANIMAL_TRADE_THUMB_DY,
                         ANIMAL_TRADE_THUMB_TRAVEL, ANIMAL_TRADE_TRACK, 2}) {}

  void DrawTooltip() override;
  void OpenWith(int npcId) override;
  // The up arrow's step (one row back) and the down arrow's (one row on):
  // 1, also when nothing moved; 0 only for the up arrow at the first row.
  int ListDown() override;
  int ListUp() override;
  void Layout(int moveOnly) override;

  // Buy buttons and rows from the NPC's first trade list at the first row;
  // nothing without the list.
  void Refresh() override;
};
