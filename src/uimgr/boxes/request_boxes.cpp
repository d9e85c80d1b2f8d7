/*
 * Puts requests between players on message box 0 and keeps what the answer buttons need.
 * InstallRequestBoxes hooks this code into the network drains; a drained request then goes through
 * a small forwarder to a BCUI opener. An opener first tests the player's state, and may drop the
 * request or answer it at once; otherwise it copies the request into a pending record, builds one
 * line of text and shows the box with its callbacks. The records are globals because the drained
 * request is not kept beyond the call, while the buttons are pressed later. Guild, alliance and
 * guild war requests share g_guildRequest; request 167 and the talk request share g_peerRequest.
 */
#include "uimgr/boxes/request_boxes.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/duel_names.h"
#include "net/net_drain_hooks.h"
#include "net/ui_request_answers.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "ui/message_menu.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/requests/pending_requests.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui.h"
#include "windows/social/chat_lists.h"
#include "windows/trade/p2p_trade_requests.h"

// One record per kind of request, without a queue: a later request of the same kind overwrites the
// values and names kept here.
PendingNamedRequest g_partyInvite = {};
// Raised once the party invitation is on screen; a refused name returns before that and leaves the
// flag as it was.
int32_t g_bPartyInviteOpen = 0;
PendingNamedRequest g_matchRequest = {};
PendingNamedRequest g_tradeInvite = {};
PendingItem47709Request g_item47709Request = {};
// An occupied slot is recognised by a non-empty szName1, so a new peer request is turned away
// until the record is zeroed.
NetUIRequest g_peerRequest = {};
char g_szPartyInviteTarget[REQUEST_NAME_SIZE] = {};

namespace {
// Nation codes that change a rule or the word order: 3 adds a trade level limit and another talk
// box type, 4 places the name inside or after the text.
constexpr int kNationKel = 3;
constexpr int kNationGlobal = 4;
constexpr int kTradeMinLevelKel = 10;
constexpr int kStatePose = 1015;
constexpr int kStateBusy = 7036;
// Any of these three panels being visible blocks a trade invitation; a match request looks at the
// first one alone.
constexpr int kTradeWindow = 11;
constexpr int kTradeWindowB = 78;
constexpr int kTradeWindowC = 79;
constexpr int kNoGuildInviteZone = 28;
constexpr int kGuildWarMinLevel = 5;
constexpr int kGuildMaster = 1;
constexpr uint16_t kMsgGuildAnswer = 68;
constexpr uint16_t kMsgGuildWarAnswer = 196;
constexpr uint16_t kMsgYonhabAnswer = 283;
constexpr uint16_t kMsgItem47709Answer = 128;

constexpr int kTextAskParty = 44;
constexpr int kTextAskTrade = 45;
constexpr int kTextPartyInvitation = 46;
constexpr int kTextTradeInvitation = 47;
constexpr int kTextTradeClosed = 48;
constexpr int kTextTradeEnd = 49;
constexpr int kTextGuildWar = 181;
constexpr int kTextGuildInvitation = 184;
constexpr int kTextMatchRequest = 210;
constexpr int kTextAskItem47709 = 408;
constexpr int kTextItem47709Request = 409;
constexpr int kTextRequest167 = 530;
constexpr int kTextTalkRequest = 557;
constexpr int kTextGuildWarTail = 580;
constexpr int kTextYonhabInvitation = 944;
constexpr int kTextCursorItem = 1791;

constexpr int kLineSize = 512;

// May be null, so the openers test the result before they touch the box.
BCMessageMenu* Box() { return g_bcUI.m_pMsgMenu[0]; }

void Show(BCMessageMenu* box, const char* text, int type, UIButtonCallback yes, UIButtonCallback no,
          UIButtonCallback third) {
  // The arguments passed as zero are the same for all boxes shown through here; the openers differ
  // in text, type and the three callbacks. The guild war box goes through ShowGwBox instead.
  box->ShowMessage(text, type, yes, no, 0, 0, third, 0, 0, 0, 0, 0);
}

// "%s%s%s%s": the quoted name, then the text.
void QuotedLine(char (&line)[kLineSize], const char* name, int textId) {
  FormatQuotedNameText(line, sizeof line, name, textId);
}

// The text split at its line break, the middle put between the halves
// ("%s%s%s"), cut to the line on a character boundary.
void SplitLine(char (&line)[kLineSize], int textId, const char* middle) {
  // The limit is 511 bytes, which leaves room for the terminator in the 512-byte line.
  SafeCopyDbcs(line, SplitAroundLine(textId, middle).c_str(), kLineSize - 1);
}

// Compares without regard to case and at most 16 characters, the longest name a request field
// holds. A null unit or name counts as not the player's own.
int IsOwnName(const BCVoUnit* me, const char* name) {
  return me && name && strncasecmp(me->GetNickName(), name, REQUEST_NAME_SIZE - 1) == 0 ? 1 : 0;
}

// Zeroing also empties the names, and an empty name is what marks a record as free.
void ZeroRequest(NetUIRequest& r) { std::memset(&r, 0, sizeof r); }

// The struct copy brings over the plain values, but also the list link; that is cut so that the
// kept record never points into the drain's list. The names are then written again through
// PutNameField.
void KeepRequest(NetUIRequest& to, const NetUIRequest& from) {
  to = from;
  to.pNext = nullptr;
  PutNameField(to.szName1, from.szName1);
  PutNameField(to.szName2, from.szName2);
  PutNameField(to.szName3, from.szName3);
}

// A guild or alliance invitation kept and asked: the guild's name quoted,
// then its text; yes, no and the block button.
void AskGuildInvitation(const NetUIRequest& request, int textId, UIButtonCallback yes, UIButtonCallback no) {
  BCMessageMenu* box = Box();
  if (!box) return;
  // Kept before the text is built, since the line is made from the kept guild name and the buttons
  // answer from the same record.
  KeepRequest(g_guildRequest, request);
  box->ClearControls();
  char line[kLineSize];
  std::snprintf(line, sizeof line, "'%s'%s", g_guildRequest.szName3, TextOf(textId));
  Show(box, line, MESSAGE_TYPE_YES_NO_CUT, yes, no, OnGuildInviteBlock);
}

// The drains' entries.
void DrainPartyInvitation(uint32_t a, const char* name) { g_bcUI.ShowPartyInvitation(a, name); }
void DrainMatchRequest(uint32_t a, const char* name) { g_bcUI.ShowMatchRequest(a, name); }
void DrainNoticeBox(const char* text) { g_bcUI.ShowNoticeBox(text); }

// Chained after the window table's own handling of the trade requests.
void (*g_pfnOtherRequests)(const NetUIRequest* request) = nullptr;

// Request types with an opener here end in this switch; any other type goes to the handler that
// was installed before, or is dropped when there was none.
void DrainUIRequest(const NetUIRequest* r) {
  switch (r->byType) {
    case UI_REQUEST_TRADE_INVITE: g_bcUI.ShowTradeInvitation(r->a, r->szName1); return;
    case UI_REQUEST_GUILD_INVITE: g_bcUI.ShowGuildInvitation(*r); return;
    case UI_REQUEST_ITEM_47709: g_bcUI.ShowItem47709Request(r->a, r->szName1, r->b, r->szName2, r->c); return;
    case UI_REQUEST_167: g_bcUI.ShowRequest167(*r); return;
    case UI_REQUEST_TALK: g_bcUI.ShowTalkRequest(*r); return;
    case UI_REQUEST_GUILD_WAR: g_bcUI.ShowGuildWarDeclaration(*r); return;
    case UI_REQUEST_YONHAB_INVITE: g_bcUI.ShowYonhabInvitation(*r); return;
    default:
      if (g_pfnOtherRequests) g_pfnOtherRequests(r);
      return;
  }
}
}  // namespace

void ClearPendingRequests() {
  // Frees the peer slot; while its name stays set, ShowRequest167 and ShowTalkRequest return
  // without showing anything.
  ZeroRequest(g_peerRequest);
  g_bPartyInviteOpen = 0;
}

int GetPendingGuildWar(int* kind, int* minutes) {
  // The record is shared with guild and alliance invitations, so a name alone is not enough and
  // the type must match too. On 0 the two outputs are left unwritten.
  if (g_guildRequest.szName3[0] == 0 || g_guildRequest.byType != UI_REQUEST_GUILD_WAR) return 0;
  *kind = g_guildRequest.byD;
  *minutes = int(g_guildRequest.e);
  return 1;
}

void InstallRequestBoxes() {
  NetDrainHooks& h = g_netDrainHooks;
  h.pfnShowPartyInvitation = DrainPartyInvitation;
  h.pfnShowMatchRequest = DrainMatchRequest;
  h.pfnShowNoticeBox = DrainNoticeBox;
  // The test makes a second install harmless: without it DrainUIRequest would be saved as its own
  // fallback, and an unknown request type would recurse without end.
  if (h.pfnHandleUIRequest != DrainUIRequest) {
    g_pfnOtherRequests = h.pfnHandleUIRequest;
    h.pfnHandleUIRequest = DrainUIRequest;
  }
  g_messageMenuHooks.pfnGetPendingGuildWar = GetPendingGuildWar;
}

// ---- the player's own requests ----

void BCUI::AskPartyInvite(const char* name) {
  BCMessageMenu* box = Box();
  if (!box || !name) return;
  box->ClearControls();
  // The name is stored because the confirm callback is handed no name by this call.
  PutNameField(g_szPartyInviteTarget, name);
  char line[kLineSize];
  if (g_iNationCode == kNationGlobal) {
    // Room for 16 name characters, two quotes and the terminator: 19 bytes.
    char quoted[REQUEST_NAME_SIZE + 2];
    std::snprintf(quoted, sizeof quoted, "'%s'", g_szPartyInviteTarget);
    SplitLine(line, kTextAskParty, quoted);
  } else {
    QuotedLine(line, name, kTextAskParty);
  }
  Show(box, line, MESSAGE_TYPE_YES_NO, OnPartyInviteConfirm, OnMsgBoxClose, nullptr);
}

void BCUI::AskItem47709Request(const char* name) {
  BCMessageMenu* box = Box();
  if (!box || !name) return;
  box->ClearControls();
  char line[kLineSize];
  // For nation 4 the text comes first and the quoted name ends the question; elsewhere the quoted
  // name leads.
  if (g_iNationCode == kNationGlobal)
    std::snprintf(line, sizeof line, "%s '%s'?", TextOf(kTextAskItem47709), name);
  else
    std::snprintf(line, sizeof line, "'%s'%s", name, TextOf(kTextAskItem47709));
  Show(box, line, MESSAGE_TYPE_YES_NO, OnPlayerRequestConfirm, OnMsgBoxClose, nullptr);
}

void BCUI::AskTradeRequest(const char* name) {
  BCMessageMenu* box = Box();
  if (!box || !name) return;
  box->ClearControls();
  char line[kLineSize];
  if (g_iNationCode == kNationGlobal)
    std::snprintf(line, sizeof line, "%s %s?", TextOf(kTextAskTrade), name);
  else
    QuotedLine(line, name, kTextAskTrade);
  Show(box, line, MESSAGE_TYPE_YES_NO, OnP2PRequestYes, OnMsgBoxClose, nullptr);
}

// ---- notices ----

void BCUI::CloseTradeWithNotice() {
  // The trade panel is closed first, then the notice is shown.
  CloseP2PTradePanel();
  ShowNoticeBox(TextOf(kTextTradeClosed));
}

void BCUI::ShowTradeEndBox() {
  BCMessageMenu* box = Box();
  if (!box) return;
  box->ClearControls();
  Show(box, TextOf(kTextTradeEnd), MESSAGE_TYPE_OK, OnP2PTradeNoticeOk, nullptr, nullptr);
}

// ---- the requests of other players ----

void BCUI::ShowPartyInvitation(uint32_t a, const char* name) {
  BCMessageMenu* box = Box();
  if (!box) return;
  box->ClearControls();
  g_partyInvite.iValue = int32_t(a);
  PutNameField(g_partyInvite.szName, name);
  // The name is cut to the field before the test, so the test, the answer and the box all use the
  // same spelling. A refused name is answered at once and no box is shown.
  if (IsRefusedName(g_partyInvite.szName)) {
    SendPartyInvitationAnswer(PARTY_INVITE_REFUSED, a, g_partyInvite.szName);
    return;
  }
  char line[kLineSize];
  QuotedLine(line, g_partyInvite.szName, kTextPartyInvitation);
  Show(box, line, MESSAGE_TYPE_YES_NO_CUT, OnInviteAnswerYes, OnInviteAnswerNo, OnInviteBlock);
  g_bPartyInviteOpen = 1;
}

void BCUI::ShowTradeInvitation(uint32_t a, const char* name) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || !me->m_unitPD) return;
  // In nation 3 a player at level 9 gets no invitation box, and one at level 10 does.
  if (g_iNationCode == kNationKel && me->GetLevel() < kTradeMinLevelKel) return;
  const int state = me->GetCmdCode();
  if (state == kStatePose || state == kStateBusy || IsShopSetupOpen()) return;
  if (IsPanelVisible(kTradeWindow) || IsPanelVisible(kTradeWindowB) || IsPanelVisible(kTradeWindowC)) return;
  if (IsNpcDialogBusy() || IsMessageBox0Kind100(*this)) return;
  // With an item held on the cursor the invitation is dropped, but unlike the tests above this one
  // tells the player why in the chat.
  if (me->m_unitPD->m_mainBag.m_wHandDefId != 0) {
    AddSystemChatMsg(TextOf(kTextCursorItem));
    return;
  }
  // Reached after the state tests have passed, so an invitation dropped by them leaves these
  // panels open.
  CloseChangoPanel();
  DeactivateInvPanel();
  BCMessageMenu* box = Box();
  // A play confirmation already on the box is not replaced by an invitation.
  if (!box || box->m_iTag == MSG_BOX_KIND_PLAY_CONFIRM) return;
  box->ClearControls();
  g_tradeInvite.iValue = int32_t(a);
  PutNameField(g_tradeInvite.szName, name);
  // Ends without an answer being sent, whereas ShowPartyInvitation answers for a refused name.
  if (IsRefusedName(g_tradeInvite.szName)) return;
  char line[kLineSize];
  QuotedLine(line, g_tradeInvite.szName, kTextTradeInvitation);
  Show(box, line, MESSAGE_TYPE_YES_NO_CUT, OnP2PInviteYes, OnP2PInviteNo, OnRequestType1Block);
  // Marks the box as holding a trade invitation, so that code reading the tag can tell it from
  // other uses of box 0.
  box->m_iTag = MSG_BOX_KIND_TRADE_INVITE;
}

void BCUI::ShowMatchRequest(uint32_t a, const char* name) {
  BCMessageMenu* box = Box();
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!box || !me || me->GetCmdCode() == kStatePose || IsShopSetupOpen()) return;
  if (IsPanelVisible(kTradeWindow) || IsNpcDialogBusy() || IsMessageBox0Kind100(*this)) return;
  box->ClearControls();
  g_matchRequest.iValue = int32_t(a);
  PutNameField(g_matchRequest.szName, name);
  // Tests the chat ban list here, not the refused names used for party and trade invitations.
  if (IsChatBanned(g_matchRequest.szName)) return;
  // A first duel name already set means a duel is on record, and the new request is dropped.
  if (CopyDuelNames().szNames[0][0] != 0) return;
  char line[kLineSize];
  QuotedLine(line, g_matchRequest.szName, kTextMatchRequest);
  Show(box, line, MESSAGE_TYPE_YES_NO_CUT, OnTradeRequestYes, OnTradeRequestNo, OnTradeRequestBlock);
}

void BCUI::ShowItem47709Request(uint32_t a, const char* name1, uint32_t b, const char* name2, uint32_t c) {
  BCMessageMenu* box = Box();
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  // The second name is the one asked; a request whose second name is not the player's own is
  // ignored.
  if (!box || !me || !IsOwnName(me, name2)) return;
  // With the refuse setting on, answer code 5 goes out straight from the arguments, and the
  // pending record and the box stay untouched.
  if (me->m_unitPD && me->m_unitPD->m_byRefuseItemRequests) {
    SendItem47709Answer(kMsgItem47709Answer, 5, int32_t(a), int32_t(b), name1, name2, int32_t(c));
    return;
  }
  box->ClearControls();
  g_item47709Request.a = int32_t(a);
  g_item47709Request.b = int32_t(b);
  g_item47709Request.c = int32_t(c);
  PutNameField(g_item47709Request.szName1, name1);
  PutNameField(g_item47709Request.szName2, name2);
  char line[kLineSize];
  if (g_iNationCode == kNationGlobal)
    SplitLine(line, kTextItem47709Request, g_item47709Request.szName1);
  else
    std::snprintf(line, sizeof line, "'%s'%s", g_item47709Request.szName1, TextOf(kTextItem47709Request));
  Show(box, line, MESSAGE_TYPE_YES_NO, OnPlayerRequestYes, OnPlayerRequestNo, nullptr);
}

void BCUI::ShowGuildInvitation(const NetUIRequest& request) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (IsGuildRequestPending() || !me || g_iCurrentZone == kNoGuildInviteZone) return;
  // A player with a guild rank already cannot join another, so code 5 is sent without asking. A
  // refused name gets no answer at all, but the record is cleared in both cases.
  if (me->m_byGuildRank != 0) {
    if (!IsRefusedName(request.szName1)) SendGuildAnswer(kMsgGuildAnswer, 5, request, 0);
    ClearGuildRequest();
    return;
  }
  AskGuildInvitation(request, kTextGuildInvitation, OnGuildInviteYes, OnGuildInviteNo);
}

void BCUI::ShowYonhabInvitation(const NetUIRequest& request) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (IsGuildRequestPending() || !me) return;
  const bool allied = me->m_unitPD && me->m_unitPD->m_byAllianceFlag;
  // An alliance invitation can be accepted by the guild master of a guild without an alliance.
  // Being allied is judged first: an allied master answers 5, an unallied member of rank 2 answers
  // 14.
  if (allied || me->m_byGuildRank != kGuildMaster) {
    if (!IsRefusedName(request.szName1)) SendGuildAnswer(kMsgYonhabAnswer, allied ? 5 : 14, request, 0);
    ClearGuildRequest();
    return;
  }
  AskGuildInvitation(request, kTextYonhabInvitation, OnAllianceInviteYes, OnAllianceInviteNo);
}

void BCUI::ShowGuildWarDeclaration(const NetUIRequest& request) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  // A guild of grade 4 answers code 12 at once, while grade 5 goes on to the box. The record is
  // filled first because the answer is built from it.
  if (me->m_byGuildGrade < kGuildWarMinLevel) {
    KeepRequest(g_guildRequest, request);
    SendGuildAnswer(kMsgGuildWarAnswer, 12, g_guildRequest, 0);
    // Zeroed here too: a kept record would drop every later guild and
    // alliance invitation until the next zone entry.
    ClearGuildRequest();
    return;
  }
  BCMessageMenu* box = Box();
  if (!box) return;
  // Kept after the box is known to exist, so no war is left pending without a box to answer it. It
  // replaces whatever the shared guild record held.
  KeepRequest(g_guildRequest, request);
  box->ClearControls();
  char line[kLineSize];
  std::snprintf(line, sizeof line, "'%s'%s '%s'%s", g_guildRequest.szName3, TextOf(kTextGuildWar),
                g_guildRequest.szName1, TextOf(kTextGuildWarTail));
  box->ShowGwBox(line, MESSAGE_TYPE_YES_NO, OnRequest195Yes, OnRequest195No, 0, 0);
}

// Shared by the two peer requests. Callers must first check that g_peerRequest is free, as it is
// overwritten here. A refused name returns before the copy, so it does not occupy the slot.
static void ShowPeerRequest(const NetUIRequest& request, int textId, int type, UIButtonCallback yes,
                            UIButtonCallback no, UIButtonCallback third) {
  BCMessageMenu* box = Box();
  if (!box || IsRefusedName(request.szName1)) return;
  KeepRequest(g_peerRequest, request);
  box->ClearControls();
  char line[kLineSize];
  std::snprintf(line, sizeof line, "'%s'%s", g_peerRequest.szName1, TextOf(textId));
  Show(box, line, type, yes, no, third);
}

void BCUI::ShowRequest167(const NetUIRequest& request) {
  // One peer request at a time: while a request 167 or a talk request is kept, another of either
  // kind is dropped without an answer.
  if (g_peerRequest.szName1[0] != 0 || !g_bcMyUnit.GetUnit()) return;
  ShowPeerRequest(request, kTextRequest167, MESSAGE_TYPE_YES_NO_CUT, OnRequest167Yes, OnRequest167No,
                  OnRequest167Block);
}

void BCUI::ShowTalkRequest(const NetUIRequest& request) {
  if (g_peerRequest.szName1[0] != 0 || !g_bcMyUnit.GetUnit()) return;
  // The option to refuse invitations drops talk requests silently; request 167 does not look at
  // it.
  if (g_clientOptions.m_iRefuseInvites) return;
  // Nation 3 gets a different box type, though the same three callbacks are passed.
  const int type = g_iNationCode == kNationKel ? MESSAGE_TYPE_YES_CUT_BLOCK : MESSAGE_TYPE_YES_NO_CUT;
  ShowPeerRequest(request, kTextTalkRequest, type, OnRequest189Yes, OnRequest189No, OnRequest189Block);
}
