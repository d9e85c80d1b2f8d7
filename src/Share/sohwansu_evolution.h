// Summoned-creature (Sohwansu) evolution and creature stats: the evolution
// chains and their money costs per edition, the forms a creature takes by
// level, the stage levels, a creature's maximum HP and MP, and the stage
// chain of riding animals.
//
// A chain starts at a base creature id; its k-th step (k from 1) turns the
// creature into the next id of the chain from level 100 x k on. The cost
// set is written once at start-up (InitSohwansuEvolveCosts) for the running
// edition and is read-only afterwards; everything else is a pure function
// of its arguments and g_iNationCode. Ids outside the tables answer 0.
#pragma once

#include <array>
#include <cstdint>

class BCVoUnitDef;

inline constexpr int SOHWANSU_EVOLVE_COST_COUNT = 12;
inline constexpr int SOHWANSU_MAX_EVOLVE_STEPS = 12;

// The cost set, by the cost entry of a step level (the defaults hold for
// editions 0, 1 and 2).
extern std::array<int64_t, SOHWANSU_EVOLVE_COST_COUNT> g_sohwansuEvolveCosts;
// Writes the cost set for the running edition; calling it again writes the
// same values.
void InitSohwansuEvolveCosts();

// The next id when unitId has a step in the edition's chains and the level
// reaches the step's level, with the step's cost in *cost; otherwise 0 and
// a cost of 0. One call gives one step. cost may be null.
int GetSohwansuEvolveTarget(int unitId, int level, int64_t* cost);
// The money the evolution request checks ask for, from the cost list (which
// is kept apart from the chains: some ids sit in another entry than their
// step's); 0 for an id it does not list.
int64_t GetSohwansuEvolveCost(int unitId);
// Edition 3's own chains (every chain ends before its level-1200 step, and
// the chain of 14129 at 14247); the generic entry points use them there.
int GetSohwansuEvolveTargetN3(int unitId, int level, int64_t* cost);
int64_t GetSohwansuEvolveCostN3(int unitId);

// True for every id that has a step in the edition's chains.
bool IsSohwansuEvolvableId(int unitId);
// 1 for the ids that evolution produces: 14190-14299, 14307-14310, 14312,
// 14313, 14315-14327 (the base ids are not).
int IsSohwansuEvolvedId(int unitId);

// The creature definition's form for the level: below 25, 25 to 49, 50
// and above. 0 for a null definition.
int GetSohwansuFormForLevel(BCVoUnitDef* def, int level);
// The form of index 0 to 2; 0 for any other index or a null definition.
int GetSohwansuFormByIndex(BCVoUnitDef* def, int index);
// The form a creature of definition defId has at the level: 0 unless the
// definition is a creature's (class 5); below level 100 its form for the
// level; from 100 on the last id reached by evolving its level-50 form
// step by step (at most SOHWANSU_MAX_EVOLVE_STEPS times), 0 when that form
// is 0 or less.
int GetSohwansuFormAtLevel(int defId, int ignored, int level);

// 1 when the level reaches the stage's minimum level: stage 1 any level,
// 2 25, 3 50, 4 100, then 100 more per stage up to stage 15 at 1200; no
// other stage is ever reached.
int IsSohwansuStageLevelReached(int stage, int level);

// The highest creature level a player of that level may command: the
// player's level plus 20 up to level 100, 40 up to 200, 60 up to 300, 80 up
// to 400, 100 up to 500, 150 up to 600, 200 up to 700, 250 up to 800 and 300
// above.
int GetSohwansuMaxLevelForPlayer(int playerLevel);

// A creature's maximum HP from its stored base, level and bonus and its two
// status words, and its maximum MP. The per-level cells are the creature
// class's in the unit stat tables.
int32_t ComputeMaxHp(int32_t base, int32_t level, int32_t bonus, uint32_t status, uint32_t status2);
int32_t ComputeMaxMp(int32_t base, int32_t level, int32_t bonus);

// The next stage of a riding animal, or 0 (the chains' ends included).
int GetNextMountUnitId(int unitId);
