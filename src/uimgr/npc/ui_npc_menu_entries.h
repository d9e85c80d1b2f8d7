// The NPC menu lines of the UI manager that ask before they act or carry
// their own rules: the companion service, disbanding and leaving a guild,
// the guild information, the card-collection questions, the mount
// evolutions and the guild payment question. Each has the button form of
// the NPC action table: (NPC id, the line's parameter, the line's button).
// Without the player's unit each answers 0 and shows nothing, except the
// companion service, which answers 1.
#pragma once

#include <cstdint>

class BCButton;

// 8: the companion service of NPCs 18006, 18101 and 18301. A player of a
// kind the NPC does not serve gets that NPC's dialog page (12, 503 or 509)
// and 0; no companion: notice 136; a companion in show-flag equipment:
// notice 374; otherwise question 137 and 1.
int32_t NpcActionCompanion(intptr_t npcId, intptr_t parameter, BCButton* button);
// 14: question 177 (yes: OnBreakGuildConfirm); 0 without the unit.
int32_t NpcActionBreakGuild(intptr_t npcId, intptr_t parameter, BCButton* button);
// 15: a guild master gets box 190, a player without a guild box 194 (both
// 0); otherwise question 191 (yes: OnLeaveGuildConfirm) and 1.
int32_t NpcActionLeaveGuild(intptr_t npcId, intptr_t parameter, BCButton* button);
// 16: BCUI::RequestGuildInfo's answer.
int32_t NpcActionGuildInfo(intptr_t npcId, intptr_t parameter, BCButton* button);
// 29 and 50: questions 449 and 615 whose yes runs the card-collection
// exchange.
int32_t NpcActionCardTradeSet(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActionCardTradeBundle(intptr_t npcId, intptr_t parameter, BCButton* button);
// 56: keeps the line's count (the second argument) in g_iCardTradeCount,
// then question 672 whose yes exchanges that count.
int32_t NpcActionCardTradeCount(intptr_t npcId, intptr_t count, BCButton* button);
// 45 and 46: the mount evolutions.
int32_t NpcActionMountEvolution(intptr_t npcId, intptr_t parameter, BCButton* button);
int32_t NpcActionMountEvolution2(intptr_t npcId, intptr_t parameter, BCButton* button);
// 90: question 837 whose yes is the guild payment.
int32_t NpcActionConfirm837(intptr_t npcId, intptr_t parameter, BCButton* button);

// The questions' yeses.
int32_t OnCardTradeSetYes(intptr_t, intptr_t, BCButton*);
int32_t OnCardTradeBundleYes(intptr_t, intptr_t, BCButton*);
int32_t OnCardTradeCountYes(intptr_t, intptr_t, BCButton*);
