// The unit rules' tables: what a skill upgrade needs, the costs of special
// items by level and rank, the next creature level, prices with tax, and
// the random rolls of the shared rules (no caller in this client).
#pragma once

#include <cstdint>

class BCVoObjectDef;

// By the skill's current level L (1 to 10; 11 costs what 10 does).
int GetSkillUpgradeMinLevel(int level);
int64_t GetSkillUpgradeCost(int level);  // by edition; 0 for another edition
int GetSkillUpgradeItem(int level);
// Costs and requirements.
int64_t GetLevelCostA(int level);
int64_t GetRankCost(int rank);
int64_t GetLevelCostB(int level);
int GetZoneKindValue(int kind);
int GetNextCreatureLevel(int level);
// The definition's price with the tax of rate 0, 2 and 1 (g_aiTaxRate):
// price x (rate + 100) / 100 and the tax price x rate / 100; with the flag
// the bare price and no tax.
int64_t GetPriceWithTax0(BCVoObjectDef* def, int64_t* outTax, int noTax);
int64_t GetPriceWithTax1(BCVoObjectDef* def, int64_t* outTax, int noTax);
int64_t GetPriceWithTax2(BCVoObjectDef* def, int64_t* outTax, int noTax);
// Two tables of the shared rules: 31 / 30 / 28 and 32 / 30.
int GetRuleTableValueA(int a);
int GetRuleTableValueB(int a);

// The random rolls (percent p from RandomDigits2).
int RollRewardAmount();
// An item and its count.
struct RuleItemRoll {
  int itemId;
  int count;
};
RuleItemRoll RollRewardCount();
RuleItemRoll RollRewardItem();
RuleItemRoll GetRewardTypeCount(int type);  // {0, 0} for another type
// Nine tries of 1 in 9: the option kind and level of the first hit; 0 for
// none.
int RollItemOption(int* outLevel);
// Adds 1 to the counter of the value among six: its index, 6 when absent.
int TallyValue(const int values[6], int counters[6], int value);
