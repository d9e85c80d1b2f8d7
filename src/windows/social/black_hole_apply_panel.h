// The event application window (panel 81): the server opens it in the
// party form (message 427 with the party's eight slots) or in the single
// form (message 516). Members mark themselves ready, the party leader
// starts or cancels the application; every click is a unit action (7055,
// 7056, 7057). The window keeps no list: it draws a copy of the shared slot
// table (g_blackHoleList) taken under its lock on every draw.
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "ui/panel.h"
#include "uimgr/messages/event_tables.h"

class BCButton;

inline constexpr int BLACK_HOLE_APPLY_PANEL_ID = 81;
inline constexpr int BLACK_HOLE_SLOTS = BLACKHOLE_LIST_ENTRIES;
inline constexpr int BLACK_HOLE_FIRST_READY_MARK = 8;
inline constexpr int BLACK_HOLE_START_BUTTON = 16;
inline constexpr int BLACK_HOLE_CANCEL_BUTTON = 17;
inline constexpr int BLACK_HOLE_BUTTON_COUNT = 18;
inline constexpr int BLACK_HOLE_COUNT_MAX = 6;
inline constexpr int BLACK_HOLE_COUNT_MIN = 1;
inline constexpr uint32_t BLACK_HOLE_READY_ACTION = 7055;
inline constexpr uint32_t BLACK_HOLE_START_ACTION = 7056;
inline constexpr uint32_t BLACK_HOLE_CANCEL_ACTION = 7057;

enum BlackHoleForm {
  BLACK_HOLE_FORM_PARTY = 0,
  BLACK_HOLE_FORM_SINGLE = 1,
};

// The start request's second parameter: the single-form flag in the lowest
// byte, the count in the second.
uint32_t PackBlackHoleStart(int single, int count);

// The button callbacks (each answers 1 when it sent or closed).
// Slot i's waiting mark: 7055, only for the player's own slot.
int32_t OnBlackHoleWaitingClicked(intptr_t slot, intptr_t, BCButton*);
// 7056 from the single form, or from the party form by its leader.
int32_t OnBlackHoleStart(intptr_t, intptr_t, BCButton*);
// The single form closes; the party form's leader sends 7057.
int32_t OnBlackHoleCancel(intptr_t, intptr_t, BCButton*);
// The "//gm_blackhole" command: 7056 with param2 0 for a game master; 0
// without the player's unit or its GM flag.
int SendBlackHoleGmStart();

class BCMagicBlackHoleApplyInfoPanel : public BCPanel {
 public:
  BCMagicBlackHoleApplyInfoPanel() : BCPanel(BLACK_HOLE_APPLY_PANEL_ID) {}
  int Init(const PanelDef* def, int arg) override;
  // Nothing while shown or without the player's unit; else shown in that
  // form with the count 6.
  void OpenWith(int mode) override;
  void Close() override;
  void CloseTopmost() override { Close(); }
  void Poll() override {}
  void Relayout(int moveOnly, const PanelDef* table) override;
  // 0 creates the 18 buttons, 1 moves them to their places.
  void Layout(int moveOnly) override;
  void Draw() override;
  // Which marks, start and cancel are shown, from the slot table's copy.
  void UpdateButtons();
  void IncreaseCount();
  void DecreaseCount();

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int32_t m_iMode = BLACK_HOLE_FORM_PARTY;
  uint8_t m_byCount = BLACK_HOLE_COUNT_MAX;
  // Offsets from the window's top-left corner.
  int32_t m_aiNameX[BLACK_HOLE_SLOTS] = {}, m_aiNameY[BLACK_HOLE_SLOTS] = {};
  int32_t m_aiMarkX[BLACK_HOLE_SLOTS] = {}, m_aiMarkY[BLACK_HOLE_SLOTS] = {};
  int32_t m_iFirstAfterMarks = BLACK_HOLE_START_BUTTON;

 private:
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
  void Show(int button, int shown);
};
