// The automatic pick-up option window (panel 55): eleven rows of "on" and
// "off" boxes for the kinds of item the character picks up by itself, two
// values from 0 to 300 with plus and minus buttons, and OK, which sends the
// edited word and values to the server as unit command 7059.
//
// The window edits copies of the stored word and values, taken at each
// opening; Cancel and closing leave the stored ones as they are, and the
// server's next unit update brings an accepted change back.
#pragma once

#include <cstdint>

#include "ui/panel.h"

class BCButton;
class BCImage;

inline constexpr int AUTO_PICK_PANEL_ID = 55;
inline constexpr int AUTO_PICK_ROW_COUNT = 11;
inline constexpr int AUTO_PICK_BUTTON_COUNT = 6;
inline constexpr int AUTO_PICK_VALUE_MAX = 300;

enum AutoPickButton {
  AUTO_PICK_BUTTON_OK = 0,
  AUTO_PICK_BUTTON_CANCEL,
  AUTO_PICK_BUTTON_VALUE1_PLUS,
  AUTO_PICK_BUTTON_VALUE1_MINUS,
  AUTO_PICK_BUTTON_VALUE2_PLUS,
  AUTO_PICK_BUTTON_VALUE2_MINUS,
};

// The edit copies of the pick-up word and its two values.
extern uint16_t g_wPickupOptionsEdit;
extern uint16_t g_wPickupValue1Edit;
extern uint16_t g_wPickupValue2Edit;

// The option bit of a row (0..10); 0 outside.
uint16_t GetAutoPickRowBit(int row);
// value + delta kept within 0..300.
uint16_t ClampAutoPickValue(int value, int delta);

// OK: closes the window and, when a player unit exists and the edit copies
// differ from the stored ones, sends unit command 7059 with the edited word
// (bit 0x40 from the inventory's fashion view), 0, value 1 and value 2.
// 0 without the window or a player unit, else 1.
int32_t ApplyPickupOptions(intptr_t arg1, intptr_t arg2, BCButton* button);
// Cancel: closes the window; 1.
int32_t OnAutoPickCancel(intptr_t arg1, intptr_t arg2, BCButton* button);
// A value button: arg1 picks the value (1 or 2), arg2 is the change; 1.
int32_t OnAutoPickValueStep(intptr_t arg1, intptr_t arg2, BCButton* button);

class BCAutoPickOptionPanel : public BCPanel {
 public:
  BCAutoPickOptionPanel() : BCPanel(AUTO_PICK_PANEL_ID) {}
  ~BCAutoPickOptionPanel() override;

  // BCPanel::Init, the mark picture (a failure is logged and the window goes
  // on without it) and Layout(0); 1.
  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  int Toggle() override;
  void Draw() override;
  // Shows the window and takes the edit copies of the stored values.
  void Open() override;
  void Close() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  // Places the rows' boxes; 0 also creates the six buttons, 1 moves them.
  void Layout(int moveOnly) override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  // A row's boxes: "on" from point 0 to point 2, "off" from point 1 to
  // point 3 (inclusive, 16 by 16 pixels).
  struct Row {
    int32_t aiX[4] = {};
    int32_t aiY[4] = {};
  };
  Row m_aRows[AUTO_PICK_ROW_COUNT];
  BCImage* m_pMark = nullptr;
};
