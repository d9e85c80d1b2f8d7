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
// - A list that fits its rows has no thumb (offset -1) and a drag leaves
//   the first row alone; the first row stays within 0 .. count - rows.
// - The mouse operations answer 0 while the window is hidden, else 1.
// - Main thread only.
#pragma once

#include <cstdint>

#include "ui/click_image.h"
#include "ui/panel.h"

class BCImage;

inline constexpr int SKILL_TRADE_PANEL_INDEX = 3;
inline constexpr int ANIMAL_TRADE_PANEL_INDEX = 7;
inline constexpr int SKILL_TRADE_ROWS = 8;
inline constexpr int ANIMAL_TRADE_ROWS = 6;
inline constexpr int SKILL_TRADE_FIRST_LEARN = 4;
inline constexpr int ANIMAL_TRADE_FIRST_BUY = 4;
inline constexpr int SKILL_TRADE_BUTTONS = SKILL_TRADE_FIRST_LEARN + SKILL_TRADE_ROWS;
inline constexpr int ANIMAL_TRADE_BUTTONS = ANIMAL_TRADE_FIRST_BUY + ANIMAL_TRADE_ROWS;
inline constexpr const char* LIST_SHOP_THUMB_PICTURE = ".\\img\\inter\\common\\sc_bar.dds";
inline constexpr int LIST_SHOP_THUMB_W = 16, LIST_SHOP_THUMB_H = 17;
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
class BCSkillTradePanel : public BCPanel {
 public:
  BCSkillTradePanel() : BCPanel(SKILL_TRADE_PANEL_INDEX) {}
  ~BCSkillTradePanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Draw() override;
  void DrawTooltip() override;
  void OpenWith(int npcId) override;
  void Close() override;
  void Reopen() override;
  void TradeListUp() override;
  void TradeListDown() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // Learn buttons and rows from the listed skills at the first row.
  void Refresh();
  // The first row, kept within 0 .. count - 8, then Refresh; only while
  // the list does not fit.
  void SetFirst(int first);
  int ThumbOffset() const;
  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }

  int32_t m_iNpcId = 0;
  int32_t m_iCount = 0;
  int32_t m_iFirst = 0;
  BCClickImage m_rows[SKILL_TRADE_ROWS];
  BCImage* m_pThumb = nullptr;
  int32_t m_iThumbX = 0, m_iThumbY = 0;
  uint8_t m_bDragging = 0;

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};

// Panel 7.
class BCAnimalTradePanel : public BCPanel {
 public:
  BCAnimalTradePanel() : BCPanel(ANIMAL_TRADE_PANEL_INDEX) {}
  ~BCAnimalTradePanel() override;

  int Init(const PanelDef* def, int ignored) override;
  void Draw() override;
  void DrawTooltip() override;
  void OpenWith(int npcId) override;
  void Close() override;
  void Reopen() override;
  // The up arrow's step (one row back) and the down arrow's (one row on):
  // 1, also when nothing moved; 0 only for the up arrow at the first row.
  int ListDown() override;
  int ListUp() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // Buy buttons and rows from the NPC's first trade list at the first row;
  // nothing without the list.
  void Refresh();
  void SetFirst(int first);
  int ThumbOffset() const;
  int X1() const { return m_iLeft + m_imageOffset[0].x; }
  int Y1() const { return m_iTop + m_imageOffset[0].y; }

  int32_t m_iNpcId = 0;
  int32_t m_iCount = 0;
  int32_t m_iFirst = 0;
  BCClickImage m_rows[ANIMAL_TRADE_ROWS];
  BCImage* m_pThumb = nullptr;
  int32_t m_iThumbX = 0, m_iThumbY = 0;
  uint8_t m_bDragging = 0;

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};
