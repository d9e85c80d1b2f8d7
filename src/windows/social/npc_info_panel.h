// The NPC list (window 84): every NPC of the NPC information table with its
// name, its first text and map cell, and its second text, eight rows at a
// time under a scroll bar. A click on a row whose NPC stands in the current
// zone offers to walk there; the walk is the play control's automatic
// walk. The rows are read from the table on every draw and click, never
// copied. Main thread only.
#pragma once

#include <cstdint>

#include "ui/kept_text.h"
#include "windows/social/drag_list_panel.h"

class BCButton;

inline constexpr int NPC_INFO_PANEL_ID = 84;
inline constexpr int NPC_INFO_VISIBLE_ROWS = 8;

// The top of each row slot, from the window's top edge.
inline constexpr int NPC_INFO_ROW_TOPS[NPC_INFO_VISIBLE_ROWS] = {64, 108, 152, 197, 241, 285, 329, 372};

// What a row names: the NPC's zone, unit kind and map cell.
struct NpcInfoRowHit {
  int zone = 0, kind = 0, cellX = 0, cellY = 0;
};

class BCNpcInfoPanel : public BCDragListPanel {
 public:
  BCNpcInfoPanel();

  // Opens at the top of the list (the argument is not read); nothing
  // without the player's unit or while open.
  void OpenWith(int ignored) override;
  void Draw() override;
  // The visible row under the point, edges excluded: 1 with its values,
  // else 0 and zeros.
  int RowAt(int x, int y, NpcInfoRowHit* out) const;
  // The second text of the record each row slot shows, wrapped into its
  // two lines: wrapped again when the text or the wrap font changes, so a
  // frame only wraps after a scroll or a change of what a row shows.
  BCWrappedLines m_aWrapped[NPC_INFO_VISIBLE_ROWS];

 protected:
  void OnRelease(int x, int y) override;

 private:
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
