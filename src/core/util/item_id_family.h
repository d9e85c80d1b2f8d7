// The item id classification family: the game singles out items by fixed
// id lists (potions, the Dal jewels and their tiers, what each processing
// window takes, what trades and stores specially), one pure function per
// list, plus a few maps from an item id to another id or a number.
//
// Contract of every member: a pure function of its argument (and of
// g_iNationCode, read at the call, where a comment says "nation"); no lock
// (the trade-special bit table is built once, on its first call), no
// allocation, constant or logarithmic time. Ids are definition ids: 0, a
// negative id or an id of another category answers false, maps answer 0;
// only AlwaysTrueItemRule answers true for everything. A union calls the
// members it names, so a change to one list reaches every union holding it.
//
// The members that look at the item's definition (the no-trade exemption,
// the warehouse list, the special-record test) live with the game rules in
// rules/item_def_id_lists.h, since the definitions are game objects.
#pragma once

#include "core/util/item_id_groups.h"  // IsItemDefId, IsBodyCompoDefId, IsItemGroup49652, IsItemGroup48336

// Potions.
bool IsHpPotionItemId(int id);
bool IsMpPotionItemId(int id);  // 49274 is an HP and an MP potion
bool IsThirdPotionItemId(int id);
bool IsItemId47701(int id);
bool IsItemId47702(int id);
bool IsPotionItemId(int id);
bool IsItemGroup49125(int id);

// The Dal jewels: a base set 47816-47821 and four tiers of six kinds
// (48004-48009, 48028-48033, 48034-48039, 48040-48045), plus 49116-49118.
bool IsDalItemId(int id);
bool IsDalBaseItemId(int id);
bool IsMergeableDalItemId(int id);   // tiers 1 to 3
bool IsSplittableDalItemId(int id);  // tiers 2 to 4
bool IsDalKind1(int id);
bool IsDalKind2(int id);
bool IsDalKind3(int id);
bool IsDalKind4(int id);
bool IsDalKind5(int id);
bool IsDalKind6(int id);
bool IsItemGroup47816(int id);
bool IsItemGroup47818(int id);
bool IsItemGroup49116(int id);
bool IsItemId49116(int id);
bool IsItemId49117(int id);
bool IsItemId49118(int id);
// The same kind one tier lower; 0 for tier 1 and every other id.
int GetDalSplitResultId(int id);

// Magic stones and rainbow items.
bool IsMagicStoneItemId(int id);
bool IsMergeableMagicStoneId(int id);
bool IsSplittableMagicStoneId(int id);
int GetMagicStoneSplitResultId(int id);  // one stone lower; 0 for the lowest
bool IsRainbowItemId(int id);
bool IsMergeableRainbowItemId(int id);

// Carried-effect item families and the cash-item trade window's lists.
bool IsEffectItemFamily1(int id);
bool IsEffectItemFamily2(int id);
bool IsEffectItemFamily3(int id);
bool IsEffectItemFamily4(int id);
bool IsEffectItemFamily5(int id);
bool IsItemId47785(int id);
bool IsItemId47950(int id);
bool IsItemGroup47943(int id);
bool IsItemGroup47864(int id);
bool IsItemId47883(int id);
bool IsItemId47885(int id);
bool IsItemId47887(int id);
bool IsItemId47892(int id);
bool IsItemId47944(int id);
bool IsItemId47946(int id);
bool IsItemId47948(int id);
bool IsItemGroup49814(int id);

// Trade and warehouse lists.
bool IsItemGroup47797(int id);
bool IsNation1NoTradeItemId(int id);  // nation: 1 only
bool IsTradeSpecialItemId(int id);    // nation: 47954 and 47950 except in 3; 49059 and 49162 in 3
bool IsItemGroup48365(int id);
bool IsItemGroup48377(int id);
bool IsItemId48377(int id);
bool IsItemId48379(int id);
bool IsItemGroup49628(int id);
bool IsItemGroup49701(int id);
bool IsItemGroup49690(int id);
bool IsItemGroup49690A(int id);
bool IsItemGroup49711(int id);
bool IsItemGroup49422(int id);
bool IsItemGroup49060(int id);
bool IsItemGroup48340(int id);
bool IsItemGroup49738(int id);
bool IsItemGroup42700(int id);
bool IsWorldCupFlagItemId(int id);

// The hoe quest, a three-stage item exchange.
bool IsHoeQuestStage1ItemId(int id);
bool IsHoeQuestStage2ItemId(int id);
bool IsHoeQuestStage3ItemId(int id);
bool IsHoeQuestItemId(int id);
int HoeQuestNextItemId(int id);

// Inputs of the item-processing windows.
bool IsCommonProcessMaterialId(int id);
bool IsItemGroup49003(int id);
bool IsItemGroup49110(int id);
bool IsItemGroup49109(int id);
bool IsSohwansuLevelCopyItemId(int id);
bool IsLuckyMarbleItemId(int id);
bool IsItemGroup49167(int id);
bool IsItemGroup49174(int id);
bool IsLuckyMarbleItemIdB(int id);
bool IsItemId49716(int id);
bool IsItemId49717(int id);
bool IsItemGroup48049(int id);
bool IsItemGroup48358(int id);
bool IsItemGroup48050(int id);
bool IsCardItemRangeId(int id);

// Inventory, hot-slot and tooltip groups.
bool IsSohwansuItemId(int id);
bool IsItemGroup47400(int id);
bool IsItemGroup41715(int id);
bool IsItemGroup41750(int id);
bool AlwaysTrueItemRule(int id);
bool IsItemGroup42000(int id);
bool IsItemGroup42000A(int id);
bool IsItemGroup42003(int id);
bool IsItemGroup42006(int id);
bool IsItemGroup42009(int id);
bool IsItemId48014(int id);
bool IsItemId49417(int id);
bool IsItemId47792(int id);
bool IsItemGroup47639(int id);
bool IsItemGroup49460(int id);
bool IsItemId49470(int id);
bool IsItemGroup49996(int id);
bool IsItemGroup49277(int id);
bool IsItemGroup47787(int id);
bool IsItemGroup49835(int id);
bool IsItemGroup49155(int id);
bool IsItemGroup49155Odd(int id);
bool IsItemGroup49155Even(int id);
bool IsItemGroup49623(int id);
bool IsItemGroup49335(int id);
bool IsItemGroup49331(int id);  // 49331-49334
bool IsItemGroup49296(int id);  // 49296-49299
// The main items of the item merge window: 49099 or 49845, 48089 or 47788.
bool IsItemPair49099(int id);
bool IsItemPair48089(int id);
bool IsItemGroup49653(int id);
bool IsItemGroup49662(int id);
bool IsItemGroup48325(int id);
bool IsItemGroup48326(int id);
bool IsItemGroup49773(int id);
bool IsItemGroup49697(int id);
bool IsItemGroup48319(int id);
bool IsItemGroup48364(int id);
bool IsItemGroup47927(int id);
bool IsItemGroup47927A(int id);
bool IsItemGroup47937(int id);
bool IsItemGroup47937A(int id);
bool IsItemGroup47907C(int id);
bool IsItemGroup47907(int id);
bool IsItemGroup47917(int id);
bool IsItemGroup47907B(int id);
bool IsItemGroup49200(int id);
bool IsItemGroup49212(int id);
bool IsItemGroup49224(int id);
bool IsItemGroup49228(int id);
bool IsItemGroup49232(int id);
bool IsItemGroup49236(int id);
bool IsItemGroup49240(int id);
bool IsItemGroup49248(int id);
bool IsItemGroup49252(int id);
bool IsItemGroup49256(int id);
bool IsItemGroup49260(int id);
bool IsItemGroup44320(int id);
bool IsItemGroup44292(int id);
bool IsJupItemId(int id);
bool IsItemGroup48479(int id);
bool IsItemGroup48046(int id);

// Item-to-number maps; 0 for every id they do not name.
int LookupSpecialItemValue(int id);
int GetItemSummonUnitId(int id);  // 49996-49998 -> units 19029-19031
int GetToolItemUnitId(int id);    // 49773-49775 -> units 19086-19088
