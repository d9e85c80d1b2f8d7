// The UI manager's front of its dialogs and popups: each member tests its
// window and forwards one operation.
#include <mutex>

#include "core/defs/script_table.h"
#include "objects/my_unit_holder.h"
#include "ui/balloon_msg_menu.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
// Slots of m_apNpcDialogs: one dialog class serves all three windows.
constexpr int kNpcDialog = 0;
constexpr int kPortalDialog = 1;
constexpr int kBossDialog = 2;
constexpr int kListMode = 1;
constexpr int kTeleportListMode = 4;

// Folds a missing and a hidden dialog into null, so callers need a single test.
BCNpcDialog* ShownDialog(BCNpcDialog* dialog) { return dialog && dialog->m_bVisible ? dialog : nullptr; }

// The picture a script's page is drawn on; 0 without the script.
int ScriptForm(int scriptId) {
  const BSScriptRecord* script = g_bcScriptTable.Find(scriptId);
  return script ? script->iValue1 : 0;
}

bool ShowsList(const BCNpcDialog* dialog) {
  // Being visible is not enough: a shown dialog counts only in mode 1 or 4. Both busy queries
  // below rest on this test.
  return dialog && dialog->m_bVisible && (dialog->m_iMode == kListMode || dialog->m_iMode == kTeleportListMode);
}

// The gift lock while it exists (the popups are used before Init only in
// tests that do not share them).
std::unique_lock<std::recursive_mutex> LockGifts() {
  // A unique_lock built without a mutex owns nothing and releases nothing, so callers can hold the
  // result in either case.
  return g_csGiftPanel ? std::unique_lock<std::recursive_mutex>(*g_csGiftPanel)
                       : std::unique_lock<std::recursive_mutex>();
}
}  // namespace

int BCUI::OpenNpcDialog(intptr_t npc, int npcId, int index) {
  BCNpcDialog* dialog = m_apNpcDialogs[kNpcDialog];
  if (!dialog) return 0;
  dialog->Open(int(npc), npcId, index, ScriptForm(npcId));
  // Success is read from the visible flag, so an opening that leaves the dialog hidden answers 0.
  return dialog->m_bVisible ? 1 : 0;
}

void BCUI::ReopenNpcDialog(intptr_t npc, int npcId) {
  BCNpcDialog* dialog = m_apNpcDialogs[kNpcDialog];
  if (!g_bcMyUnit.GetUnit() || !dialog || npcId == 0) return;
  // Stricter than OpenNpcDialog, which goes on with form 0 when the script is missing; here
  // nothing opens or changes.
  if (!g_bcScriptTable.Find(npcId)) return;
  dialog->OpenInState3(int(npc), npcId, 0, ScriptForm(npcId));
}

void BCUI::ShowNpcQuestEntry(intptr_t npcRecord, int entry) {
  BCNpcDialog* dialog = m_apNpcDialogs[kNpcDialog];
  if (!dialog) return;
  // An open page is closed first, so the quest entry starts from a closed dialog.
  dialog->Close();
  dialog->OpenQuestEntry(npcRecord, entry);
}

void BCUI::HideNpcDialog() {
  // This is a real Close, not just a cleared visible flag. The NPC service lines call it around
  // their openers, so a missing dialog must be harmless.
  if (BCNpcDialog* dialog = m_apNpcDialogs[kNpcDialog]) dialog->Close();
}

void BCUI::CloseBossMobDialog() {
  if (BCNpcDialog* dialog = m_apNpcDialogs[kBossDialog]) dialog->Close();
}

// Answers 1 when a shown dialog was told to scroll, whether or not its page moved; 0 means no
// dialog took the scroll.
int BCUI::NpcDialogScrollUp() {
  BCNpcDialog* dialog = ShownDialog(m_apNpcDialogs[kNpcDialog]);
  if (!dialog) return 0;
  dialog->ScrollUp();
  return 1;
}

int BCUI::NpcDialogScrollDown() {
  BCNpcDialog* dialog = ShownDialog(m_apNpcDialogs[kNpcDialog]);
  if (!dialog) return 0;
  dialog->ScrollDown();
  return 1;
}

int BCUI::PortalDialogScrollUp() {
  BCNpcDialog* dialog = ShownDialog(m_apNpcDialogs[kPortalDialog]);
  if (!dialog) return 0;
  dialog->ScrollUp();
  return 1;
}

int BCUI::PortalDialogScrollDown() {
  BCNpcDialog* dialog = ShownDialog(m_apNpcDialogs[kPortalDialog]);
  if (!dialog) return 0;
  dialog->ScrollDown();
  return 1;
}

// Null means that the portal dialog is missing or hidden, so callers must test the result before
// using it as text.
const char* BCUI::GetPortalDialogInputText() {
  BCNpcDialog* dialog = ShownDialog(m_apNpcDialogs[kPortalDialog]);
  return dialog ? dialog->GetInputText1() : nullptr;
}

const char* BCUI::GetPortalDialogInputText2() {
  BCNpcDialog* dialog = ShownDialog(m_apNpcDialogs[kPortalDialog]);
  return dialog ? dialog->GetInputText2() : nullptr;
}

// Visibility is not required, since a page may be opened from the hidden state. The answer 1 says
// that the dialog exists, not that the page came up.
int BCUI::OpenPortalScrollPage(int item) {
  BCNpcDialog* dialog = m_apNpcDialogs[kPortalDialog];
  if (!dialog) return 0;
  dialog->OpenScrollPage(item);
  return 1;
}

int BCUI::OpenPortalScrollPage2(int item) {
  BCNpcDialog* dialog = m_apNpcDialogs[kPortalDialog];
  if (!dialog) return 0;
  dialog->OpenScrollPage2(item);
  return 1;
}

int BCUI::OpenBossDialogPage() {
  BCNpcDialog* dialog = m_apNpcDialogs[kBossDialog];
  if (!dialog) return 0;
  dialog->OpenBossPage();
  return 1;
}

int BCUI::OpenNpcTalkPage(int value, int tableRow) {
  BCNpcDialog* dialog = m_apNpcDialogs[kNpcDialog];
  if (!dialog) return 0;
  dialog->OpenChoiceList(value, tableRow);
  return 1;
}

int BCUI::StartPortalDialogInput(int a, int value) {
  BCNpcDialog* dialog = m_apNpcDialogs[kPortalDialog];
  if (!dialog) return 0;
  dialog->StartInput(a, value);
  return 1;
}

int BCUI::ClosePortalDialogInput() {
  BCNpcDialog* dialog = m_apNpcDialogs[kPortalDialog];
  if (!dialog) return 0;
  dialog->CloseInput();
  return 1;
}

int BCUI::IsPortalDialogBusy() { return ShowsList(m_apNpcDialogs[kPortalDialog]) ? 1 : 0; }

int BCUI::IsNpcDialogBusy() { return ShowsList(m_apNpcDialogs[kNpcDialog]) ? 1 : 0; }

BCBalloonMsgMenu* BCUI::OpenBalloonMenu(int x, int y, const char* const lines[BALLOON_OPEN_LINES],
                                        const char* const choices[BALLOON_CHOICE_COUNT],
                                        const BalloonAction actions[BALLOON_CHOICE_COUNT]) {
  // Called from one of the old menu's choices, the old menu is still
  // passing that click on: it is hidden now and freed when the click ends.
  DestroyBalloon(m_pBalloonMenu);
  // The modal state is cleared before the allocation, so if that fails no pointer to the old menu
  // remains. Pointer and flag change together: null goes with 1, a menu with 0.
  m_pModalPopup = nullptr;
  m_bNoModalPopup = 1;
  // The nothrow form returns null on failure instead of throwing, which is what the next test
  // relies on.
  m_pBalloonMenu = new (std::nothrow) BCBalloonMsgMenu;
  if (!m_pBalloonMenu) return nullptr;
  m_pModalPopup = m_pBalloonMenu;
  m_bNoModalPopup = 0;
  return m_pBalloonMenu->Open(x, y, lines, choices, actions);
}

void BCUI::ReopenBalloonMenu(int x, int y, const char* const lines[BALLOON_OPEN_LINES],
                             const char* const choices[BALLOON_CHOICE_COUNT_EX],
                             const BalloonAction actions[BALLOON_CHOICE_COUNT_EX]) {
  // Reuses the menu that OpenBalloonMenu created and makes it modal again; without one it does
  // nothing.
  if (!m_pBalloonMenu) return;
  m_pModalPopup = m_pBalloonMenu;
  m_bNoModalPopup = 0;
  m_pBalloonMenu->OpenEx(x, y, lines, choices, actions);
}

void BCUI::CloseBalloonMenu() {
  if (!m_pBalloonMenu) return;
  // The modal state is released before the menu closes. m_pBalloonMenu itself is kept, so
  // ReopenBalloonMenu can show the same menu later.
  m_pModalPopup = nullptr;
  m_bNoModalPopup = 1;
  m_pBalloonMenu->Close();
}

void BCUI::PopupLButtonUp(int x, int y) {
  if (m_pBalloonMenu) m_pBalloonMenu->OnLButtonUp(x, y);
}

void BCUI::PopupLButtonDown(int x, int y) {
  if (m_pBalloonMenu) m_pBalloonMenu->OnLButtonDown(x, y);
}

void BCUI::CloseTalkWindow(const char* name) { m_talkWindows.Close(name); }

void BCUI::AddTalkWindowLine(const char* text, const char* name) { m_talkWindows.AddLine(text, name); }

void BCUI::TalkWindowsOnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  m_talkWindows.OnImeComposition(window, wParam, lParam);
}

// A null name opens the input with an empty one.
void BCUI::OpenInstantMsgInput(const char* name) { m_instantMsgInput.Open(name ? name : ""); }

void BCUI::CloseInstantMsgInput() { m_instantMsgInput.Close(); }
void BCUI::InstantMsgScrollUp() { m_instantMsgInput.ScrollUp(); }
void BCUI::InstantMsgScrollDown() { m_instantMsgInput.ScrollDown(); }

void BCUI::OpenGiftPopup(const void* giftRecord, const char* text) {
  // Held to the end of the function, so that finding a hidden popup and filling it form one step
  // for other threads using this lock.
  auto lock = LockGifts();
  for (auto& popup : m_giftPanel) {
    // The first hidden popup takes the gift. When all are shown, the loop ends without filling
    // one.
    if (!popup || popup->m_bVisible) continue;
    popup->Fill(giftRecord, text);
    return;
  }
}

void BCUI::FillQueuedGiftPopups() {
  GiftNoticeQueue::Notice notices[GIFT_POPUP_COUNT];
  // The notices are taken out of the queue first. The gift lock is then taken anew for each popup
  // by OpenGiftPopup, not held over the whole batch.
  const int count = g_giftNoticeQueue.TakeAll(notices);
  for (int i = 0; i < count; ++i) OpenGiftPopup(notices[i].abyRecord, notices[i].szText);
}

int BCUI::CloseTopmostGiftPopup() {
  auto lock = LockGifts();
  // The highest index counts as topmost: with popups 0 and 1 shown, the first call closes 1 and
  // the next closes 0. The answer 0 means that none was shown.
  for (int i = UI_GIFT_POPUP_COUNT - 1; i >= 0; --i) {
    BCGiftPanelPanel* popup = m_giftPanel[i].get();
    if (popup && popup->m_bVisible) {
      popup->Close();
      return 1;
    }
  }
  return 0;
}

void BCUI::CloseGiftPopup(int index) {
  // The index comes from a button's argument: one outside the popups
  // closes nothing.
  if (index < 0 || index >= UI_GIFT_POPUP_COUNT) return;
  auto lock = LockGifts();
  if (BCGiftPanelPanel* popup = m_giftPanel[index].get()) popup->Close();
}

void BCUI::StartFishingGauge() { m_fishingGauge.Start(); }

int BCUI::IsFishingGaugeActive() { return m_fishingGauge.m_bActive ? 1 : 0; }

// Outside fishing this answers 0 and the gauge sends nothing; otherwise the answer is the gauge's
// own.
int BCUI::TryFishingCatch() { return IsPlayerFishing() ? m_fishingGauge.SendResult(0) : 0; }
