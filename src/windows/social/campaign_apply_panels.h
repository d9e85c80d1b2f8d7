// The two friend-campaign dialogs (panels 54 and 61): a name box in which
// the player types another player's name. One class; the kind picks the
// box set-up, what opening gives the box and what the second button does.
// While open, each shows whatever guild result arrives and then closes.
#pragma once

#include <cstdint>

#include "ui/button_def.h"
#include "ui/money_input_box.h"
#include "ui/panel.h"

inline constexpr int CAMPAIGN_APPLY_PANEL_ID = 54;
inline constexpr int CAMPAIGN_APPLY2_PANEL_ID = 61;
inline constexpr int CAMPAIGN_BACK_ARG = 636;

// The name waiting for confirmation is g_szCampaignName
// (uimgr/requests/campaign_invite.h), which the confirmation box fills.

// Back of the first dialog: closes panel 54 and asks the NPC dialog to
// start again with (a, 636).
int32_t OnCampaignBack(intptr_t a, intptr_t c, BCButton*);
// The guild result's message for a code, empty for -1.
void FormatCampaignGuildResult(int code, const char* name, int32_t value, char* out, int size);

class BCApplyChinguCampaignPanel : public BCPanel {
 public:
  // second: 0 for the first dialog (54), 1 for the second (61).
  explicit BCApplyChinguCampaignPanel(int second = 0)
      : BCPanel(second ? CAMPAIGN_APPLY2_PANEL_ID : CAMPAIGN_APPLY_PANEL_ID), m_bSecond(second) {}

  int Init(const PanelDef* def, int arg) override;
  void Draw() override;
  int HitTest(int x, int y) override;
  void DrawTooltip() override {}
  void OpenWith(int a) override;
  void Close() override;
  void Poll() override;
  int OnChar(int ch) override;
  int OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) override;
  int OnKeyDown(int key) override;
  const char* GetCampaignNameInput() override;

  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  BCMoneyInputBox m_box;
  int32_t m_bSecond = 0;

 private:
  int LeftButton(int (BCButton::*control)(int, int), int (BCMoneyInputBox::*box)(int, int), int x, int y);
  int RightButton(int (BCMoneyInputBox::*box)(int, int), int x, int y);
};

class BCApplyChinguCampaignPanel2 : public BCApplyChinguCampaignPanel {
 public:
  BCApplyChinguCampaignPanel2() : BCApplyChinguCampaignPanel(1) {}
};
