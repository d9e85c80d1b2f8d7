// The UI manager's relays, close buttons, minibar, guild-war window, chat
// command requests, battlefield entry, trade money, friend, talk and money
// callbacks.
#include "uimgr/callbacks/ui_button_callbacks.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "rules/player_unit_action.h"
#include "rules/tables/unit_pd.h"
#include "ui/message_menu.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/item_request_window.h"
#include "uimgr/ui.h"
#include "windows/social/friend_panel.h"

int32_t g_iCardTradeCount = 0;

namespace {
// Slots of the window table, passed to g_bcUI.GetPanel through Window. The number is the one link
// to the window: a wrong one still compiles and makes the button act on another window.
constexpr int kP2PTrade = 11, kMergeItem = 17, kMergeCard = 21, kExchangeCard = 22, kCopyJewel = 31;
constexpr int kRepairItem = 32, kCashTrade = 35, kCopyRare = 36, kMerge2Jewel = 37, kCopyItemGrade = 42;
constexpr int kCopySohwansuLevel = 52, kGuildWar = 53, kCampaign = 54, kJokerLuckyMarble = 56;
constexpr int kJoinBattleField = 62;
constexpr int kTextMoneyOwned = 39, kTextMoneyUnit = 309, kTextWarTooShort = 592, kTextGuildRank = 571;
constexpr int kTextGuildLevel5 = 600, kTextNotYonhabMaster = 941, kTextBattleFieldJob = 953;
constexpr int kTextBattleFieldEntered = 956, kTextCashZone = 1518, kTextCopyJewelRemote = 1626;
constexpr int kGlobalEdition = 4;
// Inclusive minimum: a war of 10 minutes passes, one of 9 is refused.
constexpr int kWarMinutesMin = 10;
constexpr int kGuildWarLevelMin = 5;
// Room for two split lines and 32 characters more; the amount takes at most 20 of them, the length
// of the lowest int64_t with its sign.
constexpr int kTextSize = 2 * SPLIT_BR_LINE_SIZE + 32;

void Box(const char* text) { g_bcUI.ShowNoticeBox(text); }
void BoxId(int id) { Box(TextOf(id)); }
// Shows the text and yields 0, so a check can refuse and leave in one return statement.
int32_t Refuse(int id) {
  BoxId(id);
  return 0;
}

BCPanel* Window(int index) { return g_bcUI.GetPanel(index); }
// Answers 1 even without the window, so a close button counts as handled either way.
int32_t CloseWindow(int index) {
  if (BCPanel* window = Window(index)) window->Close();
  return 1;
}

// "<amount><text>", or in the global edition the amount between the text's
// first two lines.
void FormatAmountText(char (&out)[kTextSize], int64_t amount, int textId) {
  if (g_iNationCode == kGlobalEdition) {
    // out is a reference to the whole array, so sizeof out is kTextSize; with a plain pointer
    // parameter it would be the size of a pointer.
    FormatNumberBetweenBrLines(out, sizeof out, TextOf(textId), amount);
  } else {
    // The text goes in as an argument and not as the format, so a percent sign in it is printed as
    // it stands. A result too long for the buffer is cut and still terminated.
    std::snprintf(out, sizeof out, "%" PRId64 "%s", amount, TextOf(textId));
  }
}

// Reads me without a null check: the callers test the unit first.
bool IsGuildOfficer(const BCVoUnit* me) { return me->m_byGuildRank == 1 || me->m_byGuildRank == 3; }
}  // namespace

// The call is pasted behind g_bcUI., arguments included, so a relay can fix a parameter such as
// true or false. The request's own result is dropped: 1 means that the button was handled, not
// that a request went out.
#define UI_RELAY(name, call)                    \
  int32_t name(intptr_t, intptr_t, BCButton*) { \
    g_bcUI.call;                                \
    return 1;                                   \
  }

UI_RELAY(OnAlggagiButton, RequestAlggagi())
UI_RELAY(OnSohwansuBuhwalButton, RequestSohwansuBuhwal())
UI_RELAY(OnJewel2ItemButton, RequestJewel2Item())
UI_RELAY(OnRareJewel2ItemButton, RequestRareJewel2Item())
UI_RELAY(OnMakeRareJewel2ItemButton, RequestMakeRareJewel2Item())
UI_RELAY(OnMake400ItemButton, RequestMake400Item())
UI_RELAY(OnMake500ToHeroTearsButton, RequestMake500ToHeroTears())
UI_RELAY(OnMakeRainbowItemButton, RequestMakeRainbowItem())
UI_RELAY(OnExchangeGradeItemButton, RequestExchangeGradeItem())
UI_RELAY(OnExchangeRareOptionButton, RequestExchangeRareOption())
UI_RELAY(OnCardTradeButton, RequestCardTrade())
UI_RELAY(OnMergeRainbowButton, RequestMergeRainbow())
UI_RELAY(OnJokerLuckyMarbleButton, RequestJokerLuckyMarble())
UI_RELAY(OnMergeItemButton, RequestMergeItem())
UI_RELAY(OnMerge2JewelButton, RequestMerge2Jewel())
UI_RELAY(OnCopySohwansuLevelButton, RequestCopySohwansuLevel())
UI_RELAY(OnCopyItemGradeButton, RequestCopyItemGrade(true))
UI_RELAY(OnCopyRareButton, RequestCopyRare(true))
UI_RELAY(OnRepairItemButton, RequestRepairItem())
UI_RELAY(OnMergeCardButton, RequestMergeCard(false))
UI_RELAY(OnExchangeCardButton, RequestExchangeCard())

#undef UI_RELAY

int32_t OnCopyJewelButton(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = Window(kCopyJewel);
  if (!window) return 0;
  // A window of another type in this slot gives null from the cast and counts as not remote, so
  // the request runs without a question.
  auto* extra = dynamic_cast<ItemRequestWindow*>(window);
  if (extra && extra->IsRemoteMode()) {
    // Nothing is requested yet: the yes runs OnCopyJewelRemoteConfirm, the no just closes the box.
    g_bcUI.ShowMsgBox(TextOf(kTextCopyJewelRemote), MESSAGE_TYPE_YES_NO, OnCopyJewelRemoteConfirm, OnMsgBoxClose, 0, 0,
                      0, 0, 0, 0);
    return 1;
  }
  g_bcUI.RequestCopyJewel(true);
  return 1;
}

// The question closes before the request runs: the request's refusal or
// its own overwrite question opens in the same box.
int32_t OnCopyJewelRemoteConfirm(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  g_bcUI.RequestCopyJewel(true);
  return 1;
}

int32_t OnRainbowDalCountOk(intptr_t, intptr_t, BCButton*) {
  // The request gets no count as an argument and runs while the input box is still open; closing
  // first could lose what was typed. The two split callbacks below keep the same order.
  g_bcUI.RequestExchangeRainbowDal();
  g_bcUI.CloseInputBox3();
  return 1;
}

int32_t OnSplitDalCountOk(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestSplitDal();
  g_bcUI.CloseInputBox4();
  return 1;
}

int32_t OnSplitMagicStoneCountOk(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestSplitMagicStone();
  g_bcUI.CloseInputBox5();
  return 1;
}

int32_t OnJokerLuckyMarbleClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kJokerLuckyMarble); }
int32_t OnMergeItemClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kMergeItem); }
int32_t OnMerge2JewelClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kMerge2Jewel); }
int32_t OnCopyJewelClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kCopyJewel); }
int32_t OnCopySohwansuLevelClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kCopySohwansuLevel); }
int32_t OnCopyItemGradeClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kCopyItemGrade); }
int32_t OnCopyRareClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kCopyRare); }
int32_t OnRepairItemClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kRepairItem); }
int32_t OnMergeCardClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kMergeCard); }
int32_t OnExchangeCardClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kExchangeCard); }
int32_t OnGuildWarClose(intptr_t, intptr_t, BCButton*) { return CloseWindow(kGuildWar); }

int32_t OnCampaignClose(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = Window(kCampaign);
  // CloseWindow would answer 1 here, which is why this closer has a body of its own.
  if (!window) return 0;
  window->Close();
  return 1;
}

int32_t OnJoinBattleFieldClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseJoinBattleFieldPanel();
  return 1;
}

int32_t OnBalloonMenuClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseBalloonMenuByButton();
  return 1;
}

int32_t OnMinibarInvButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ToggleInvPanel();
  return 1;
}
int32_t OnMinibarSkillButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ToggleSkillPanel();
  return 1;
}
int32_t OnMinibarStatButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ToggleCharAttrPanel();
  return 1;
}
int32_t OnMinibarQuestButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ToggleQuestPanel();
  return 1;
}
int32_t OnMinibarPartyButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.TogglePartyPanel();
  return 1;
}

int32_t OnMinibarCashButton(intptr_t, intptr_t, BCButton*) {
  // Tested before the window is looked up, so in these two zones the button does not close a cash
  // window that is already shown either.
  if (g_iCurrentZone == 37 || g_iCurrentZone == 38) {
    AddSystemChatMsg(TextOf(kTextCashZone));
    return 0;
  }
  BCPanel* window = Window(kCashTrade);
  if (!window) return 1;
  if (window->m_bVisible)
    window->Close();
  else
    g_bcUI.OpenCashTradePanel();
  return 1;
}

int32_t OnGuildWarListUp(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* window = Window(kGuildWar)) window->WarListUp();
  return 1;
}
int32_t OnGuildWarListDown(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* window = Window(kGuildWar)) window->WarListDown();
  return 1;
}
// The war window's duration in minutes is the panel's stake value.
int32_t OnGuildWarStakeUp(intptr_t minutes, intptr_t, BCButton*) {
  if (BCPanel* window = Window(kGuildWar)) window->AddWarStake(int(minutes));
  return 1;
}
int32_t OnGuildWarStakeDown(intptr_t minutes, intptr_t, BCButton*) {
  if (BCPanel* window = Window(kGuildWar)) window->SubWarStake(int(minutes));
  return 1;
}
int32_t OnGuildWarRowSelect(intptr_t row, intptr_t, BCButton*) {
  if (BCPanel* window = Window(kGuildWar)) window->SelectWarRow(int(row));
  return 1;
}

int32_t OnGuildWarOk(intptr_t, intptr_t, BCButton*) {
  BCPanel* window = Window(kGuildWar);
  if (!window) return 0;
  const char* target = window->GetWarTargetName();
  // The null test has to come first, as it guards the read of target[0]. No name ends the callback
  // without a text.
  if (!target || !target[0]) return 0;
  // Widened before the multiplication, so a large hour count cannot overflow an int. One hour and
  // a stake of 30 give 90 minutes; no hours and a stake of 9 give 9, which is refused below.
  const int64_t minutes = int64_t(window->GetWarHours()) * 60 + window->GetWarStake();
  // Also catches a negative total, which the cast to uint32_t below would turn into a huge
  // duration.
  if (minutes < kWarMinutesMin) {
    AddSystemChatMsg(TextOf(kTextWarTooShort));
    return Refuse(kTextWarTooShort);
  }
  // The answer is not read: after a refusal for rank or level the window closes and the callback
  // answers 1 all the same.
  SendGuildWarDeclaration(target, window->GetWarTarget(), uint32_t(minutes), 0, 0);
  window->Close();
  return 1;
}

int SendGuildWarDeclaration(const char* target, int kind, uint32_t minutes, uint32_t b, uint32_t c) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  // Rank is tested before level: an ordinary member of a level 3 guild gets box 571, not 600.
  if (!IsGuildOfficer(me)) return Refuse(kTextGuildRank);
  if (me->m_byGuildGrade < kGuildWarLevelMin) return Refuse(kTextGuildLevel5);
  // Zeroed, so the bytes before offset 11 go to SendRequestBody as 0. The three names start 17
  // bytes apart (11, 28, 45), the kind is the single byte at 62, and the numbers at 63, 67 and 71
  // end at 75, the body size.
  uint8_t body[UI_GUILD_WAR_BODY_SIZE] = {};
  PutNameField(body + 11, me->GetNickName());
  PutNameField(body + 28, me->GetGuildName());
  PutNameField(body + 45, target);
  body[62] = uint8_t(kind);
  StoreU32(body + 63, minutes);
  StoreU32(body + 67, b);
  StoreU32(body + 71, c);
  return SendRequestBody(UI_MSG_GUILD_WAR, body, sizeof body);
}

int SendYonhabInvite(const char* name) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  // Without m_unitPD the player counts as outside an alliance and is refused with the same box as
  // for a wrong rank.
  const bool inAlliance = me->m_unitPD && me->m_unitPD->m_byAllianceFlag == 1;
  if (me->m_byGuildRank != 1 || !inAlliance) return Refuse(kTextNotYonhabMaster);
  // Names at 11, 28 and 45 as in the war declaration; the last field ends at 62, the body size, so
  // nothing follows it.
  uint8_t body[UI_YONHAB_INVITE_BODY_SIZE] = {};
  PutNameField(body + 11, me->GetNickName());
  PutNameField(body + 28, me->GetGuildYonhabName());
  PutNameField(body + 45, name);
  return SendRequestBody(UI_MSG_YONHAB_INVITE, body, sizeof body);
}

int SendGuildCommand197() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  if (!IsGuildOfficer(me)) return Refuse(kTextGuildRank);
  return SendRequestBody(UI_MSG_GUILD_COMMAND_197, nullptr, 0);
}

int32_t OnJoinBattleFieldOk(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 0;
  if (me->m_byGuildRank != 0 && me->m_byGuildRank != 1) return Refuse(kTextBattleFieldJob);
  BCPanel* window = Window(kJoinBattleField);
  // A missing window reads as choice 0 and ends silently on the next line, like a window where
  // nothing is chosen yet.
  const int choice = window ? window->GetBattleFieldChoice() : 0;
  if (choice != 1 && choice != 2) return 0;
  if (me->m_iBattleTeam != 0) return Refuse(kTextBattleFieldEntered);
  SendPlayerUnitAction(UI_ACTION_JOIN_BATTLEFIELD, uint32_t(choice));
  g_bcUI.CloseJoinBattleFieldPanel();
  return 1;
}

int32_t OnPlayerTradeMoneyOk(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return 1;
  BCPanel* trade = Window(kP2PTrade);
  const bool shown = trade && trade->m_bVisible;
  // An absent or hidden window counts as an amount of 0, which passes both tests below and goes
  // out as the halves 0 and 0.
  const int64_t amount = shown ? trade->GetMoneyAmount() : 0;
  const int64_t money = me->GetMoney();
  // Leaves before the money box is closed, so the typed amount can still be corrected.
  if (amount > money) {
    char text[kTextSize];
    FormatAmountText(text, money, kTextMoneyOwned);
    Box(text);
    return 1;
  }
  // A negative amount would go out as an enormous unsigned one: nothing is
  // sent for it.
  if (amount < 0) return 1;
  const uint64_t value = uint64_t(amount);
  // 9,000,000,000 goes out as 2 and 1,000,000,000; an amount below the split has 0 as its first
  // half. Both halves fit 32 bits for the whole positive int64_t range, the first reaching about
  // 2.3 billion at most.
  SendPlayerUnitAction(UI_ACTION_TRADE_MONEY, uint32_t(value / UI_MONEY_SPLIT), uint32_t(value % UI_MONEY_SPLIT));
  // shown is true only with a non-null trade, so no second null check is needed.
  if (shown) trade->CloseMoneyBox();
  return 1;
}

int32_t OnFriendInfoKey(intptr_t, intptr_t, BCButton*) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  return ToggleChinguInfoPanel();
}

int32_t OnTalkWindowClose(intptr_t, intptr_t, BCOne2OneTalkPanel* window) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || !window || !window->m_szName[0]) return 0;
  // A copy of the name: the close event frees the window when it runs.
  char partner[REQUEST_NAME_FIELD_SIZE] = {};
  // The limit is one less than the array, leaving the last byte at the zero of the initialiser as
  // terminator.
  SafeCopyDbcs(partner, window->m_szName, REQUEST_NAME_FIELD_SIZE - 1);
  g_bcUI.PostUIEventNames(UIE_TALK_WINDOW_CLOSE, partner, nullptr, 0, 0);
  uint8_t body[UI_TALK_CLOSED_BODY_SIZE] = {};
  // From here on the copy in partner is used, not window. The two 17-byte names at 8 and 25 end at
  // 42, the body size.
  PutNameField(body + 8, me->GetNickName());
  PutNameField(body + 25, partner);
  SendRequestBody(UI_MSG_TALK_CLOSED, body, sizeof body);
  return 1;
}

int ShowMoneyAmountBox(int64_t amount) {
  char text[kTextSize];
  FormatAmountText(text, amount, kTextMoneyUnit);
  Box(text);
  return 1;
}
