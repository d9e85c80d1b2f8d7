// BCAutoPotionDrinkPanel: window 64, the automatic potion options. For three
// potion kinds the player picks the potion the server drinks and the life
// percentage it drinks at. The window loads the settings the server keeps in
// the player's data, edits only its own copy and on OK sends the changed
// settings as unit action 7052; the server's unit data brings them back.
// Main thread only.
#pragma once

#include <cstdint>

#include "ui/panel.h"

inline constexpr int AUTO_POTION_PANEL_INDEX = 64;
inline constexpr uint32_t UNIT_ACTION_SET_AUTO_POTION = 7052;
inline constexpr int AUTO_POTION_KINDS = 3;
inline constexpr int AUTO_POTION_PERCENT_MAX = 99;

// The potions of kind k (0..2) in their fixed order; AutoPotionListSize
// gives 4, 4 and 5.
int AutoPotionListSize(int kind);
int AutoPotionId(int kind, int index);
// The position of the id in the kind's list, 0 when it is not there.
int AutoPotionIndexOf(int kind, int defId);

class BCAutoPotionDrinkPanel : public BCPanel {
 public:
  BCAutoPotionDrinkPanel() : BCPanel(AUTO_POTION_PANEL_INDEX) {}

  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  int Toggle() override;
  // Without the player's unit nothing; else the stored settings are loaded
  // and the window shows.
  void Open() override;
  void Close() override;
  void Draw() override;
  void DrawTooltip() override;

  int GetPotionKind1() override { return m_aiIndex[0]; }
  int GetPotionKind2() override { return m_aiIndex[1]; }
  int GetPotionKind3() override { return m_aiIndex[2]; }
  int GetPotionPercent1() override { return m_aiPercent[0]; }
  int GetPotionPercent2() override { return m_aiPercent[1]; }
  int GetPotionPercent3() override { return m_aiPercent[2]; }
  // A step of 10 with an Alt key held becomes 100; the result is kept in
  // 0..99.
  void AddPotionPercent1(int step) override { ChangePercent(0, step, 1); }
  void AddPotionPercent2(int step) override { ChangePercent(1, step, 1); }
  void AddPotionPercent3(int step) override { ChangePercent(2, step, 1); }
  void SubPotionPercent1(int step) override { ChangePercent(0, step, -1); }
  void SubPotionPercent2(int step) override { ChangePercent(1, step, -1); }
  void SubPotionPercent3(int step) override { ChangePercent(2, step, -1); }
  // The lists wrap at both ends.
  void PrevPotionKind1() override { StepKind(0, -1); }
  void PrevPotionKind2() override { StepKind(1, -1); }
  void PrevPotionKind3() override { StepKind(2, -1); }
  void NextPotionKind1() override { StepKind(0, 1); }
  void NextPotionKind2() override { StepKind(1, 1); }
  void NextPotionKind3() override { StepKind(2, 1); }

  // OK: sends 7052 when any value differs from the stored settings, then
  // closes; 0 without the player's unit (the window stays).
  int SendSettings();

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int32_t m_aiIndex[AUTO_POTION_KINDS] = {};
  int32_t m_aiPercent[AUTO_POTION_KINDS] = {};
  // The icon rectangles (left, top, right, bottom) on screen.
  int32_t m_aiIconRect[AUTO_POTION_KINDS][4] = {};

 private:
  void ChangePercent(int kind, int step, int sign);
  void StepKind(int kind, int by);
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};
