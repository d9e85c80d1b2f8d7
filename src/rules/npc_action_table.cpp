/*
 * Turns the action kind of a dialog line into a function call through one constant array indexed
 * by that kind. A click goes through RunNpcAction, which asks GetNpcAction for the entry and calls
 * it with the arguments it was given. GetNpcAction holds the only range check, so code that reads
 * the array directly has to check the kind itself. The functions come from several headers and
 * share one callback form, which is what lets a single array hold them. Nothing here changes at
 * run time, so lookups need no set-up call.
 */
#include "rules/npc_action_table.h"

#include "rules/npc_actions.h"
#include "uimgr/npc/npc_actions_warehouse.h"
#include "uimgr/npc/npc_service_entries.h"
#include "uimgr/npc/ui_npc_actions.h"
#include "uimgr/npc/ui_npc_menu_entries.h"
#include "windows/trade/consignment_npc_openers.h"

// Position alone ties an entry to its kind; the number at the right is only a note for the reader.
// Entry 0 is a filler that lets a kind serve as the index without subtracting 1. Dropping a line
// would still compile: without the one for 49, kind 50 would run NpcCloseDialog, every later kind
// would shift the same way, and 137 would be left null. A kind that does nothing therefore keeps
// its place with NpcActNoOp, or with NpcActNoOpFalse where the click has to answer 0. New kinds go
// at the end, together with a higher NPC_ACTION_KIND_COUNT.
const UIButtonCallback g_NpcActionTable[NPC_ACTION_KIND_COUNT + 1] = {
    nullptr,
    NpcActionTradeShop,                      // 1
    NpcActionSkillShop,                      // 2
    NpcActionAnimalShop,                     // 3
    NpcActionAlggagi,                        // 4
    NpcActionChango,                         // 5
    NpcActionJewel2Item,                     // 6
    NpcActionMergeItem,                      // 7
    NpcActionCompanion,                      // 8
    NpcActionSohwansuBuhwal,                 // 9
    NpcOpenCardTradePanel,                   // 10
    NpcActionMergeCard,                      // 11
    NpcActionExchangeCard,                   // 12
    NpcOpenMakeGuild,                        // 13
    NpcActionBreakGuild,                     // 14
    NpcActionLeaveGuild,                     // 15
    NpcActionGuildInfo,                      // 16
    NpcActionRegisterGuildMark,              // 17
    NpcPostQuestEvent,                       // 18
    OnQuestAccept,                           // 19
    NpcStartQuest,                           // 20
    NpcActionCopyJewel,                      // 21
    NpcActionRepairItem,                     // 22
    NpcActionForwardPoint,                   // 23
    NpcActForward3127,                       // 24
    NpcActForward3131,                       // 25
    NpcActForward3132,                       // 26
    NpcOpenCopyRarePanel,                    // 27
    NpcOpenMerge2JewelPanel,                 // 28
    NpcActionCardTradeSet,                   // 29
    NpcActionMake400Item,                    // 30
    NpcActionMakeRainbowItem,                // 31
    NpcActionExchangeGradeItem,              // 32
    NpcActionExchangeRareOption,             // 33
    NpcOpenCopyItemGradePanel,               // 34
    NpcActionExchangeRainbowDal,             // 35
    NpcOpenMergeRainbowPanel,                // 36
    NpcAsk503,                               // 37
    NpcAsk504,                               // 38
    NpcAsk505,                               // 39
    NpcActionSohwansuJinhwa,                 // 40
    NpcOpenMake500ItemPanel,                 // 41
    NpcOpenMake500To400ItemPanel,            // 42
    NpcActionSplitDal,                       // 43
    NpcOpenSplitCardPanel,                   // 44
    NpcActionMountEvolution,                 // 45
    NpcActionMountEvolution2,                // 46
    NpcActionCopySohwansuLevel,              // 47
    NpcPostEvent7,                           // 48
    NpcActNoOp,                              // 49
    NpcActionCardTradeBundle,                // 50
    NpcCloseDialog,                          // 51
    NpcOpenDialogPage,                       // 52
    NpcActionJokerLuckyMarble,               // 53
    NpcActionMake500ToHeroTears,             // 54
    NpcAsk674,                               // 55
    NpcActionCardTradeCount,                 // 56
    NpcActForward3130,                       // 57
    NpcAskItemName,                          // 58
    NpcAsk829,                               // 59
    NpcAsk830,                               // 60
    NpcOpenExchangeSanta2XMasMarblePanel,    // 61
    NpcAsk847,                               // 62
    NpcAsk852,                               // 63
    NpcAsk854,                               // 64
    NpcOpenMakeGuildYonhab,                  // 65
    NpcAsk1188,                              // 66
    NpcAsk950,                               // 67
    NpcActNoOp,                              // 68
    NpcActNoOp,                              // 69
    NpcOpenInputBoxA,                        // 70
    NpcActNoOp,                              // 71
    NpcRequest8019,                          // 72
    NpcActionChangoZone28,                   // 73
    NpcRequest5075,                          // 74
    NpcRequest5074,                          // 75
    NpcActionJoinBattleField,                // 76
    NpcOpenExchangeSwim2BigWaterMelonPanel,  // 77
    NpcActionRareJewel2Item,                 // 78
    NpcActionMakeRareJewel2Item,             // 79
    NpcOpenExchangePumpkinMask2ScrollPanel,  // 80
    NpcAsk1100,                              // 81
    NpcActNoOp,                              // 82
    NpcActNoOp,                              // 83
    NpcActionCrystal2Item,                   // 84
    NpcAsk1154,                              // 85
    NpcActForward3128,                       // 86
    NpcActionCastleTaxWithdraw,              // 87
    NpcActionCastleTaxInfo,                  // 88
    NpcRequestMsg366,                        // 89
    NpcActionConfirm837,                     // 90
    NpcAsk1198,                              // 91
    NpcActNoOp,                              // 92
    NpcActionDragonArenaRank,                // 93
    NpcActNoOpFalse,                         // 94
    NpcActNoOp,                              // 95
    NpcOpenMyConsignmentPanel,               // 96
    NpcOpenTradeConsignmentPanel,            // 97
    NpcAsk1302,                              // 98
    NpcAsk1314,                              // 99
    NpcAsk1319,                              // 100
    NpcOpenInputBoxB,                        // 101
    NpcActNoOp,                              // 102
    NpcOpenWindow7239,                       // 103
    NpcAsk1561,                              // 104
    NpcOpenMergeMagicStonePanel,             // 105
    NpcActNoOp,                              // 106
    NpcOpenCardTradePanel1,                  // 107
    NpcActNoOp,                              // 108
    NpcActNoOpFalse,                         // 109
    NpcActionMergeJup,                       // 110
    NpcActNoOpFalse,                         // 111
    NpcOpenExchangeWorldCupFlagPanel,        // 112
    NpcActionSplitMagicStone,                // 113
    NpcActNoOp,                              // 114
    NpcAsk1676,                              // 115
    NpcAsk1678,                              // 116
    NpcOpenMergeRainbowPanel1,               // 117
    NpcAsk1681,                              // 118
    NpcAsk1682,                              // 119
    NpcAsk1684,                              // 120
    NpcOpenWindow7197,                       // 121
    NpcAsk1696,                              // 122
    NpcOpenSplitYongbiPanel,                 // 123
    NpcAsk1700,                              // 124
    NpcActionMergeCard2,                     // 125
    NpcAsk1727,                              // 126
    NpcOpenSplitYongbiToChoboYongbiPanel,    // 127
    NpcOpenMerge2JewelPanel1,                // 128
    NpcOpenSplitCardPanel1,                  // 129
    NpcOpenMergeMagicStonePanel1,            // 130
    NpcActNoOp,                              // 131
    NpcActionSohwansuRJinhwa,                // 132
    NpcActNoOp,                              // 133
    NpcActNoOp,                              // 134
    NpcRequest7049Sub22,                     // 135
    NpcRequest7049Sub23,                     // 136
    NpcShowHallOfFame,                       // 137
};

// The kind is signed and comes from dialog data, so it is checked here before it is used as an
// index. Callers have to test the result for null before calling it.
UIButtonCallback GetNpcAction(int kind) {
  // Both ends are needed: -1 would read before the array and 138 past its last entry, which is
  // 137. Kind 0 is refused here too, so the filler entry is never reached this way. The upper
  // limit uses the same constant as the array's size, so the two move together.
  if (kind < 1 || kind > NPC_ACTION_KIND_COUNT) return nullptr;
  // The kind is now 1 to 137 and indexes directly: 20 gives NpcStartQuest, 137 gives
  // NpcShowHallOfFame.
  return g_NpcActionTable[kind];
}

// The id, parameter and button are handed on unchecked, and their meaning is left to the chosen
// action. An answer of 0 has two sources, a kind without an action or an action that itself
// returned 0, so a caller that must tell them apart has to ask GetNpcAction first.
int32_t RunNpcAction(int kind, intptr_t npcId, intptr_t parameter, BCButton* button) {
  // The lookup is done once and kept, so the pointer tested below is the same one that is called.
  const UIButtonCallback action = GetNpcAction(kind);
  // Kind 200 has no action, so the result is 0 with no call made. Kind 49 does call NpcActNoOp,
  // which answers 1, so that click counts as handled although nothing happens.
  return action ? action(npcId, parameter, button) : 0;
}
