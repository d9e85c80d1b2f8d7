// The NPC dialog actions of the game rules: the crafting and exchange
// windows opened from a dialog line, guild and alliance founding, the
// questions whose yes sends a request, the quest start with its count box,
// the hall of fame, the forwarders to the in-game menu's choices and the
// lines that do nothing. Each has the button-callback form of the action
// table: (NPC id, the line's parameter, the line's button) -> 1 when it
// handled the click, else 0.
//
// Without the player's unit every action answers 0 and shows nothing. A
// refusal shows its text (a one-button box, a notice box or a system chat
// line) and sends nothing. A request sent from a question's yes closes
// message box 0 and the NPC dialog.
#pragma once

#include <cstdint>

class BCButton;

// Unit commands and messages these actions send.
inline constexpr uint32_t NPC_CMD_SERVICE = 7049;  // param1: the service's sub-code
inline constexpr uint32_t NPC_CMD_QUEST_START = 8012;
inline constexpr uint32_t NPC_CMD_GUILD_SERVICE = 5097;
inline constexpr uint16_t NPC_MSG_HALL_OF_FAME = 562;
inline constexpr uint16_t NPC_MSG_385 = 385;
inline constexpr uint16_t NPC_MSG_389 = 389;

// Guild founding: level, fee by nation, no guild yet. Alliance founding:
// a guild master of a guild above level 9 with more than 9,999,999,999.
inline constexpr int GUILD_FOUNDING_LEVEL = 50;
int64_t GetGuildFoundingFee(int nation);  // 2,000,000,000; nation 1 10,000,000; nation 4 3,000,000
inline constexpr int64_t GUILD_YONHAB_FOUNDING_MONEY = 10000000000LL;
// Kind 126's request needs this much money and no guild.
inline constexpr int64_t GUILD_SERVICE_MONEY = 200000000000LL;
// The quest count box takes 1 to 99,999.
inline constexpr int QUEST_COUNT_MAX = 99999;
// The throttles: a request within this many milliseconds of the last sends
// nothing.
inline constexpr uint32_t NPC_QUEST_RESEND_MS = 1000;
inline constexpr uint32_t NPC_REQUEST_RESEND_MS = 500;

// What the actions need of the program above the rules; installed at
// start-up. A missing hook counts as "no".
struct NpcActionHooks {
  // 1 when the play-time warning applies now.
  int (*pfnPlayTimeWarningApplies)() = nullptr;
  // Adds the play-time notice when it applies (the quest acceptance).
  int (*pfnShowPlayTimeWarning)() = nullptr;
};
extern NpcActionHooks g_npcActionHooks;

// -- Windows (npc_actions_windows.cpp). Each opens its window through the
// UI manager and answers 1.
int32_t NpcOpenCardTradePanel(intptr_t npcId, intptr_t parameter, BCButton* button);                   // 10
int32_t NpcActionForwardPoint(intptr_t npcId, intptr_t parameter, BCButton* button);                   // 23
int32_t NpcOpenCopyRarePanel(intptr_t npcId, intptr_t parameter, BCButton* button);                    // 27
int32_t NpcOpenMerge2JewelPanel(intptr_t npcId, intptr_t parameter, BCButton* button);                 // 28
int32_t NpcOpenCopyItemGradePanel(intptr_t npcId, intptr_t parameter, BCButton* button);               // 34
int32_t NpcOpenMergeRainbowPanel(intptr_t npcId, intptr_t parameter, BCButton* button);                // 36
int32_t NpcOpenMake500ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);                 // 41
int32_t NpcOpenMake500To400ItemPanel(intptr_t npcId, intptr_t parameter, BCButton* button);            // 42
int32_t NpcOpenSplitCardPanel(intptr_t npcId, intptr_t parameter, BCButton* button);                   // 44
int32_t NpcOpenExchangeSanta2XMasMarblePanel(intptr_t npcId, intptr_t parameter, BCButton* button);    // 61
int32_t NpcOpenExchangeSwim2BigWaterMelonPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 77
int32_t NpcOpenExchangePumpkinMask2ScrollPanel(intptr_t npcId, intptr_t parameter, BCButton* button);  // 80
int32_t NpcOpenMergeMagicStonePanel(intptr_t npcId, intptr_t parameter, BCButton* button);             // 105
int32_t NpcOpenCardTradePanel1(intptr_t npcId, intptr_t parameter, BCButton* button);                  // 107
int32_t NpcOpenExchangeWorldCupFlagPanel(intptr_t npcId, intptr_t parameter, BCButton* button);        // 112
int32_t NpcOpenMergeRainbowPanel1(intptr_t npcId, intptr_t parameter, BCButton* button);               // 117
int32_t NpcOpenSplitYongbiPanel(intptr_t npcId, intptr_t parameter, BCButton* button);                 // 123
int32_t NpcOpenSplitYongbiToChoboYongbiPanel(intptr_t npcId, intptr_t parameter, BCButton* button);    // 127
int32_t NpcOpenMerge2JewelPanel1(intptr_t npcId, intptr_t parameter, BCButton* button);                // 128
int32_t NpcOpenSplitCardPanel1(intptr_t npcId, intptr_t parameter, BCButton* button);                  // 129
int32_t NpcOpenMergeMagicStonePanel1(intptr_t npcId, intptr_t parameter, BCButton* button);            // 130
// Guild founding (13) and alliance founding (65): the checks, then the
// founding window.
int32_t NpcOpenMakeGuild(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcOpenMakeGuildYonhab(intptr_t npcId, intptr_t parameter, BCButton* button);
// 137: message 562 with an empty body, the dialog hidden, window 98.
int32_t NpcShowHallOfFame(intptr_t npcId, intptr_t parameter, BCButton* button);
// 24, 25, 26, 57, 86: the in-game menu's choices, with the arguments
// passed on; 1.
int32_t NpcActForward3127(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActForward3131(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActForward3132(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActForward3130(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActForward3128(intptr_t npcId, intptr_t parameter, BCButton* button);
// The lines that do nothing: 1 (or 0 for the False form).
int32_t NpcActNoOp(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActNoOpFalse(intptr_t npcId, intptr_t parameter, BCButton* button);
// A second line that does nothing; no kind uses it.
int32_t NpcActNoOp2(intptr_t npcId, intptr_t parameter, BCButton* button);
// The number box for a money note (48473, 49722) with
// ConfirmMoneyNoteExchange on OK and Enter; the inventory calls it. 1.
int OpenMoneyNoteExchangeBox(int itemId);

// -- Questions (npc_actions_questions.cpp). Each asks its text in a yes/no
// box (no closes it) and answers 1; the yes does the rest.
int32_t NpcAsk1100(intptr_t npcId, intptr_t parameter, BCButton* button);  // 81: 7049 sub-code 2
int32_t NpcAsk1676(intptr_t npcId, intptr_t parameter, BCButton* button);  // 115: item count box, choice 0
int32_t NpcAsk1678(intptr_t npcId, intptr_t parameter, BCButton* button);  // 116: choice 1
int32_t NpcAsk1681(intptr_t npcId, intptr_t parameter, BCButton* button);  // 118: 7049 sub-code 16
int32_t NpcAsk1682(intptr_t npcId, intptr_t parameter, BCButton* button);  // 119: 7049 sub-code 17
int32_t NpcAsk1700(intptr_t npcId, intptr_t parameter, BCButton* button);  // 124: input box 13
// 126: closes the dialog at once; yes sends 5097 (no guild, the money).
int32_t NpcAsk1727(intptr_t npcId, intptr_t parameter, BCButton* button);
// The yes actions.
int32_t OnAsk1100Yes(intptr_t, intptr_t, BCButton*);  // level 30 or more, else box 1096
int32_t OnAskItemCountYes(intptr_t choice, intptr_t, BCButton*);
int32_t OnAsk1681Yes(intptr_t, intptr_t, BCButton*);  // level 1000 or less, else chat 1683
int32_t OnAsk1682Yes(intptr_t, intptr_t, BCButton*);
int32_t OnAsk1700Yes(intptr_t, intptr_t, BCButton*);
int32_t OnAsk1727Yes(intptr_t, intptr_t, BCButton*);
// 135 and 136 send at once (136: level 1000 or less, else chat 1845).
int32_t NpcRequest7049Sub22(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub23(intptr_t npcId, intptr_t parameter, BCButton* button);
// The service requests no line uses: sub-codes 3, 13 and 14 need level 100
// (box 1104, 1637, 1658), 12 refuses above level 1000 (chat 1625).
int32_t NpcRequest7049Sub3(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub4(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub5(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub12(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub13(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub14(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub15(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub19(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcRequest7049Sub21(intptr_t npcId, intptr_t parameter, BCButton* button);
// Message 389 with the player's name (17 bytes), at most every 500 ms, and
// message 385 with the player's server id (u32) and name. 1 when sent.
int32_t RequestMsg389(intptr_t, intptr_t, BCButton*);
int32_t RequestMsg385(intptr_t, intptr_t, BCButton*);

// -- The quest start (npc_actions_quest.cpp).
// 20: the line's quest row, the play-time warning, the level rules, then
// the count box or request 8012.
int32_t NpcStartQuest(intptr_t npcId, intptr_t parameter, BCButton* button);
// The count box's OK: 8012 with the remembered row and the count (1 to
// 99,999), UI event kind 1, the box closed.
int32_t ConfirmQuestCount(intptr_t, intptr_t, BCButton*);
// 1 for the quests that take a count.
bool IsCountedQuest(int questId);

// -- The guild mark (npc_actions_guild_mark.cpp).
// 17: checks ".\MARK.BMP" (texts 217, 218, 219), closes the dialog and
// opens the registration window.
int32_t NpcActionRegisterGuildMark(intptr_t npcId, intptr_t parameter, BCButton* button);
// The registration window's OK: a guild master (box 223) of a guild above
// level 1 (box 316) uploads the file, the wait window opens. 1.
int32_t OnGuildMarkUploadOk(intptr_t, intptr_t, BCButton*);
// The upload's time (0: no wait).
extern uint32_t g_dwMarkUploadTime;
// How long the wait takes the server's silence.
inline constexpr uint32_t GUILD_MARK_WAIT_MS = 30000;
// The wait window's per-frame step (window 24 in mode 4), under the window
// mailboxes' lock: 30 s after the upload box 221; before that the answer
// (g_guildMarkValue) 1 gives box 220, 0 box 221, another value ends
// silently, -1 keeps waiting. Ending resets the answer and the stamp and
// closes window 24. 1 while waiting, else 0.
int StepGuildMarkWait();

// The state the actions remember between a question and its yes, and the
// last request times.
struct NpcActionState {
  int32_t iQuestId = 0;
  int32_t iQuestValue = 0;
  int32_t iWarpRow = 0;
  int32_t iWarpValue = 0;
  bool bQuestSent = false;
  uint32_t dwQuestSendTime = 0;
  bool bGuildServiceSent = false;
  uint32_t dwGuildServiceSendTime = 0;
  bool bMsg389Sent = false;
  uint32_t dwMsg389SendTime = 0;
};
extern NpcActionState g_npcActionState;
// The remembered values.
int GetPendingQuestId();
int GetPendingQuestValue();
int GetPendingWarpRow();
int GetPendingWarpValue();
uint32_t GetLastQuestSendTime();
