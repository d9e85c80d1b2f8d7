// Random reward rolls of the rule set shared with the server: jewels,
// cards, rainbow items, stones, creatures, durations, gamble boxes,
// summoned monsters and set pieces, with the small id maps around them.
// The server makes these rolls; the client keeps them with the rules and
// calls none. Each draws from RuleRandom in the order its comment gives
// and answers only ids of its outcome set.
#pragma once

#include <cstdint>

// Jewel families: 0 48004-48009, 1 48028-48033, 2 48034-48039,
// 3 48040-48045.
inline constexpr int JEWEL_FAMILY_COUNT = 4;
inline constexpr int JEWELS_PER_FAMILY = 6;
// The rarest jewels, 49116-49118.
inline constexpr int RARE_JEWEL_FIRST_ID = 49116;

// One of the family's six ids (draw mod 6); 0 for a family outside 0 .. 3.
int RollJewelOfFamily(int family);
// A family by a RandomDigits2 roll (below 80: family 1, below 90: 0, up to
// 97: 2, above: 3), then one of its ids.
int RollJewelOfAnyFamily();
// As RollJewelOfAnyFamily on a RandomDigits4 roll (below 8,000: family 1,
// below 9,000: 0, below 9,700: 2, below 9,990: 3), with one of 49116-49118
// (draw mod 3) as the rarest outcome.
int RollJewelOfAnyFamilyWithRare();

// A card 48015 .. 48024 from a RandomFractionD against 0.6, 0.8219,
// 0.9219, 0.9619, 0.9819, 0.9919, 0.9969, 0.9989, 0.9999.
int RollCardItem();
// A card by level: from 48015, one card higher while a draw mod k is 0
// (k = 3 below level 300, else 2), never past the level's top card
// (48017 below 100, 48019 below 300, 48021 below 600, else 48024).
int RollCardItemForLevel(int level);

// 49100 .. 49106 from a draw mod 10,000 (below 4,000, 7,000, 9,000, 9,500,
// 9,750, 9,900, else).
int RollRainbowItem();
// 49100 -> 49101 -> .. -> 49106; 49106 and any other id give 0.
int GetNextRainbowItemId(int itemId);
// What a rainbow item is exchanged for: up to two item and count pairs in
// outIds / outCounts; answers the number of pairs (0 for other ids).
int GetRainbowExchangeItems(int itemId, int outIds[2], int outCounts[2]);
// The two threshold tables of the rainbow items: 5, 14, 24, 34, 43, 52, 61
// and 8, 17, 27, 37, 46, 55, 64 for 49100 to 49106.
enum RainbowThresholdTable { RAINBOW_THRESHOLDS_FIRST = 0, RAINBOW_THRESHOLDS_SECOND = 1 };
// 100 when value is below the item's threshold, else 50 (nations 0, 2, 4)
// or 30 (nations 1, 3). Other items: 50 or 30.
int GetRainbowSuccessRate(int itemId, int value, RainbowThresholdTable table);
// The threshold of the value's band of ten (70 from 70 on).
int GetRainbowThreshold(int value, RainbowThresholdTable table);

// 49060 + draw mod 32.
int RollStoneItem();

// The class of a - b: above 100 -> 1, 81..100 -> 2, .., -20..20 -> 6, ..,
// below -100 -> 11.
int GetLevelDiffClass(int a, int b);

// The base creature a creature item 48050-48065 holds (14100 for others);
// 48065 draws from all fifteen base creatures of the other items.
int RollCreatureFromItem(int itemId);
// The success rate of a creature item (0 for others).
int GetCreatureItemRate(int itemId);

// 1, 3, 7, 15 or 30 days in seconds, each further step on a draw mod 2 of 0.
int RollDurationSeconds();

// The item a gamble box gives (RandomDigits4 against the box's
// thresholds): 47797, 47798 and 48354 each give one of 47823, 47708,
// 47814, 47815; 0 for other ids.
int RollGambleBoxItem(int boxId);

// The monster a summon item calls: 49009 one of 16099-16104, 49010 one of
// nine ids from 16117 to 16168, 49715 by RandomDigits3; others 16099.
int RollSummonMonsterId(int itemId);
// 10 for the summon items 49009, 49010, 49286 and 49715, else no limit.
uint32_t GetSummonCountLimit(int itemId);

// One of the eight set part ids (draw mod 8).
int RollSetPartId();
// Whether the id is one of those eight.
bool IsRandomSetPartId(int id);
// One of 34 item ids (draw mod 34): the jewels of the four families, the
// rainbow items and the three rarest jewels.
int RollSetItemId();
