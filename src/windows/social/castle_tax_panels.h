// The castle's two tax windows, opened from NPC dialogs: the settings window
// (69) edits the three rates (0 to 10 each) and sends them for the owning
// guild's master; the withdrawal window (75) asks for the collected tax,
// shows it, and withdraws an amount typed into its money box.
#pragma once

#include <cstdint>

#include "ui/money_input_box.h"
#include "ui/panel.h"

inline constexpr int CASTLE_TAX_INFO_PANEL_ID = 69;
inline constexpr int CASTLE_TAX_WITHDRAW_PANEL_ID = 75;
inline constexpr int CASTLE_TAX_RATE_MAX = 10;
inline constexpr uint32_t CASTLE_TAX_SET_ACTION = 5082;
inline constexpr uint16_t CASTLE_TAX_TOTAL_REQUEST = 372;
inline constexpr int CASTLE_TAX_REQUEST_SIZE = 34;  // two 17-byte names

// The rates packed for the set action: rate 1 in the lowest byte, rate 3 in
// the third, the highest byte 0.
uint32_t PackCastleTaxRates(int rate1, int rate2, int rate3);

class BCCastleTaxInfoPanel : public BCPanel {
 public:
  BCCastleTaxInfoPanel() : BCPanel(CASTLE_TAX_INFO_PANEL_ID) {}
  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Layout(int moveOnly) override;
  // Nothing when open or without the player's unit; else shown with the
  // castle's current rates.
  void Open() override;
  void Close() override;
  void CloseTopmost() override;
  void Draw() override;
  void IncTaxRate1() override { Step(0, 1); }
  void DecTaxRate1() override { Step(0, -1); }
  void IncTaxRate2() override { Step(1, 1); }
  void DecTaxRate2() override { Step(1, -1); }
  void IncTaxRate3() override { Step(2, 1); }
  void DecTaxRate3() override { Step(2, -1); }
  int GetTaxRate1() override { return m_aiRates[0]; }
  int GetTaxRate2() override { return m_aiRates[1]; }
  int GetTaxRate3() override { return m_aiRates[2]; }
  // OK: the rates sent and the window closed for the castle guild's master
  // (1); else text 1135 in the chat and the window stays (0).
  int SendRates();
  int OnChar(int) override { return 0; }
  int OnImeComposition(HWND, WPARAM, LPARAM) override { return 0; }
  int OnKeyDown(int) override { return 0; }
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;

  int32_t m_aiRates[3] = {};

 private:
  void Step(int rate, int by);
  int ToButtons(int (BCButton::*handler)(int, int), int x, int y);
};

class BCCastleTaxWithdrawPanel : public BCPanel {
 public:
  BCCastleTaxWithdrawPanel() : BCPanel(CASTLE_TAX_WITHDRAW_PANEL_ID) {}
  int Init(const PanelDef* def, int arg) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  void Release() override;
  // Nothing when open or without the player's unit; text 1185 for one who
  // is not a guild master; else shown, the total 0 and 372 sent.
  void Open() override;
  // Hidden, the amount box closed.
  void Close() override;
  // The amount box first when it is open, else the window.
  void CloseTopmost() override;
  void OpenTaxBox() override;
  void CloseTaxBox() override;
  int64_t GetTaxAmount() override;
  void Draw() override;
  int OnChar(int ch) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int key) override;
  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;

  BCMoneyInputBox m_taxBox;

 private:
  int ToControls(int (BCButton::*handler)(int, int), int (BCMoneyInputBox::*boxHandler)(int, int), int x, int y);
};
