// The window openers and dialog closers the NPC actions call.
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "uimgr/ui_callbacks.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kCardTrade = 20, kMakeGuild = 23, kBreakGuild = 24, kRegisterGuildMark = 26;
constexpr int kSohwansuTransfer = 33, kCopyRare = 36, kMerge2Jewel = 37, kCopyItemGrade = 42;
constexpr int kMergeRainbow = 44, kMake500 = 46, kMake500To400 = 47, kSplitCard = 51, kSanta = 58;
constexpr int kMakeGuildYonhab = 59, kSwim = 63, kPumpkin = 67, kMergeMagicStone = 88, kWorldCupFlag = 91;
// Indexes m_apNpcDialogs, unlike the constants above, which index the panel table.
constexpr int kPortalDialog = 1;

// The openings' common end: to the front when the window became visible.
void OpenWithOn(BCUI& ui, int index, int a) {
  // GetPanel gives null for a slot this edition leaves empty, and the request is then dropped
  // silently. Visibility is read after OpenWith, so a window that stayed hidden does not move in
  // the depth order.
  if (BCPanel* panel = ui.GetPanel(index)) {
    panel->OpenWith(a);
    if (panel->m_bVisible) ui.BringPanelToFront(index);
  }
}
void OpenAtOn(BCUI& ui, int index, int a, int b) {
  if (BCPanel* panel = ui.GetPanel(index)) {
    panel->OpenAt(a, b);
    if (panel->m_bVisible) ui.BringPanelToFront(index);
  }
}
// OpenWith(0), then the window's result mode.
void OpenWithMode(BCUI& ui, int index, int mode) {
  // The mode is set after OpenWith and before the visibility test, so it reaches the window even
  // when that stays hidden.
  if (BCPanel* panel = ui.GetPanel(index)) {
    panel->OpenWith(0);
    panel->SetBreakResult(mode);
    if (panel->m_bVisible) ui.BringPanelToFront(index);
  }
}
}  // namespace

void BCUI::CloseNpcDialog() { HideNpcDialog(); }

void BCUI::ClosePortalDialog() {
  // The dialogs are null until Init has created them and again after a release.
  if (BCNpcDialog* portal = m_apNpcDialogs[kPortalDialog]) portal->Close();
}

// Null text becomes an empty string, so ShowMsgBox gets a real pointer either way.
int BCUI::ShowNoticeBox(const char* text) {
  return ShowMsgBox(text ? text : "", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 1);
}

// The inventory and trade windows are dealt with even if the index has no window or the window did
// not open.
void BCUI::OpenNpcPanel(int index, int a) {
  OpenWithOn(*this, index, a);
  DeactivateInvPanel();
  CloseTradePanel();
}

// This opener and the one-line ones below leave the inventory and trade windows alone; the longer
// ones close or deactivate them as well.
void BCUI::OpenCardTradePanel(int a, int b) { OpenAtOn(*this, kCardTrade, a, b); }
void BCUI::OpenSohwansuTransferPanel(int a, int b) { OpenAtOn(*this, kSohwansuTransfer, a, b); }
void BCUI::OpenCopyRarePanel(int a) { OpenWithOn(*this, kCopyRare, a); }
void BCUI::OpenMerge2JewelPanel(int a, int b) { OpenAtOn(*this, kMerge2Jewel, a, b); }
void BCUI::OpenCopyItemGradePanel(int a) { OpenWithOn(*this, kCopyItemGrade, a); }
void BCUI::OpenMergeRainbowPanel(int a) { OpenWithOn(*this, kMergeRainbow, a); }

void BCUI::OpenMake500ItemPanel(int a, int b) {
  OpenAtOn(*this, kMake500, a, b);
  DeactivateInvPanel();
  CloseTradePanel();
}

// Takes the two-argument opening with a fixed 0 as the second value.
void BCUI::OpenMake500To400ItemPanel(int a) {
  OpenAtOn(*this, kMake500To400, a, 0);
  DeactivateInvPanel();
  CloseTradePanel();
}

void BCUI::OpenSplitCardPanel(int a) {
  OpenWithOn(*this, kSplitCard, a);
  DeactivateInvPanel();
  CloseTradePanel();
}

void BCUI::OpenExchangeSanta2XMasMarblePanel() { OpenWithOn(*this, kSanta, 0); }
void BCUI::OpenExchangeSwim2BigWaterMelonPanel() { OpenWithOn(*this, kSwim, 0); }
void BCUI::OpenExchangePumpkinMask2ScrollPanel() { OpenWithOn(*this, kPumpkin, 0); }
void BCUI::OpenMergeMagicStonePanel(int a) { OpenWithOn(*this, kMergeMagicStone, a); }
void BCUI::OpenExchangeWorldCupFlagPanel() { OpenWithOn(*this, kWorldCupFlag, 0); }

void BCUI::OpenMakeGuildPanel() { OpenWithMode(*this, kMakeGuild, 0); }
void BCUI::OpenMakeGuildYonhabPanel() { OpenWithMode(*this, kMakeGuildYonhab, 0); }

// The dialog is hidden before the guild window opens. Unlike OpenNpcPanel, this does not call
// CloseTradePanel.
void BCUI::OpenMakeGuildFromNpc() {
  HideNpcDialog();
  OpenMakeGuildPanel();
  DeactivateInvPanel();
}

void BCUI::OpenMakeGuildYonhabFromNpc() {
  HideNpcDialog();
  OpenMakeGuildYonhabPanel();
  DeactivateInvPanel();
}

void BCUI::OpenRegisterGuildMarkPanel() { OpenWithOn(*this, kRegisterGuildMark, 0); }

// The caller's mode goes through SetBreakResult, the same path on which the two guild-making
// openers pass 0.
void BCUI::OpenBreakGuildPanel(int mode) { OpenWithMode(*this, kBreakGuild, mode); }
