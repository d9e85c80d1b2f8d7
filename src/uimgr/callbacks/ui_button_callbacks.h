// The UI manager's button, box and menu callbacks: the relays from the
// item-processing windows' action buttons to their request methods, the
// close buttons, the minibar, the guild-war window, the guild founding,
// disbanding, leaving and job change, the chat commands' guild requests,
// the friend campaign, the battlefield entry, the trade money box, the
// portal dialog's move box and the friend, talk and money helpers.
//
// Every callback has the button form (arg1, arg2, calling object) -> 1 when
// handled. A refusal shows its text on message box 0 (one button that
// closes it) or as a system chat line and sends nothing; a callback that
// finds no player unit, no window or no name answers 0 without a text.
// Main thread only.
#pragma once

#include <cstdint>

#include "uimgr/requests/request_answers.h"

class BCButton;
class BCOne2OneTalkPanel;

// -- Globals. The job popup's member: the job the member holds (replaced by
// the chosen job, which the confirmation sends) and the member's name; both
// live in the job-change record the confirmation reads.
inline int32_t& g_iGuildJobTarget = g_guildJobChange.iJobKind;
inline char (&g_szGuildJobTargetName)[17] = g_guildJobChange.szMember;
// The count NPC line 56 asked about, kept for its yes.
extern int32_t g_iCardTradeCount;

// Messages these callbacks send.
inline constexpr uint16_t UI_MSG_MAKE_GUILD = 63;
inline constexpr uint16_t UI_MSG_BREAK_GUILD = 65;
inline constexpr uint16_t UI_MSG_LEAVE_GUILD = 69;
inline constexpr uint16_t UI_MSG_GUILD_INFO = 74;
inline constexpr uint16_t UI_MSG_FRIEND_INFO = 169;
inline constexpr uint16_t UI_MSG_TALK_CLOSED = 194;
inline constexpr uint16_t UI_MSG_GUILD_WAR = 195;
inline constexpr uint16_t UI_MSG_GUILD_COMMAND_197 = 197;
inline constexpr uint16_t UI_MSG_YONHAB_INVITE = 282;
inline constexpr uint16_t UI_MSG_YONHAB_INFO = 378;
inline constexpr int UI_GUILD_BODY_SIZE = 55;  // 63, 65 and 69
inline constexpr int UI_TALK_CLOSED_BODY_SIZE = 42;
inline constexpr int UI_GUILD_WAR_BODY_SIZE = 75;
inline constexpr int UI_YONHAB_INVITE_BODY_SIZE = 62;
// Unit actions.
inline constexpr uint32_t UI_ACTION_JOIN_BATTLEFIELD = 5073;
inline constexpr uint32_t UI_ACTION_TRADE_MONEY = 7038;
inline constexpr uint32_t UI_ACTION_MOVE_BOX = 8011;
// A 64-bit amount in a unit action: amount / this and amount % this.
inline constexpr uint64_t UI_MONEY_SPLIT = 4000000000ULL;

// -- Relays to the request methods; each answers 1.
int32_t OnAlggagiButton(intptr_t, intptr_t, BCButton*);
int32_t OnSohwansuBuhwalButton(intptr_t, intptr_t, BCButton*);
int32_t OnJewel2ItemButton(intptr_t, intptr_t, BCButton*);
int32_t OnRareJewel2ItemButton(intptr_t, intptr_t, BCButton*);
int32_t OnMakeRareJewel2ItemButton(intptr_t, intptr_t, BCButton*);
int32_t OnMake400ItemButton(intptr_t, intptr_t, BCButton*);
int32_t OnMake500ToHeroTearsButton(intptr_t, intptr_t, BCButton*);
int32_t OnMakeRainbowItemButton(intptr_t, intptr_t, BCButton*);
int32_t OnExchangeGradeItemButton(intptr_t, intptr_t, BCButton*);
int32_t OnExchangeRareOptionButton(intptr_t, intptr_t, BCButton*);
int32_t OnCardTradeButton(intptr_t, intptr_t, BCButton*);
int32_t OnMergeRainbowButton(intptr_t, intptr_t, BCButton*);
int32_t OnJokerLuckyMarbleButton(intptr_t, intptr_t, BCButton*);
int32_t OnMergeItemButton(intptr_t, intptr_t, BCButton*);
int32_t OnMerge2JewelButton(intptr_t, intptr_t, BCButton*);
int32_t OnCopySohwansuLevelButton(intptr_t, intptr_t, BCButton*);
int32_t OnCopyItemGradeButton(intptr_t, intptr_t, BCButton*);  // first pass
int32_t OnCopyRareButton(intptr_t, intptr_t, BCButton*);       // first pass
int32_t OnRepairItemButton(intptr_t, intptr_t, BCButton*);
int32_t OnMergeCardButton(intptr_t, intptr_t, BCButton*);  // not from the count box
int32_t OnExchangeCardButton(intptr_t, intptr_t, BCButton*);
// The jewel copy: a remotely opened window asks yes/no 1626 first (its yes
// is OnCopyJewelRemoteConfirm); otherwise the first pass at once. 0 without
// the window.
int32_t OnCopyJewelButton(intptr_t, intptr_t, BCButton*);
int32_t OnCopyJewelRemoteConfirm(intptr_t, intptr_t, BCButton*);
// The OKs of input boxes 3, 4 and 5: the request, then the box closed.
int32_t OnRainbowDalCountOk(intptr_t, intptr_t, BCButton*);
int32_t OnSplitDalCountOk(intptr_t, intptr_t, BCButton*);
int32_t OnSplitMagicStoneCountOk(intptr_t, intptr_t, BCButton*);

// -- Close buttons: the window closed when it exists; 1 (OnCampaignClose 0
// without its window).
int32_t OnJokerLuckyMarbleClose(intptr_t, intptr_t, BCButton*);
int32_t OnMergeItemClose(intptr_t, intptr_t, BCButton*);
int32_t OnMerge2JewelClose(intptr_t, intptr_t, BCButton*);
int32_t OnCopyJewelClose(intptr_t, intptr_t, BCButton*);
int32_t OnCopySohwansuLevelClose(intptr_t, intptr_t, BCButton*);
int32_t OnCopyItemGradeClose(intptr_t, intptr_t, BCButton*);
int32_t OnCopyRareClose(intptr_t, intptr_t, BCButton*);
int32_t OnRepairItemClose(intptr_t, intptr_t, BCButton*);
int32_t OnMergeCardClose(intptr_t, intptr_t, BCButton*);
int32_t OnExchangeCardClose(intptr_t, intptr_t, BCButton*);
int32_t OnCampaignClose(intptr_t, intptr_t, BCButton*);
int32_t OnGuildWarClose(intptr_t, intptr_t, BCButton*);
int32_t OnJoinBattleFieldClose(intptr_t, intptr_t, BCButton*);
int32_t OnBalloonMenuClose(intptr_t, intptr_t, BCButton*);

// -- Minibar buttons (also the quest and party keys). The cash button: line
// 1518 and 0 in zones 37 and 38; a shown cash trade window closes, a hidden
// one opens; 1.
int32_t OnMinibarInvButton(intptr_t, intptr_t, BCButton*);
int32_t OnMinibarSkillButton(intptr_t, intptr_t, BCButton*);
int32_t OnMinibarStatButton(intptr_t, intptr_t, BCButton*);
int32_t OnMinibarQuestButton(intptr_t, intptr_t, BCButton*);
int32_t OnMinibarPartyButton(intptr_t, intptr_t, BCButton*);
int32_t OnMinibarCashButton(intptr_t, intptr_t, BCButton*);

// -- The guild-war window (53). The stake buttons add or take arg1 minutes.
int32_t OnGuildWarListUp(intptr_t, intptr_t, BCButton*);
int32_t OnGuildWarListDown(intptr_t, intptr_t, BCButton*);
int32_t OnGuildWarStakeUp(intptr_t minutes, intptr_t, BCButton*);
int32_t OnGuildWarStakeDown(intptr_t minutes, intptr_t, BCButton*);
int32_t OnGuildWarRowSelect(intptr_t row, intptr_t, BCButton*);
// The declaration: a target name, more than 9 minutes (line and box 592),
// then SendGuildWarDeclaration and the window closed.
int32_t OnGuildWarOk(intptr_t, intptr_t, BCButton*);
// Message 195 for a guild master or job-3 member (box 571) of a guild of
// level 5 or more (box 600). 1 when sent.
int SendGuildWarDeclaration(const char* target, int kind, uint32_t minutes, uint32_t b, uint32_t c);
// The alliance invitation of the chat command: a guild master whose guild
// is in an alliance (box 941) sends message 282. 1 when sent.
int SendYonhabInvite(const char* name);
// Message 197, empty, for a guild master or job-3 member (box 571).
int SendGuildCommand197();

// -- Guild founding, disbanding, leaving and the job change.
// The OK of window 23's name entry: the name's checks (170, 480, the
// forbidden words), message 63, the guild result marked pending and the
// waiting notice 171. 1 when sent.
int32_t OnMakeGuildOk(intptr_t, intptr_t, BCButton*);
// The yes of question 177: a guild master (box 180) of a guild outside any
// alliance (box 1190) that does not own the castle (box 1197) sends
// message 65 and opens the wait window in mode 0.
int32_t OnBreakGuildConfirm(intptr_t, intptr_t, BCButton*);
// The yes of question 191: message 69 and the wait window in mode 1.
int32_t OnLeaveGuildConfirm(intptr_t, intptr_t, BCButton*);
// The job popup's choice (job 1 to 6): the rank and count checks, then the
// yes/no whose yes (OnGuildJobChangeYes) sends message 116.
int32_t OnGuildJobChoice(intptr_t job, intptr_t, BCButton*);

// -- The friend campaign (window 54): the level (50, 30 in the Cinder Vale
// edition; box 602), a name (101) that is not the own (604), then the
// invitation form. 1 when asked.
int32_t OnCampaignApplyOk(intptr_t, intptr_t, BCButton*);
// The second form's yes: the request it is to send is not known; nothing
// is sent and 0.
int32_t OnCampaignInvite2Yes(intptr_t, intptr_t, BCButton*);

// -- The battlefield entry (window 62): a guild job of 0 or 1 (box 953),
// a choice of 1 or 2, no entry yet (box 956); unit action 5073 and the
// window closed.
int32_t OnJoinBattleFieldOk(intptr_t, intptr_t, BCButton*);
// -- The trade money box: the typed amount within the player's money
// (else the money notice) goes as unit action 7038 in two halves; a
// negative amount sends nothing. 1.
int32_t OnPlayerTradeMoneyOk(intptr_t, intptr_t, BCButton*);
// -- The portal dialog's move box (ui_move_box.cpp): the coordinate move of
// the destination row g_iMoveRow. A row outside the edition's list sends
// nothing. 1 when sent.
int32_t OnMoveBoxOk(intptr_t, intptr_t, BCButton*);
// The zone's size in cells (each side) for the move box's bounds.
int GetMoveBoxZoneCells(int zone);

// -- Other helpers.
// The friend-information key: message 169 (empty), the dialog hidden, the
// friend window opened; 0 without the unit.
int32_t OnFriendInfoKey(intptr_t, intptr_t, BCButton*);
// A 1:1 talk window closing: the close event with the partner's name and
// message 194; 0 without the unit, the window or the name.
int32_t OnTalkWindowClose(intptr_t x, intptr_t y, BCOne2OneTalkPanel* window);
// The missing-money box: the amount and text 309 (the global edition puts
// the amount between text 309's two lines); 1.
int ShowMoneyAmountBox(int64_t amount);
