// The NPC actions that open windows, found guilds and alliances, show the
// hall of fame, forward to the in-game menu's choices or do nothing.
#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "frontend/in_game_menu_actions.h"
#include "rules/item_use_confirm.h"
#include "rules/npc_action_helpers.h"
#include "rules/npc_actions.h"
#include "ui/ui_requests.h"
#include "uimgr/ui.h"

using namespace npc_action;

namespace {
// Answers NPC dialog choices, mostly by opening a window once the player's unit is known to exist.
// The thin openers pass a lambda to a wrapper, and the wrapper fixes the order in which the dialog
// is hidden, the window opens and the inventory is deactivated. The guild and alliance choices
// first check rank, level or grade, and money, and open their window only when all of them pass.
// The hall of fame sends a request before its window opens, and the forwarders call the in-game
// menu's actions directly.
constexpr int kTextGuildLevel = 172, kTextNoMoney = 12, kTextHasGuild = 175;
constexpr int kTextNotMaster = 858, kTextGuildGrade = 857;
constexpr int kSplitYongbiPanel = 94, kSplitYongbiToChoboPanel = 95, kHallOfFamePanel = 98;
constexpr uint8_t kGuildMaster = 1;
// The check refuses this grade too, so 10 is the lowest grade that can found an alliance.
constexpr uint8_t kAllianceGuildGrade = 9;

// The window openers and the in-game menu's forwarders: each needs the
// player's unit and answers 1.
template <typename Open>
int32_t OpenFor(Open open) {
  // Without a unit the opener is not run at all, so no window opens and the dialog stays as it is.
  if (!Player()) return 0;
  open();
  return 1;
}

// Kinds 61, 77 and 80 hide the dialog and the inventory after the opener.
template <typename Open>
int32_t OpenThenHide(Open open) {
  if (!Player()) return 0;
  // The opener runs while the dialog is still up, which is the reverse of OpenFromDialog. Choose
  // the wrapper by the order a window needs.
  open();
  g_bcUI.HideNpcDialog();
  g_bcUI.DeactivateInvPanel();
  return 1;
}

// The item windows the dialog hands over to: the dialog hidden first, then
// the window, then the inventory taken down.
template <typename Open>
int32_t OpenFromDialog(Open open) {
  if (!Player()) return 0;
  // Hidden before the opener runs, so the new window does not open with the dialog still showing.
  g_bcUI.HideNpcDialog();
  open();
  g_bcUI.DeactivateInvPanel();
  return 1;
}

// Kinds 123 and 127: the dialog hidden, the window by its index, the
// inventory deactivated.
int32_t OpenNpcPanelFor(int index, intptr_t npcId) {
  if (!Player()) return 0;
  g_bcUI.HideNpcDialog();
  g_bcUI.OpenNpcPanel(index, int(npcId));
  g_bcUI.DeactivateInvPanel();
  return 1;
}

// Text 172 around the level: "%d %s", or in nation 4 the number between the
// text's two lines.
void ShowGuildLevelBox() {
  // Room for both split lines of the text plus 16 bytes for the number, the separators and the
  // ending zero.
  char line[2 * SPLIT_BR_LINE_SIZE + 16];
  if (g_iNationCode == 4) {
    FormatNumberBetweenBrLines(line, sizeof line, TextOf(kTextGuildLevel), GUILD_FOUNDING_LEVEL);
  } else {
    // A text too long for the buffer is cut short by snprintf and still ends in a zero.
    std::snprintf(line, sizeof line, "%d %s", GUILD_FOUNDING_LEVEL, TextOf(kTextGuildLevel));
  }
  Box(line);
}
}  // namespace

// Every nation code other than 1 and 4, unknown ones included, falls through to the fee of
// 2,000,000,000.
int64_t GetGuildFoundingFee(int nation) {
  if (nation == 1) return 10000000;
  if (nation == 4) return 3000000;
  return 2000000000;
}

int32_t NpcOpenCardTradePanel(intptr_t, intptr_t parameter, BCButton*) {
  // The lambda holds parameter by reference, which works because the wrapper runs it before
  // returning; it must not be kept for later. The final 0 is what sets this opener apart from
  // NpcOpenCardTradePanel1, which passes 1.
  return OpenFromDialog([&] { g_bcUI.OpenCardTradePanel(int(parameter), 0); });
}
// Kind 23: the dialog closes, then the creature transfer opens at (NPC,
// parameter).
int32_t NpcActionForwardPoint(intptr_t npcId, intptr_t parameter, BCButton*) {
  // Uses OpenFor with its own hide step because the inventory is not deactivated here, as
  // OpenFromDialog would do.
  return OpenFor([&] {
    g_bcUI.HideNpcDialog();
    g_bcUI.OpenSohwansuTransferPanel(int(npcId), int(parameter));
  });
}
int32_t NpcOpenCopyRarePanel(intptr_t npcId, intptr_t, BCButton*) {
  return OpenFromDialog([&] { g_bcUI.OpenCopyRarePanel(int(npcId)); });
}
int32_t NpcOpenMerge2JewelPanel(intptr_t npcId, intptr_t, BCButton*) {
  // NpcOpenMerge2JewelPanel1 opens the same window with 1 as the last argument.
  return OpenFromDialog([&] { g_bcUI.OpenMerge2JewelPanel(int(npcId), 0); });
}
int32_t NpcOpenCopyItemGradePanel(intptr_t npcId, intptr_t, BCButton*) {
  return OpenFromDialog([&] { g_bcUI.OpenCopyItemGradePanel(int(npcId)); });
}
int32_t NpcOpenMergeRainbowPanel(intptr_t, intptr_t, BCButton*) {
  return OpenFromDialog([] { g_bcUI.OpenMergeRainbowPanel(0); });
}
int32_t NpcOpenMake500ItemPanel(intptr_t npcId, intptr_t parameter, BCButton*) {
  // The grade windows hide the dialog before they open.
  return OpenFor([&] {
    // Only the dialog is taken down; this function leaves the inventory alone.
    g_bcUI.HideNpcDialog();
    g_bcUI.OpenMake500ItemPanel(int(npcId), int(parameter));
  });
}
int32_t NpcOpenMake500To400ItemPanel(intptr_t npcId, intptr_t, BCButton*) {
  return OpenFor([&] {
    g_bcUI.HideNpcDialog();
    g_bcUI.OpenMake500To400ItemPanel(int(npcId));
  });
}
int32_t NpcOpenSplitCardPanel(intptr_t, intptr_t, BCButton*) {
  return OpenFromDialog([] { g_bcUI.OpenSplitCardPanel(0); });
}
int32_t NpcOpenExchangeSanta2XMasMarblePanel(intptr_t, intptr_t, BCButton*) {
  return OpenThenHide([] { g_bcUI.OpenExchangeSanta2XMasMarblePanel(); });
}
int32_t NpcOpenExchangeSwim2BigWaterMelonPanel(intptr_t, intptr_t, BCButton*) {
  return OpenThenHide([] { g_bcUI.OpenExchangeSwim2BigWaterMelonPanel(); });
}
int32_t NpcOpenExchangePumpkinMask2ScrollPanel(intptr_t, intptr_t, BCButton*) {
  return OpenThenHide([] { g_bcUI.OpenExchangePumpkinMask2ScrollPanel(); });
}
int32_t NpcOpenMergeMagicStonePanel(intptr_t, intptr_t, BCButton*) {
  return OpenFromDialog([] { g_bcUI.OpenMergeMagicStonePanel(0); });
}
int32_t NpcOpenCardTradePanel1(intptr_t, intptr_t parameter, BCButton*) {
  return OpenFromDialog([&] { g_bcUI.OpenCardTradePanel(int(parameter), 1); });
}
int32_t NpcOpenExchangeWorldCupFlagPanel(intptr_t, intptr_t, BCButton*) {
  // Spells out the same three steps, in the same order, that OpenFromDialog performs.
  return OpenFor([] {
    g_bcUI.HideNpcDialog();
    g_bcUI.OpenExchangeWorldCupFlagPanel();
    g_bcUI.DeactivateInvPanel();
  });
}
int32_t NpcOpenMergeRainbowPanel1(intptr_t, intptr_t, BCButton*) {
  return OpenFromDialog([] { g_bcUI.OpenMergeRainbowPanel(1); });
}
int32_t NpcOpenSplitYongbiPanel(intptr_t npcId, intptr_t, BCButton*) {
  // This window has no opener of its own here: it is reached through its panel index, with the NPC
  // id passed along.
  return OpenNpcPanelFor(kSplitYongbiPanel, npcId);
}
int32_t NpcOpenSplitYongbiToChoboYongbiPanel(intptr_t npcId, intptr_t, BCButton*) {
  return OpenNpcPanelFor(kSplitYongbiToChoboPanel, npcId);
}
int32_t NpcOpenMerge2JewelPanel1(intptr_t npcId, intptr_t, BCButton*) {
  return OpenFromDialog([&] { g_bcUI.OpenMerge2JewelPanel(int(npcId), 1); });
}
int32_t NpcOpenSplitCardPanel1(intptr_t, intptr_t, BCButton*) {
  return OpenFromDialog([] { g_bcUI.OpenSplitCardPanel(1); });
}
int32_t NpcOpenMergeMagicStonePanel1(intptr_t, intptr_t, BCButton*) {
  return OpenFromDialog([] { g_bcUI.OpenMergeMagicStonePanel(1); });
}

// The first failed check decides the text: level, then money, then guild. A guild member below the
// founding level therefore reads about the level and not about the guild.
int32_t NpcOpenMakeGuild(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  if (unit->GetLevel() < GUILD_FOUNDING_LEVEL) {
    ShowGuildLevelBox();
    return 0;
  }
  // Having exactly the fee is enough. The money is only compared here, not taken.
  if (unit->GetMoney() < GetGuildFoundingFee(g_iNationCode)) {
    BoxText(kTextNoMoney);
    return 0;
  }
  // Any rank other than 0 refuses, not just the master's.
  if (unit->m_byGuildRank != 0) {
    BoxText(kTextHasGuild);
    return 0;
  }
  g_bcUI.OpenMakeGuildFromNpc();
  return 1;
}

// Checks in the order master, guild grade, money, so a player who is not a master never sees the
// grade or money text.
int32_t NpcOpenMakeGuildYonhab(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* unit = Player();
  if (!unit) return 0;
  if (unit->m_byGuildRank != kGuildMaster) {
    BoxText(kTextNotMaster);
    return 0;
  }
  // Grade 9 is refused and grade 10 passes.
  if (unit->m_byGuildGrade <= kAllianceGuildGrade) {
    BoxText(kTextGuildGrade);
    return 0;
  }
  if (unit->GetMoney() < GUILD_YONHAB_FOUNDING_MONEY) {
    BoxText(kTextNoMoney);
    return 0;
  }
  g_bcUI.OpenMakeGuildYonhabFromNpc();
  return 1;
}

int32_t NpcShowHallOfFame(intptr_t, intptr_t, BCButton*) {
  if (!Player()) return 0;
  // The request has an empty body. This byte only gives the call a valid pointer, and the length
  // of 0 keeps it from being sent.
  const uint8_t none = 0;
  SendRequestBody(NPC_MSG_HALL_OF_FAME, &none, 0);
  g_bcUI.HideNpcDialog();
  // Opens right after the request goes out, without waiting for an answer, so the window has to
  // cope with data that arrives later.
  g_bcUI.OpenNpcPanel(kHallOfFamePanel, 0);
  return 1;
}

int32_t NpcActForward3127(intptr_t npcId, intptr_t parameter, BCButton* button) {
  // The answer of the forwarded action is dropped, so this returns 1 even when that action
  // refuses. The other forwarders below work the same way.
  return OpenFor([&] { NpcActionReturn24(npcId, parameter, button); });
}
int32_t NpcActForward3131(intptr_t npcId, intptr_t parameter, BCButton* button) {
  return OpenFor([&] { NpcActionReturnPaid25(npcId, parameter, button); });
}
int32_t NpcActForward3132(intptr_t npcId, intptr_t parameter, BCButton* button) {
  return OpenFor([&] { NpcActionReturnTicket26(npcId, parameter, button); });
}
int32_t NpcActForward3130(intptr_t npcId, intptr_t parameter, BCButton* button) {
  return OpenFor([&] { NpcActionLeave57(npcId, parameter, button); });
}
int32_t NpcActForward3128(intptr_t npcId, intptr_t parameter, BCButton* button) {
  return OpenFor([&] { NpcActionExit86(npcId, parameter, button); });
}

// Reports success when a unit exists, unlike NpcActNoOpFalse, which answers 0 in every case.
int32_t NpcActNoOp(intptr_t, intptr_t, BCButton*) { return Player() ? 1 : 0; }
int32_t NpcActNoOpFalse(intptr_t, intptr_t, BCButton*) { return 0; }
int32_t NpcActNoOp2(intptr_t, intptr_t, BCButton*) { return Player() ? 1 : 0; }

// The item id goes along with both uses of the confirm callback, so the handler knows which note
// is being exchanged whichever way it is called. No unit is checked here.
int OpenMoneyNoteExchangeBox(int itemId) {
  g_bcUI.OpenNumberInputBox(ConfirmMoneyNoteExchange, itemId, 0, BCUI::CloseNumberInputBoxCallback, 0, 0,
                            ConfirmMoneyNoteExchange, itemId, 0, 0);
  return 1;
}
