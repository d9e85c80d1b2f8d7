// The window openers and dialog closers the NPC actions call.
#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "ui/message_menu.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"
#include "windows/social/guild_records.h"

namespace {
// Opens the windows that NPC lines lead to and sends the guild and alliance information requests.
// Many openers go through three local helpers that fetch a panel by its index, open it and raise
// it only if it really became visible. Some methods also put away the dialog, inventory or trade
// window, while others leave that to the caller. In the two information requests the order of
// clearing, opening and sending matters, and it differs between them.
constexpr int kCardTrade = 20, kMakeGuild = 23, kBreakGuild = 24, kRegisterGuildMark = 26;
constexpr int kSohwansuTransfer = 33, kCopyRare = 36, kMerge2Jewel = 37, kCopyItemGrade = 42;
constexpr int kMergeRainbow = 44, kMake500 = 46, kMake500To400 = 47, kSplitCard = 51, kSanta = 58;
constexpr int kMakeGuildYonhab = 59, kSwim = 63, kPumpkin = 67, kMergeMagicStone = 88, kWorldCupFlag = 91;
// An index into m_apNpcDialogs, not into the panels that GetPanel looks up.
constexpr int kPortalDialog = 1;
constexpr int kP2PTrade = 11;
constexpr int kTextNoGuild = 194, kTextNoYonhab = 1192, kTextCampaignInvite = 612;

// The openings' common end: to the front when the window became visible.
void OpenWithOn(BCUI& ui, int index, int a) {
  // A missing panel is passed over silently; the caller gets no sign of it.
  if (BCPanel* panel = ui.GetPanel(index)) {
    panel->OpenWith(a);
    // A window may decide not to show when opened, and a hidden one must not be brought forward.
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
  if (BCPanel* panel = ui.GetPanel(index)) {
    panel->OpenWith(0);
    // The mode is set even if the window stayed hidden.
    panel->SetBreakResult(mode);
    if (panel->m_bVisible) ui.BringPanelToFront(index);
  }
}
}  // namespace

void BCUI::CloseNpcDialog() { HideNpcDialog(); }

void BCUI::ClosePortalDialog() {
  if (BCNpcDialog* portal = m_apNpcDialogs[kPortalDialog]) portal->Close();
}

int BCUI::ShowNoticeBox(const char* text) {
  // Null text shows an empty box. The OK button is the only one, so the closing callback takes the
  // first callback slot and the second stays null.
  return ShowMsgBox(text ? text : "", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 1);
}

// The inventory and trade windows are put away even when the panel does not exist.
void BCUI::OpenNpcPanel(int index, int a) {
  OpenWithOn(*this, index, a);
  DeactivateInvPanel();
  CloseTradePanel();
}

// This opener and the five after it leave the inventory and trade windows as they are, unlike
// OpenNpcPanel and the two 500 openers below.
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

void BCUI::OpenMake500To400ItemPanel(int a) {
  // This window takes one value from the caller; the second argument is fixed at 0.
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

// Wraps the plain opener for use from a dialog: the dialog is hidden first and the inventory last,
// so the new window does not share the screen with them.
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

void BCUI::OpenBreakGuildPanel(int mode) { OpenWithMode(*this, kBreakGuild, mode); }

void BCUI::OpenRareJewel2ItemFromNpc(int v) {
  HideNpcDialog();
  OpenRareJewel2ItemPanel(v);
  DeactivateInvPanel();
}

void BCUI::OpenMakeRareJewel2ItemFromNpc(int v) {
  HideNpcDialog();
  OpenMakeRareJewel2ItemPanel(v);
  DeactivateInvPanel();
}

void BCUI::OpenGuildInfoWindow() { OpenShowGuildInfoPanel(); }
void BCUI::OpenGuildYonhabInfoWindow() { OpenShowGuildInfoYonhabPanel(); }

int BCUI::RequestGuildInfo() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  if (me->m_byGuildRank == 0) {
    ShowNoticeBox(g_bcTextList.GetText(kTextNoGuild));
    return 0;
  }
  // An older answer goes before the request: the window opens after the
  // send, and a near server's answer may arrive while it loads.
  g_guildInfo.Clear();
  // Sent before the window opens, which works because the record was emptied just above.
  // RequestGuildYonhabInfo needs the opposite order, so the two must not be made alike.
  SendRequestBody(UI_MSG_GUILD_INFO, nullptr, 0);
  HideNpcDialog();
  OpenGuildInfoWindow();
  return 1;
}

int BCUI::RequestGuildYonhabInfo() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  // The alliance is the guild's: no guild or no alliance flag means none.
  if (me->m_byGuildRank == 0 || !me->m_unitPD || me->m_unitPD->m_byAllianceFlag == 0) {
    // A player without a record gets the same text as one whose guild has no alliance.
    ShowNoticeBox(g_bcTextList.GetText(kTextNoYonhab));
    return 0;
  }
  HideNpcDialog();
  // Opened first: the window empties the answer record as it opens, so a
  // fast answer to a request sent before would be lost.
  OpenGuildYonhabInfoWindow();
  SendRequestBody(UI_MSG_YONHAB_INFO, nullptr, 0);
  return 1;
}

void BCUI::NotifyP2PTradeWindow() {
  // Without a visible trade window there is nothing to end, so the end box is not shown either.
  if (!IsPanelVisible(kP2PTrade)) return;
  ShowTradeEndBox();
  CloseP2PTradePanel();
}

void BCUI::ShowCampaignInvite(const char* name) {
  // The box below is given this copy, so the caller's name need not outlive the call. The copy is
  // made even if box 0 is missing, and a null name becomes an empty one.
  SafeCopyDbcs(g_szCampaignName, name ? name : "", CAMPAIGN_NAME_SIZE - 1);
  BCMessageMenu* box = m_pMsgMenu[0];
  if (!box) return;
  // Box 0 is shared with the other messages, so controls left by an earlier one are removed first.
  box->ClearControls();
  const char* text = g_bcTextList.GetText(kTextCampaignInvite);
  box->ShowCampaignEntry(text ? text : "", g_szCampaignName, MESSAGE_TYPE_YES_NO, OnNameRequest217Yes, OnMsgBoxClose, 0,
                         0);
}
