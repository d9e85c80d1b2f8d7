// The NPC list (window 84): every NPC of the NPC information table with its
// name, its first text and map cell, and its second text, eight rows at a
// time under a scroll bar. A click on a row whose NPC stands in the current
// zone offers to walk there; the walk is the play control's automatic
// walk. The rows are read from the table on every draw and click, never
// copied. Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "ui/scroll_bar.h"

class BCButton;
class BCImage;

inline constexpr int NPC_INFO_PANEL_ID = 84;
inline constexpr int NPC_INFO_VISIBLE_ROWS = 8;
inline constexpr const char* NPC_INFO_THUMB_PICTURE = ".\\img\\inter\\common\\sc_bar.dds";

// The top of each row slot, from the window's top edge.
inline constexpr int NPC_INFO_ROW_TOPS[NPC_INFO_VISIBLE_ROWS] = {64, 108, 152, 197, 241, 285, 329, 372};

// What a row names: the NPC's zone, unit kind and map cell.
struct NpcInfoRowHit {
  int zone = 0, kind = 0, cellX = 0, cellY = 0;
};

class BCNpcInfoPanel : public BCPanel {
 public:
  BCNpcInfoPanel();
  ~BCNpcInfoPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  // Opens at the top of the list (the argument is not read); nothing
  // without the player's unit or while open.
  void OpenWith(int ignored) override;
  void Close() override;
  void CloseTopmost() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly);
  int LineUp();
  int LineDown();
  void Draw() override;
  void DrawTooltip() override {}
  int GetSelectedId() override { return m_iSelectedId; }
  int OnChar(int) override { return 0; }
  int OnImeComposition(HWND, WPARAM, LPARAM) override { return 0; }
  int OnKeyDown(int) override { return 0; }

  // The visible row under the point, edges excluded: 1 with its values,
  // else 0 and zeros.
  int RowAt(int x, int y, NpcInfoRowHit* out) const;

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  // The window, its controls and its scroll bar move together; the window
  // is not kept on the screen.
  void MoveBy(int dx, int dy);

  BCScrollBar m_scrollBar;
  BCImage* m_pThumb = nullptr;
  int32_t m_bThumbDrag = 0;
  int32_t m_bMoving = 0;
  int32_t m_iLastX = 0, m_iLastY = 0;
  int32_t m_iSelectedId = 0;  // never set by this window

 private:
  void ToControls(int (BCButton::*handler)(int, int), int x, int y);
  void OfferWalk(const NpcInfoRowHit& row);
};

// The pending walk of the NPC list's question: the cell centre of the row
// clicked, until the question's yes starts the walk.
struct NpcWalkDestination {
  int32_t bPending = 0;
  float x = 0.0f, z = 0.0f;
};
extern NpcWalkDestination g_npcWalkDestination;

// The window's buttons: each does nothing without the window and answers 1.
int32_t CloseNpcInfoPanel(intptr_t, intptr_t, BCButton*);
int32_t NpcInfoLineUp(intptr_t, intptr_t, BCButton*);
int32_t NpcInfoLineDown(intptr_t, intptr_t, BCButton*);
// The walk question's yes (kind, the window): walks to the pending
// destination; when the walk starts, message box 0 and the window close,
// otherwise both stay. Nothing without a pending destination. Answers 1.
int32_t OnNpcWalkConfirmed(intptr_t kind, intptr_t window, BCButton*);
