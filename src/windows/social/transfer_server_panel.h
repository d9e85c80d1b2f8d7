// The server-transfer window: three choices, each asking its own
// confirmation, whose yes sends message 501 with the player's name and the
// row. The UI manager keeps its slot (89) empty, so nothing in the running
// client shows it; the class stands on its own.
#pragma once

#include <cstdint>

#include "windows/social/drag_list_panel.h"

inline constexpr int TRANSFER_SERVER_PANEL_ID = 89;
inline constexpr int TRANSFER_SERVER_ROWS = 3;
inline constexpr uint16_t MSG_REQ_SERVER_CHANGE = 501;
inline constexpr int TRANSFER_SERVER_REQUEST_SIZE = 18;  // the 17-byte name, the row

// The rows' tops from the window's top edge (184 x 38 each, at x + 20).
inline constexpr int TRANSFER_SERVER_ROW_TOPS[TRANSFER_SERVER_ROWS] = {70, 114, 160};

class BCTransferServerPanel : public BCDragListPanel {
 public:
  BCTransferServerPanel();

  // Nothing without the player's unit or while open.
  void Open() override;
  int ListDown() override { return LineDown(); }
  int ListUp() override { return LineUp(); }
  void Draw() override;
  // The row under the point (edges included), or -1.
  int RowAt(int x, int y) const;

 protected:
  void OnRelease(int x, int y) override;
};

// Closes slot 89's window; nothing without one. Answers 1.
int32_t CloseTransferServerPanel(intptr_t, intptr_t, BCButton*);
// The confirmation's yes (row, the window): nothing without the player's
// unit; else sends 501 and closes the window. Answers 1.
int32_t OnTransferServerConfirmed(intptr_t row, intptr_t window, BCButton*);
