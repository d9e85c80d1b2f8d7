/*
 * Turns button presses into calls on the global UI manager, g_bcUI. The simple buttons pass a
 * fixed index to ClosePanelAt, OpenBox or CloseBox, and the stat buttons pass a BCPanel member to
 * StatPoint, which checks the zone first. The others call the manager or look up a window
 * themselves. Windows are looked up anew on each press and skipped when missing, so no pointer is
 * kept between presses. OnChatTab does more: it also resets the chat line and the input method, in
 * a fixed order.
 */
#include "uimgr/callbacks/forwarding_callbacks.h"

#include "Share/chat_channel.h"
#include "core/state/current_zone.h"
#include "ui/ime_mgr.h"
#include "ui/money_input_box.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"

namespace {
constexpr int kCharAttr = 1;
constexpr int kChatOptions = 60;
constexpr int kHelp = 28;
constexpr int kWhisperChannel = 2;
constexpr int kTextNoStatsHere = 1571;

// The answer is 1 whether or not there was a window to close, so the close buttons never report a
// failure.
int32_t ClosePanelAt(int index) {
  if (BCPanel* panel = g_bcUI.GetPanel(index)) panel->Close();
  return 1;
}

int32_t CloseBox(int index) {
  g_bcUI.GetInputBox(index)->Close();
  return 1;
}

int32_t OpenBox(int index) {
  g_bcUI.GetInputBox(index)->Open();
  return 1;
}

// The zones of the arena events keep the stats as they are.
bool StatsLocked() { return g_iCurrentZone == 37 || g_iCurrentZone == 38; }

// One body for the ten stat buttons: op picks the BCPanel member to run and value is the button's
// first argument, narrowed to int. The zone is tested before the window is looked up, so a refused
// press changes no points and hands back ReportLine's result instead of 1.
int32_t StatPoint(void (BCPanel::*op)(int), intptr_t value) {
  if (StatsLocked()) return ReportLine(kTextNoStatsHere);
  if (BCPanel* panel = g_bcUI.GetPanel(kCharAttr)) (panel->*op)(int(value));
  return 1;
}
}  // namespace

// In this block the number is the window's index in the UI manager and the only thing that differs
// between the functions. A changed window index must be changed here too, or the button closes
// another window.
int32_t OnTradePanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(2); }
int32_t OnSkillTradePanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(3); }
int32_t OnSkillPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(4); }
int32_t OnAnimalTradePanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(7); }
int32_t OnAlggagiPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(13); }
int32_t OnChangoPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(15); }
int32_t OnJewel2ItemPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(16); }
int32_t OnSohwansuBuhwalPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(18); }
int32_t OnCardTradePanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(20); }
int32_t OnMakeGuildPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(23); }
int32_t OnRegisterGuildMarkPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(26); }
int32_t OnSohwansuTransferPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(33); }
int32_t OnMake400ItemPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(38); }
int32_t OnMakeRainbowItemPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(39); }
int32_t OnExchangeGradeItemPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(40); }
int32_t OnExchangeRareOptionPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(41); }
int32_t OnExchangeRainbowDalPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(43); }
int32_t OnMergeRainbowPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(44); }
int32_t OnSplitDalPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(49); }
int32_t OnMake500ToHeroTearsPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(57); }
int32_t OnRareJewel2ItemPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(65); }
int32_t OnMakeRareJewel2ItemPanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(66); }
int32_t OnSplitMagicStonePanelClose(intptr_t, intptr_t, BCButton*) { return ClosePanelAt(92); }

// The number in each name is the box index it passes on, for the open and close buttons alike.
int32_t OnOpenInputBox3(intptr_t, intptr_t, BCButton*) { return OpenBox(3); }
int32_t OnOpenInputBox4(intptr_t, intptr_t, BCButton*) { return OpenBox(4); }
int32_t OnOpenInputBox5(intptr_t, intptr_t, BCButton*) { return OpenBox(5); }
int32_t OnCloseInputBox0(intptr_t, intptr_t, BCButton*) { return CloseBox(0); }
int32_t OnCloseInputBox1(intptr_t, intptr_t, BCButton*) { return CloseBox(1); }
int32_t OnCloseInputBox3(intptr_t, intptr_t, BCButton*) { return CloseBox(3); }
int32_t OnCloseInputBox4(intptr_t, intptr_t, BCButton*) { return CloseBox(4); }
int32_t OnCloseInputBox5(intptr_t, intptr_t, BCButton*) { return CloseBox(5); }
int32_t OnCloseInputBox7(intptr_t, intptr_t, BCButton*) { return CloseBox(7); }
int32_t OnCloseInputBox8(intptr_t, intptr_t, BCButton*) { return CloseBox(8); }
int32_t OnCloseInputBox14(intptr_t, intptr_t, BCButton*) { return CloseBox(14); }
int32_t OnCloseInputBox15(intptr_t, intptr_t, BCButton*) { return CloseBox(15); }
// Message boxes are not input boxes: this goes through the manager's own member, which ignores a
// missing box.
int32_t OnCloseMsgBox3(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox3();
  return 1;
}

// The list arrows leave the work to the manager and do not look up a window here.
int32_t OnAnimalTradeListDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.AnimalTradeListDown();
  return 1;
}
int32_t OnAnimalTradeListUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.AnimalTradeListUp();
  return 1;
}
int32_t OnSkillListDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.SkillListDown();
  return 1;
}
int32_t OnSkillListUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.SkillListUp();
  return 1;
}
// The tab number from the button becomes the selected id unchanged; no range check is made here.
int32_t OnSkillTab(intptr_t tab, intptr_t, BCButton*) {
  g_bcUI.SkillSetSelectedId(int(tab));
  return 1;
}
// Unlike the list and point buttons of the same window, this one looks up window 4 itself and
// calls the member on it.
int32_t OnSkillConfirm(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(4)) panel->ConfirmSkillPoints();
  return 1;
}
// The row is passed on as the button holds it, without a range check. The same goes for the other
// three point buttons.
int32_t OnSkillPointAdd(intptr_t row, intptr_t, BCButton*) {
  g_bcUI.SkillAddSkillPoint(int(row));
  return 1;
}
int32_t OnSkillPointRemove(intptr_t row, intptr_t, BCButton*) {
  g_bcUI.SkillRemoveSkillPoint(int(row));
  return 1;
}
// The step of ten is an operation of its own in the manager, not ten calls of the single step, so
// a change to one does not carry over to the other.
int32_t OnSkillPointAdd10(intptr_t row, intptr_t, BCButton*) {
  g_bcUI.SkillAddSkillPoints10(int(row));
  return 1;
}
int32_t OnSkillPointRemove10(intptr_t row, intptr_t, BCButton*) {
  g_bcUI.SkillRemoveSkillPoints10(int(row));
  return 1;
}

// Which stat operation runs is fixed by the member pointer, not by the argument; value is only
// handed to that member.
int32_t OnStatPointAdd1(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::AddStatPoint1, value); }
int32_t OnStatPointAdd2(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::AddStatPoint2, value); }
int32_t OnStatPointAdd3(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::AddStatPoint3, value); }
int32_t OnStatPointAdd4(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::AddStatPoint4, value); }
int32_t OnStatPointAdd5(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::AddStatPoint5, value); }
// Removing goes through StatPoint as well, so zones 37 and 38 refuse it just like adding.
int32_t OnStatPointRemove1(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::RemoveStatPoint1, value); }
int32_t OnStatPointRemove2(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::RemoveStatPoint2, value); }
int32_t OnStatPointRemove3(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::RemoveStatPoint3, value); }
int32_t OnStatPointRemove4(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::RemoveStatPoint4, value); }
int32_t OnStatPointRemove5(intptr_t value, intptr_t, BCButton*) { return StatPoint(&BCPanel::RemoveStatPoint5, value); }

int32_t OnSkillTradeListUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.SkillTradeTradeListUp();
  return 1;
}
int32_t OnSkillTradeListDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.SkillTradeTradeListDown();
  return 1;
}

// The button's first argument is passed through and tells the manager which notice is meant.
int32_t OnChangoNotice(intptr_t value, intptr_t, BCButton*) {
  g_bcUI.ChangoShowStorageNotice(int(value));
  return 1;
}
// The four money box buttons that start here all act on window 15. Each does nothing but answer 1
// when that window is missing.
int32_t OnChangoDeposit(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(15)) panel->OpenDepositBox();
  return 1;
}
int32_t OnChangoWithdraw(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(15)) panel->OpenWithdrawBox();
  return 1;
}
int32_t OnChangoDepositBoxClose(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(15)) panel->CloseDepositBox();
  return 1;
}
int32_t OnChangoStorageBoxClose(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(15)) panel->CloseStorageBox();
  return 1;
}
// The box belongs to window 11, which is asked to close it; the window itself is not closed here.
int32_t OnP2PTradeMoneyBoxClose(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(11)) panel->CloseMoneyBox();
  return 1;
}
int32_t OnTradeInputBox1Close(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(2)) panel->CloseInputBox1();
  return 1;
}

// There are two pairs of arrows with similar names. ChatScrollUp and ChatScrollChatUp are separate
// operations of the manager, so the pairs can't be swapped.
int32_t OnChatScrollUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ChatScrollUp();
  return 1;
}
int32_t OnChatScrollDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ChatScrollDown();
  return 1;
}
int32_t OnChatScrollChatUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ChatScrollChatUp();
  return 1;
}
int32_t OnChatScrollChatDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ChatScrollChatDown();
  return 1;
}

int32_t OnChatOptionButton(intptr_t, intptr_t, BCButton*) {
  BCPanel* options = g_bcUI.GetPanel(kChatOptions);
  if (!options) return 1;
  options->Toggle();
  // Read after the toggle: the window is raised when the press opened it, and left alone when the
  // press closed it.
  if (options->m_bVisible) g_bcUI.BringPanelToFront(kChatOptions);
  return 1;
}

int32_t OnChatTab(intptr_t channel, intptr_t, BCButton*) {
  // Must be read before the tab is selected, or the test below could see the new channel instead
  // of the one the player came from.
  const int before = g_iChatChannel;
  g_bcUI.ChatSelectChatTab(int(channel));
  // The reset runs only on entering the whisper channel: from 0 to 2 the line is emptied, from 2
  // to 2 a half-typed whisper stays, and from 2 to 0 the text stays as well. The tab itself is
  // selected in all three cases.
  if (channel != kWhisperChannel || before == kWhisperChannel || !g_pChatInput) return 1;
  // A fresh whisper line: the old text goes and the input method starts
  // again on the emptied field before the partner's name is typed.
  g_pChatInput->Clear();
  g_pChatInput->m_bActive = 0;
  g_bcImeMgr.Disable();
  // The field is marked active again before the input method is enabled, mirroring the switch-off
  // above, where the mark goes first too.
  g_pChatInput->m_bActive = 1;
  g_bcImeMgr.Enable();
  // Comes last, since clearing the line after it would wipe the name again.
  InsertWhisperTarget();
  return 1;
}

// Not a toggle: pressing again while the window is open shows the requested page instead of
// closing it.
int32_t OnHelpPageButton(intptr_t page, intptr_t, BCButton*) {
  BCPanel* help = g_bcUI.GetPanel(kHelp);
  if (!help) return 1;
  help->OpenPage(int(page));
  g_bcUI.BringPanelToFront(kHelp);
  return 1;
}

int32_t OnGiftPanelChoice(intptr_t index, intptr_t, BCButton*) {
  // CloseGiftPopup takes the gift lock around the one call.
  g_bcUI.CloseGiftPopup(int(index));
  return 1;
}

// Closes the dialog's input only; ClosePortalDialog is the separate call that closes the dialog.
int32_t OnPortalDialogInputClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ClosePortalDialogInput();
  return 1;
}
