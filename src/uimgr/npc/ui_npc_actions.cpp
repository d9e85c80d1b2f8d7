// The UI manager's NPC dialog lines and the questions they open.
#include "uimgr/npc/ui_npc_actions.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Share/player_name.h"
#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/little_endian.h"
#include "rules/npc_action_helpers.h"
#include "rules/npc_actions.h"
#include "rules/player_unit_action.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/message_menu.h"
#include "ui/ui_requests.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog_line.h"

using namespace npc_action;

// Runs the lines a player picks in an NPC dialog: a handler moves the dialog on, opens a window,
// sends a request, or asks a question on message box 0 and hands over a second callback as its
// yes. Most level, rank and money rules are tested in that yes, so they see the player's state at
// the click and not at the asking. A yes that succeeds sends or opens first and closes the boxes
// last; one that refuses returns early and leaves its text on box 0. The two globals here carry a
// choice from a question to the input box that follows it.
int32_t g_iInputBox7Mode = 0;
int32_t g_iPendingItemId = 0;

namespace {
// Values of g_iNationCode. Edition 3 changes fees, level limits and one quest rule; edition 4
// changes where numbers and names stand in a message.
constexpr int kKelEdition = 3, kGlobalEdition = 4;
constexpr uint32_t kCmdQuestAccept = 7026;
constexpr uint32_t kCmdGuildPayment = 5066;
constexpr uint32_t kCmdArenaEntry = 5074;
constexpr uint32_t kCmdTournamentEntry = 5075;
constexpr uint32_t kCmdCastleEntry = 5085;
constexpr uint32_t kCmdLineRequest = 8019;
constexpr uint32_t kCmdCompanionKeeper = 1011;
constexpr uint32_t kNoTarget = 0xFFFFFFFFu;
constexpr int kSiegeInfoPanel = 74, kGrade2ItemPanel = 85, kHoeQuestPanel = 93;
// A quest whose maximum level equals this has no upper bound: OnQuestAccept then tests the minimum
// alone and names only that in its refusal.
constexpr int kNoUpperLevel = 10000;
constexpr int kBatchItem = 49124, kBatchItemCount = 30;
constexpr int kQuestItem384 = 49719;
constexpr uint16_t kPickUpNoCompanion = 0x80;
// Shown through BoxNumberText, which takes an int, so the amount must stay at or below
// 2,147,483,647 or the box would show a wrong number.
constexpr int64_t kGuildPaymentMoney = 1000000000;

// Message box 0 closed, then the NPC dialog.
void CloseBoxAndDialog() {
  g_bcUI.CloseMsgBox();
  g_bcUI.CloseNpcDialog();
}
// The NPC dialog closed and the inventory hidden.
void CloseDialogAndInventory() {
  g_bcUI.CloseNpcDialog();
  g_bcUI.DeactivateInvPanel();
}
// A question on message box 0 whose no closes it; 0 without the player.
int32_t AskFor(int textId, UIButtonCallback yes, intptr_t arg1 = 0) {
  if (!Player()) return 0;
  Ask(textId, yes, arg1);
  return 1;
}
// A refusal: the text's box and result 0.
int32_t Refuse(int textId) {
  // The text goes to message box 0, the box a question occupies. A yes that refuses must therefore
  // return at once: a CloseMsgBox after this would remove the refusal before it is read.
  BoxText(textId);
  return 0;
}
// The player's item record and its alliance state (0 without it).
BSUnitPD* ItemRecord(BCVoUnit* unit) { return unit ? unit->m_unitPD : nullptr; }
// A missing record reads the same as state 0, and both users of this value refuse in either case.
int AllianceState(BCVoUnit* unit) {
  const BSUnitPD* record = ItemRecord(unit);
  return record ? record->m_byAllianceState : 0;
}
// A request whose body is the player's name field (16 bytes at most, cut
// on a character boundary, and the zero).
int SendNameRequest(uint16_t msgId) {
  // The whole fixed-size field is sent, however short the name is.
  uint8_t body[REQUEST_NAME_FIELD_SIZE];
  PutNameField(body, g_szPlayerName);
  return SendRequestBody(msgId, body, sizeof body);
}
// Text with the number around it: "%d%s", or in the global edition the
// number between the text's first two lines.
void BoxNumberText(int number, int textId) {
  // Room for two text lines and the number; the 16 extra bytes cover the longest 32-bit value, 11
  // characters with its sign, and the zero.
  char line[2 * SPLIT_BR_LINE_SIZE + 16];
  if (g_iNationCode == kGlobalEdition) {
    FormatNumberBetweenBrLines(line, sizeof line, TextOf(textId), number);
  } else {
    // Number 50 comes out as "50" with the text directly behind it, so the text itself must bring
    // any space or unit.
    std::snprintf(line, sizeof line, "%d%s", number, TextOf(textId));
  }
  Box(line);
}
// A bag that does not exist counts as not holding the item.
bool HoldsIn(BCInvBag* bag, int itemId) { return bag && bag->HasItem(itemId); }
// Bytes are compared as unsigned char because tolower is undefined for negative values, which a
// plain char can give for bytes of 0x80 and above.
bool SameNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  // The loop ends with the shorter name, so equality needs both to end together: "abc" against
  // "ABCD" leaves 0 against 'D' and is false.
  return *a == *b;
}

// The yes of the input-box questions: the box opens, box 0 and the dialog
// close, the inventory hides.
template <void (BCUI::*Open)()>
int32_t OpenBoxYes(intptr_t, intptr_t, BCButton*) {
  // Open is a template argument, so each input box gets its own function in the plain
  // button-callback form and no box number has to travel through arg1.
  if (!Player()) return 0;
  (g_bcUI.*Open)();
  g_bcUI.CloseMsgBox();
  CloseDialogAndInventory();
  return 1;
}
template <int Mode>
int32_t InputBox7Yes(intptr_t a1, intptr_t a2, BCButton* b) {
  if (!Player()) return 0;
  // Stored only on yes and before the box opens. Answering no keeps the earlier mode, unlike
  // g_iPendingItemId, which changes as soon as its question is asked.
  g_iInputBox7Mode = Mode;
  return OpenBoxYes<&BCUI::OpenInputBox7>(a1, a2, b);
}

int32_t OnItemBatchYes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  BCInvBag* bag = unit->GetInvBag();
  // Counted at the click and only in the bag GetInvBag returns: 29 pieces get text 508, 30 pass.
  if (!bag || bag->CountItem(kBatchItem) < kBatchItemCount) return Refuse(508);
  ItemBatchRequest request;
  // Values not set below go out as Clear leaves them; only the head and the first value are chosen
  // here.
  request.Clear();
  request.iHead = -1;
  request.aiValues[0] = 1;
  uint8_t body[sizeof(ItemBatchRequest)];
  StoreU32(body, uint32_t(request.iHead));
  // Written field by field in little-endian order, so the message does not depend on the machine's
  // own layout: the head takes bytes 0 to 3, value 0 starts at 4, value 1 at 8. The head's -1
  // travels as four 0xFF bytes.
  for (int i = 0; i < ITEM_BATCH_VALUE_COUNT; ++i) StoreU32(body + 4 + 4 * i, uint32_t(request.aiValues[i]));
  SendRequestBody(NPC_MSG_ITEM_BATCH, body, sizeof body);
  g_bcUI.CloseMsgBox();
  CloseDialogAndInventory();
  return 1;
}

int32_t OnCastleEntryYes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // Level 30 passes; level 29 gets text 675 and nothing is sent.
  if (unit->GetLevel() < 30) return Refuse(675);
  SendNameRequest(NPC_MSG_CASTLE_ENTRY);
  CloseBoxAndDialog();
  return 1;
}

// The item is not handed on as an argument: input box 9 takes it from g_iPendingItemId, which
// NpcAskItemName filled.
int32_t OnPendingItemYes(intptr_t a1, intptr_t a2, BCButton* b) { return OpenBoxYes<&BCUI::OpenInputBox9>(a1, a2, b); }

// The 7049 services of the questions: a level floor (0: none) with its
// refusal, the sub-code, param2 0.
template <uint32_t SubCode, int MinLevel, int RefusalText>
int32_t ServiceYes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // With a floor of 0 the test drops out and the refusal text is never used, which is why such
  // questions pass 0 for both. ServiceYes<30011, 100, 1562> shows text 1562 at level 99 and sends
  // sub-code 30011 at level 100.
  if (MinLevel > 0 && unit->GetLevel() < MinLevel) return Refuse(RefusalText);
  SendPlayerUnitAction(NPC_CMD_SERVICE, SubCode, 0);
  CloseBoxAndDialog();
  return 1;
}

int32_t OnAllianceJoinYes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // Needs the record, alliance state 1 and guild rank 1 together; one text answers whichever is
  // lacking.
  if (!ItemRecord(unit) || AllianceState(unit) != 1 || unit->m_byGuildRank != 1) return Refuse(1191);
  uint8_t body[NPC_ALLIANCE_BODY_SIZE] = {};
  // Message 376 carries the name at byte 4, while OnAllianceLeaveYes puts it at byte 21 of a body
  // of the same size. All other bytes stay zero.
  PutNameField(body + 4, g_szPlayerName);
  SendRequestBody(NPC_MSG_ALLIANCE_376, body, sizeof body);
  // Only the question closes here; the NPC dialog stays open.
  g_bcUI.CloseMsgBox();
  return 1;
}

int32_t OnAllianceLeaveYes(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  uint8_t body[NPC_ALLIANCE_BODY_SIZE] = {};
  PutNameField(body + 21, g_szPlayerName);
  SendRequestBody(NPC_MSG_ALLIANCE_NAME, body, sizeof body);
  g_bcUI.CloseNpcDialog();
  g_bcUI.CloseMsgBox();
  return 1;
}

int32_t OnGuildName355Yes(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  SendNameRequest(NPC_MSG_GUILD_NAME_355);
  CloseBoxAndDialog();
  return 1;
}

int32_t OnNothingYes(intptr_t, intptr_t, BCButton*) { return 0; }
}  // namespace

// A button that is not a dialog line, or a line without a script, posts nothing but still counts
// as handled.
int32_t NpcPostQuestEvent(intptr_t, intptr_t, BCButton* button) {
  if (!Player()) return 0;
  const BCNpcLineButton* line = dynamic_cast<const BCNpcLineButton*>(button);
  if (line && line->m_pScript) {
    UIEvent event = {};
    event.kind = UIE_NPC_DIALOG_PAGE;
    // The script travels as a bare address, so it must stay alive until the event has been
    // handled.
    event.object = reinterpret_cast<intptr_t>(line->m_pScript);
    event.a = line->m_iEntry;
    g_bcUI.PostUIEvent(&event);
  }
  return 1;
}

int32_t OnQuestAccept(intptr_t, intptr_t, BCButton* button) {
  NpcDialogQuestRow quest;
  // The row lives in a local variable, so its quest id and value remain usable after the dialog is
  // told to close below.
  const NpcDialogQuestRow* row = GetLineQuestRow(button, &quest) ? &quest : nullptr;
  BCVoUnit* unit = Player();
  if (!row || !unit) return 0;
  const int questId = row->iQuestId;
  const BSQuestDef* def = g_bcQuestManager.GetQuestDef(questId);
  if (!def) return 0;
  // The hook is optional; without one the quest goes on with no warning.
  if (g_npcActionHooks.pfnShowPlayTimeWarning) g_npcActionHooks.pfnShowPlayTimeWarning();
  // Posted before the rules are tested, so the dialog is told to close even when the quest is then
  // refused and only a box explains why.
  g_bcUI.PostUIEventKind(UIE_NPC_DIALOG_CLOSE);
  const int level = unit->GetLevel();
  const int minLevel = def->m_wMinLevel, maxLevel = def->m_wMaxLevel;
  // Holds three text pieces and two level numbers, the longest message built below.
  char line[3 * SPLIT_BR_LINE_SIZE + 32];
  if (maxLevel == kNoUpperLevel) {
    if (level < minLevel) {
      BoxNumberText(minLevel, 262);
      return 0;
    }
  } else if (level < minLevel || level > maxLevel) {
    if (g_iNationCode == kGlobalEdition) {
      // Zeroed so that a text with fewer than three pieces gives empty strings, not leftover
      // bytes.
      char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
      SplitBrText(TextOf(1068), lines);
      std::snprintf(line, sizeof line, "%s%d%s%d%s", lines[0], minLevel, lines[1], maxLevel, lines[2]);
    } else {
      // For levels 50 to 100 this gives "[50-100]" and the text; the global edition sets 50 after
      // the first piece and 100 after the second.
      std::snprintf(line, sizeof line, "[%d-%d]%s", minLevel, maxLevel, TextOf(1068));
    }
    Box(line);
    return 0;
  }
  // Looks at the first reward slot alone. Outside edition 3 a player of level 1499 may still take
  // such a quest, one of 1500 may not.
  if ((def->m_abyRewardKind[0] == 5 || def->m_abyRewardKind[0] == 10) && g_iNationCode != kKelEdition && level >= 1500)
    return Refuse(1293);
  if (questId == 126 || questId == 156) {
    const int rank = unit->m_byGuildRank;
    // Rank comes before grade, so a member of the wrong rank gets text 709 even if the guild's
    // grade is too low as well. Grade 5 is the first that passes.
    if (rank != 1 && rank != 3 && rank != 4) return Refuse(709);
    if (unit->m_byGuildGrade <= 4) return Refuse(711);
  }
  // Holding the item in either bag is enough.
  if (questId == 384 && !HoldsIn(unit->GetInvBag(), kQuestItem384) && !HoldsIn(unit->GetInvBag3(), kQuestItem384))
    return Refuse(1482);
  SendPlayerUnitAction(kCmdQuestAccept, uint32_t(questId), uint32_t(row->iValue));
  return 1;
}

// This question and 504 lead to the same input box 7 and differ only in the mode their yes stores.
int32_t NpcAsk503(intptr_t, intptr_t, BCButton*) { return AskFor(503, InputBox7Yes<0>); }
int32_t NpcAsk504(intptr_t, intptr_t, BCButton*) { return AskFor(504, InputBox7Yes<1>); }
int32_t NpcAsk505(intptr_t, intptr_t, BCButton*) { return AskFor(505, OnItemBatchYes); }

int32_t NpcPostEvent7(intptr_t npcId, intptr_t parameter, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_REOPEN, npcId, int(parameter));
  return 1;
}

int32_t NpcCloseDialog(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.CloseNpcDialog();
  return 1;
}

// Opens the page directly, where NpcPostEvent7 goes through a posted event, and does not use the
// NPC id.
int32_t NpcOpenDialogPage(intptr_t, intptr_t parameter, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.OpenNpcDialog(0, int(parameter), 0);
  return 1;
}

int32_t NpcAsk674(intptr_t, intptr_t, BCButton*) { return AskFor(674, OnCastleEntryYes); }

int32_t NpcAskItemName(intptr_t, intptr_t parameter, BCButton*) {
  if (!Player()) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(parameter));
  if (!def) return 0;
  // Set after the lookup, so an unknown item leaves the earlier id in place, and before the
  // answer, so a no leaves the new one.
  g_iPendingItemId = int32_t(parameter);
  const char* name = def->GetName();
  char line[SPLIT_BR_LINE_SIZE + 128];
  // For an item named Sword the global edition shows the text, then 'Sword' and a question mark;
  // the others show 'Sword' with the text directly behind it.
  if (g_iNationCode == kGlobalEdition)
    std::snprintf(line, sizeof line, "%s '%s'?", TextOf(815), name ? name : "");
  else
    std::snprintf(line, sizeof line, "'%s'%s", name ? name : "", TextOf(815));
  g_bcUI.ShowMsgBox(line, MESSAGE_TYPE_YES_NO, OnPendingItemYes, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
  return 1;
}

int32_t NpcAsk829(intptr_t, intptr_t, BCButton*) { return AskFor(829, OpenBoxYes<&BCUI::OpenInputBox11>); }
int32_t NpcAsk830(intptr_t, intptr_t, BCButton*) { return AskFor(830, OpenBoxYes<&BCUI::OpenInputBox12>); }
int32_t NpcAsk847(intptr_t, intptr_t, BCButton*) { return AskFor(847, ServiceYes<0, 30, 848>); }
int32_t NpcAsk852(intptr_t, intptr_t, BCButton*) { return AskFor(852, OpenBoxYes<&BCUI::OpenInputBox14>); }
int32_t NpcAsk854(intptr_t, intptr_t, BCButton*) { return AskFor(854, OpenBoxYes<&BCUI::OpenInputBox15>); }
int32_t NpcAsk1188(intptr_t, intptr_t, BCButton*) { return AskFor(1188, OnAllianceJoinYes); }

int32_t NpcAsk950(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  const int state = AllianceState(unit);
  // The order picks the text: state 1 with rank 1 gets 947, no record or state 0 gets 948, another
  // rank gets 949. State 2 with rank 1 reaches the question. OnAllianceLeaveYes does not repeat
  // these tests.
  if (state == 1 && unit->m_byGuildRank == 1) return Refuse(947);
  if (!ItemRecord(unit) || state == 0) return Refuse(948);
  if (unit->m_byGuildRank != 1) return Refuse(949);
  Ask(950, OnAllianceLeaveYes, 0);
  return 1;
}

int32_t NpcOpenInputBoxA(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.OpenInputBox16();
  CloseDialogAndInventory();
  return 1;
}

int32_t NpcRequest8019(intptr_t, intptr_t parameter, BCButton*) {
  if (!Player()) return 0;
  SendPlayerUnitAction(kCmdLineRequest, uint32_t(parameter), kNoTarget, 0);
  g_bcUI.CloseNpcDialog();
  return 1;
}

int32_t NpcRequest5075(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  const BSUnitPD* record = ItemRecord(unit);
  // Without a record this limit is skipped, not refused; a counter of 199 passes, 200 does not.
  if (record && record->m_iPlayerDataCounter >= 200) return Refuse(967);
  // Level 250 needs 2,500,000, or 250,000 in edition 3. The money is only compared here, not
  // deducted.
  const int64_t fee = int64_t(unit->GetLevel()) * (g_iNationCode == kKelEdition ? 1000 : 10000);
  if (unit->GetMoney() < fee) return Refuse(12);
  SendPlayerUnitAction(kCmdTournamentEntry, 0);
  g_bcUI.CloseNpcDialog();
  return 1;
}

int32_t NpcRequest5074(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  if (unit->m_iSide == 0) return Refuse(960);
  // The first level allowed is 150 in edition 3 and 200 elsewhere.
  if (unit->GetLevel() < (g_iNationCode == kKelEdition ? 150 : 200)) return Refuse(962);
  SendPlayerUnitAction(kCmdArenaEntry, 0);
  g_bcUI.CloseNpcDialog();
  return 1;
}

int32_t NpcAsk1154(intptr_t, intptr_t, BCButton*) { return AskFor(1154, OnGuildName355Yes); }

int32_t NpcRequestMsg366(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.CloseNpcDialog();
  // The window opens before the request goes out: it takes only an answer
  // that arrives after it opened, and a fast answer must not come first.
  if (BCPanel* siege = g_bcUI.GetPanel(kSiegeInfoPanel)) siege->Open();
  SendRequestBody(NPC_MSG_SIEGE_INFO, nullptr, 0);
  g_bcUI.CloseNpcDialog();
  return 1;
}

int32_t NpcAsk1198(intptr_t, intptr_t, BCButton*) { return AskFor(1198, OnCastleNameCheckYes); }

int32_t OnCastleNameCheckYes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // An alliance name takes precedence: once it is set, the guild name is not looked at, even if
  // the alliance does not match.
  if (g_szCastleAlliance[0]) {
    if (!SameNoCase(unit->GetGuildYonhabName(), g_szCastleAlliance)) return Refuse(1199);
  } else if (g_szCastleGuild[0]) {
    if (!SameNoCase(unit->GetGuildName(), g_szCastleGuild)) return Refuse(1200);
  } else {
    // With neither name set there is nothing to compare, so no request goes out and no refusal is
    // shown.
    return 0;
  }
  SendPlayerUnitAction(kCmdCastleEntry, 0);
  CloseBoxAndDialog();
  return 1;
}

int32_t NpcAsk1302(intptr_t, intptr_t, BCButton*) { return AskFor(1302, ServiceYes<6, 0, 0>); }
int32_t NpcAsk1314(intptr_t, intptr_t, BCButton*) { return AskFor(1314, ServiceYes<7, 0, 0>); }
// The yes does nothing and leaves the box open.
int32_t NpcAsk1319(intptr_t, intptr_t, BCButton*) { return AskFor(1319, OnNothingYes); }

int32_t NpcOpenInputBoxB(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  g_bcUI.m_inputBox[22].OpenFocused();
  CloseDialogAndInventory();
  return 1;
}

int32_t NpcOpenWindow7239(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  CloseDialogAndInventory();
  // If the panel does not exist, the dialog and inventory are closed all the same and the line
  // counts as handled.
  if (BCPanel* panel = g_bcUI.GetPanel(kGrade2ItemPanel)) panel->OpenWith(0);
  return 1;
}

int32_t NpcAsk1561(intptr_t, intptr_t, BCButton*) { return AskFor(1561, ServiceYes<30011, 100, 1562>); }
int32_t NpcAsk1684(intptr_t, intptr_t, BCButton*) { return AskFor(1684, OnLevel1500ServiceYes, 0); }

int32_t NpcOpenWindow7197(intptr_t, intptr_t parameter, BCButton*) {
  if (!Player()) return 0;
  if (BCPanel* panel = g_bcUI.GetPanel(kHoeQuestPanel)) panel->OpenWith(int(parameter));
  CloseDialogAndInventory();
  return 1;
}

// Shares its yes with NpcAsk1684; the 1 passed here, against 0 there, is what tells the two
// requests apart.
int32_t NpcAsk1696(intptr_t, intptr_t, BCButton*) { return AskFor(1696, OnLevel1500ServiceYes, 1); }

int32_t OnLevel1500ServiceYes(intptr_t arg1, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  if (unit->GetLevel() < 1500) return Refuse(1688);
  SendPlayerUnitAction(NPC_CMD_SERVICE, 30014, uint32_t(arg1));
  CloseBoxAndDialog();
  return 1;
}

int32_t OnSohwansuKeeperYes(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  // Only this bit of the first word matters. The companion itself was checked by
  // NpcActionCompanion before the question and is not checked again.
  if (g_playerBlockValues.awValues62[0] & kPickUpNoCompanion) return Refuse(791);
  SendPlayerUnitAction(kCmdCompanionKeeper);
  CloseBoxAndDialog();
  return 1;
}

int32_t OnGuildPaymentYes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  // Rank, grade and money are tested in that order, and the first to fail gives the text. Grade 10
  // is the lowest accepted.
  if (unit->m_byGuildRank != 1) return Refuse(839);
  if (unit->m_byGuildGrade <= 9) return Refuse(838);
  if (unit->GetMoney() < kGuildPaymentMoney) {
    BoxNumberText(int(kGuildPaymentMoney), 309);
    return 0;
  }
  SendPlayerUnitAction(kCmdGuildPayment, 0);
  CloseBoxAndDialog();
  return 1;
}
