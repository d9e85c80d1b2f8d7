/*
 * Answers what a summoned creature evolves into and at what cost, which form and limits a level
 * gives, and its maximum HP and MP. The chains are flattened at compile time into two arrays of
 * single steps, one for edition 3 and one for the others, which FindStep searches by starting id.
 * Amounts come from g_sohwansuEvolveCosts by two routes: the step's level for an evolve target,
 * and a separate id list for the request check. g_iNationCode must be set before
 * InitSohwansuEvolveCosts runs, as it selects the cost set.
 */
#include "Share/sohwansu_evolution.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <iterator>

#include "Share/unit/unit_stat_tables.h"
#include "core/state/app_globals.h"
#include "core/util/id_span_set.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"

namespace {
constexpr int kKelEdition = 3;
constexpr int kGlobalEdition = 4;

using CostSet = std::array<int64_t, SOHWANSU_EVOLVE_COST_COUNT>;
constexpr CostSet kDefaultCosts = {
    3000000,   5000000,   7000000,    10000000,   30000000,    100000000,
    200000000, 300000000, 3000000000, 3000000000, 10000000000, 20000000000,
};
constexpr CostSet kKelCosts = {
    3000000,   10000000,  20000000,  40000000,  60000000,  120000000,
    250000000, 400000000, 800000000, 800000000, 800000000, 800000000,
};

}  // namespace

// The defaults hold until start-up writes the edition's set.
std::array<int64_t, SOHWANSU_EVOLVE_COST_COUNT> g_sohwansuEvolveCosts = kDefaultCosts;

namespace {
// The cost entry of steps 1 to 12 (step levels 100 to 1200); entry 9 is
// never read.
constexpr int kStepCostEntry[SOHWANSU_MAX_EVOLVE_STEPS] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11};

struct SohwansuChain {
  int32_t base;
  // Ids in the order they are reached. A shorter chain leaves zeros at the end, which the counts
  // keep out of the step arrays.
  int32_t ids[SOHWANSU_MAX_EVOLVE_STEPS];
  int count;     // steps in editions 0, 1, 2 and 4
  // Edition 3 takes the first kelCount ids of the same list, so its chain can end earlier but
  // cannot differ along the way.
  int kelCount;  // steps in edition 3
};

constexpr SohwansuChain kChains[] = {
    {14102, {14190, 14191, 14259, 14260, 14261, 14285, 14286, 14287, 14288, 14289, 14312, 14317}, 12, 11},
    {14105, {14192, 14193, 14262, 14263, 14264}, 5, 5},
    {14108, {14194, 14195, 14265, 14266, 14267}, 5, 5},
    {14111, {14196, 14197, 14268, 14269, 14270}, 5, 5},
    {14114, {14198, 14199, 14248, 14249, 14250, 14257, 14258, 14275, 14276, 14281, 14307, 14315}, 12, 11},
    {14117, {14200, 14201, 14251, 14252, 14253}, 5, 5},
    {14120, {14202, 14203, 14220, 14222, 14223, 14277, 14278, 14279, 14280, 14284, 14310, 14316}, 12, 11},
    {14126, {14204, 14205, 14221, 14224, 14225, 14244, 14254, 14271, 14272, 14282, 14308, 14318}, 12, 11},
    {14129, {14206, 14207, 14245, 14246, 14247, 14321, 14322, 14323, 14324, 14325, 14326, 14327}, 12, 5},
    {14135, {14208, 14209, 14235, 14236, 14237}, 5, 5},
    {14138, {14210, 14211, 14241, 14242, 14243}, 5, 5},
    {14144, {14212, 14213, 14232, 14233, 14234, 14290, 14291, 14292, 14293, 14294}, 10, 10},
    {14147, {14214, 14215, 14238, 14239, 14240}, 5, 5},
    {14150, {14216, 14217, 14226, 14227, 14228, 14255, 14256, 14273, 14274, 14283, 14309, 14319}, 12, 11},
    {14153, {14218, 14219, 14229, 14230, 14231, 14295, 14296, 14297, 14298, 14299, 14313, 14320}, 12, 11},
};

// One step of a chain: the id it starts from, the id it gives and the
// level it needs.
struct EvolveStep {
  int32_t from;
  int32_t to;
  int32_t level;
};

constexpr int StepsOf(const SohwansuChain& chain, bool kel) { return kel ? chain.kelCount : chain.count; }

// Gives BuildSteps its array size at compile time. Both must count through StepsOf, or the array
// would overflow or keep empty steps.
constexpr size_t CountSteps(bool kel) {
  size_t n = 0;
  for (const SohwansuChain& chain : kChains) n += StepsOf(chain, kel);
  return n;
}

// Every step of the edition's chains, sorted by the id it starts from.
template <bool Kel>
constexpr std::array<EvolveStep, CountSteps(Kel)> BuildSteps() {
  std::array<EvolveStep, CountSteps(Kel)> steps{};
  size_t n = 0;
  for (const SohwansuChain& chain : kChains) {
    int32_t from = chain.base;
    for (int k = 0; k < StepsOf(chain, Kel); ++k) {
      // Chain 14105 becomes 14105 to 14192 at level 100, 14192 to 14193 at 200, and so on to 14264
      // at 500. The last id starts no step, so it cannot evolve.
      steps[n++] = EvolveStep{from, chain.ids[k], 100 * (k + 1)};
      from = chain.ids[k];
    }
  }
  // FindStep's binary search needs this order, and the chains do not supply it: 14259 follows
  // 14191, yet the next chain starts at 14105.
  std::sort(steps.begin(), steps.end(), [](const EvolveStep& a, const EvolveStep& b) { return a.from < b.from; });
  return steps;
}

template <size_t N>
constexpr bool StartsAreDistinct(const std::array<EvolveStep, N>& steps) {
  for (size_t i = 1; i < N; ++i)
    if (steps[i - 1].from == steps[i].from) return false;
  return true;
}

constexpr auto kSteps = BuildSteps<false>();
constexpr auto kKelSteps = BuildSteps<true>();
// With two steps from one id, FindStep would answer just one of them; the build stops instead.
static_assert(StartsAreDistinct(kSteps) && StartsAreDistinct(kKelSteps), "an id starts two steps");

template <size_t N>
const EvolveStep* FindStep(const std::array<EvolveStep, N>& steps, int unitId) {
  auto it = std::lower_bound(steps.begin(), steps.end(), unitId,
                             [](const EvolveStep& step, int id) { return step.from < id; });
  // The search may land on the end or on a larger id, so both are ruled out before answering.
  return it != steps.end() && it->from == unitId ? &*it : nullptr;
}

template <size_t N>
int EvolveTarget(const std::array<EvolveStep, N>& steps, int unitId, int level, int64_t* cost) {
  if (cost) *cost = 0;
  const EvolveStep* step = FindStep(steps, unitId);
  if (!step || level < step->level) return 0;
  // Turns the step's level into a cost entry: leaving 14259 needs level 400, 400 / 100 - 1 = 3,
  // and kStepCostEntry[3] is 2, which is 7,000,000 in the default set.
  if (cost) *cost = g_sohwansuEvolveCosts[kStepCostEntry[step->level / 100 - 1]];
  return step->to;
}

// The cost list, one id list per cost entry.
constexpr IdSpan kCostEntry0[] = {{14102, 14102}, {14105, 14105}, {14108, 14108}, {14111, 14111}, {14114, 14114},
                                  {14117, 14117}, {14120, 14120}, {14126, 14126}, {14129, 14129}, {14135, 14135},
                                  {14138, 14138}, {14144, 14144}, {14147, 14147}, {14150, 14150}, {14153, 14153}};
constexpr IdSpan kCostEntry1[] = {{14190, 14208}, {14210, 14212}, {14214, 14214}, {14216, 14218}};
// Spans include both ends. These lists are data of their own and cannot be derived from the
// chains: 14219 stands in entry 2 here, while its level-300 step uses entry 1.
constexpr IdSpan kCostEntry2[] = {{14219, 14221}, {14226, 14226}, {14238, 14238}, {14241, 14241},
                                  {14245, 14245}, {14248, 14248}, {14251, 14251}, {14259, 14259},
                                  {14262, 14262}, {14265, 14265}, {14268, 14268}};
constexpr IdSpan kCostEntry3[] = {{14222, 14222}, {14224, 14224}, {14227, 14227}, {14229, 14229}, {14239, 14239},
                                  {14242, 14242}, {14246, 14246}, {14249, 14249}, {14252, 14252}, {14260, 14260},
                                  {14263, 14263}, {14266, 14266}, {14269, 14269}};
constexpr IdSpan kCostEntry4[] = {{14223, 14223}, {14225, 14225}, {14228, 14228},
                                  {14250, 14250}, {14253, 14253}, {14261, 14261}};
constexpr IdSpan kCostEntry5[] = {{14244, 14244}, {14255, 14255}, {14257, 14257}, {14277, 14277}, {14285, 14285}};
constexpr IdSpan kCostEntry6[] = {{14254, 14254}, {14256, 14256}, {14258, 14258}, {14278, 14278}, {14286, 14286}};
constexpr IdSpan kCostEntry7[] = {{14271, 14271}, {14273, 14273}, {14275, 14275}, {14279, 14279}, {14287, 14287}};
constexpr IdSpan kCostEntry8[] = {{14272, 14272}, {14274, 14274}, {14276, 14276}, {14280, 14280}, {14288, 14288}};
static_assert(IdSpansSorted(kCostEntry0) && IdSpansSorted(kCostEntry1) && IdSpansSorted(kCostEntry2) &&
              IdSpansSorted(kCostEntry3) && IdSpansSorted(kCostEntry4) && IdSpansSorted(kCostEntry5) &&
              IdSpansSorted(kCostEntry6) && IdSpansSorted(kCostEntry7) && IdSpansSorted(kCostEntry8));

struct CostEntryList {
  const IdSpan* spans;
  size_t count;
};
// A list's position is the index of its cost in g_sohwansuEvolveCosts, so the order must stay.
// With nine lists, entries 9 to 11 are not reached from here.
constexpr CostEntryList kCostList[] = {
    {kCostEntry0, std::size(kCostEntry0)}, {kCostEntry1, std::size(kCostEntry1)}, {kCostEntry2, std::size(kCostEntry2)},
    {kCostEntry3, std::size(kCostEntry3)}, {kCostEntry4, std::size(kCostEntry4)}, {kCostEntry5, std::size(kCostEntry5)},
    {kCostEntry6, std::size(kCostEntry6)}, {kCostEntry7, std::size(kCostEntry7)}, {kCostEntry8, std::size(kCostEntry8)},
};

// A short list, read only when a request is checked: a plain scan.
int64_t CostListLookup(int unitId) {
  // The first list holding the id wins. The ids are the same in every edition; only the amounts
  // differ.
  for (size_t entry = 0; entry < std::size(kCostList); ++entry)
    for (size_t i = 0; i < kCostList[entry].count; ++i)
      if (unitId >= kCostList[entry].spans[i].lo && unitId <= kCostList[entry].spans[i].hi)
        return g_sohwansuEvolveCosts[entry];
  return 0;
}

// The same in every edition, so 14327 counts even where its chain is cut short. The gaps 14300 to
// 14306, 14311 and 14314 are riding animals in kNextMount.
constexpr IdSpan kEvolvedIds[] = {{14190, 14299}, {14307, 14310}, {14312, 14313}, {14315, 14327}};
static_assert(IdSpansSorted(kEvolvedIds));

constexpr int kFormCount = 3;
static_assert(UNIT_DEF_LINKS3 == kFormCount);

// The riding animals' next stage.
constexpr IdMapEntry kNextMount[] = {
    {12100, 12105}, {12101, 12105}, {12102, 12105}, {12103, 12114}, {12104, 12114}, {12105, 12106}, {12106, 12108},
    {12108, 12109}, {12109, 12110}, {12110, 12111}, {12111, 12112}, {12112, 12113}, {12113, 12122}, {12114, 12115},
    {12115, 12116}, {12116, 12117}, {12117, 12118}, {12118, 12119}, {12119, 12120}, {12120, 12121}, {12121, 12125},
    {12122, 12123}, {12123, 12124}, {12124, 12128}, {12125, 12126}, {12126, 12127}, {12127, 12129}, {12128, 12130},
    {12129, 12131}, {14176, 14186}, {14177, 14186}, {14178, 14186}, {14179, 14186}, {14180, 14186}, {14181, 14186},
    {14182, 14186}, {14183, 14186}, {14184, 14186}, {14185, 14186}, {14186, 14187}, {14187, 14188}, {14188, 14189},
    {14189, 14300}, {14300, 14301}, {14301, 14302}, {14302, 14303}, {14303, 14304}, {14304, 14305}, {14305, 14306},
    {14306, 14311}, {14311, 14314},
};
// New rows go in by rising id or the build stops. Several animals may share a next stage: 14176 to
// 14185 all lead to 14186.
static_assert(IdMapSorted(kNextMount));

// The rule's arithmetic is signed 32-bit; it is carried in 64 bits here so
// that a large base cannot wrap into a negative maximum, and the answer is
// held to the 32-bit range.
int32_t ClampToInt32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}
}  // namespace

void InitSohwansuEvolveCosts() {
  // Each value is worked out from a constant set, not from the current one, so a second call does
  // not divide again. Edition 4's first entry is 3,000,000 / 100 = 30,000.
  for (int i = 0; i < SOHWANSU_EVOLVE_COST_COUNT; ++i) {
    if (g_iNationCode == kKelEdition)
      g_sohwansuEvolveCosts[i] = kKelCosts[i];
    else if (g_iNationCode == kGlobalEdition)
      g_sohwansuEvolveCosts[i] = kDefaultCosts[i] / 100;
    else
      g_sohwansuEvolveCosts[i] = kDefaultCosts[i];
  }
}

int GetSohwansuEvolveTarget(int unitId, int level, int64_t* cost) {
  if (g_iNationCode == kKelEdition) return GetSohwansuEvolveTargetN3(unitId, level, cost);
  return EvolveTarget(kSteps, unitId, level, cost);
}

// Uses edition 3's chains whatever edition runs, but the price still comes from the cost set that
// is loaded.
int GetSohwansuEvolveTargetN3(int unitId, int level, int64_t* cost) {
  return EvolveTarget(kKelSteps, unitId, level, cost);
}

int64_t GetSohwansuEvolveCost(int unitId) {
  if (g_iNationCode == kKelEdition) return GetSohwansuEvolveCostN3(unitId);
  return CostListLookup(unitId);
}

int64_t GetSohwansuEvolveCostN3(int unitId) { return CostListLookup(unitId); }

bool IsSohwansuEvolvableId(int unitId) {
  // The end of a chain is not evolvable: 14312 ends its chain in edition 3 but has a step to 14317
  // elsewhere.
  if (g_iNationCode == kKelEdition) return FindStep(kKelSteps, unitId) != nullptr;
  return FindStep(kSteps, unitId) != nullptr;
}

int IsSohwansuEvolvedId(int unitId) { return InIdSpans(kEvolvedIds, unitId) ? 1 : 0; }

int GetSohwansuFormForLevel(BCVoUnitDef* def, int level) {
  if (!def) return 0;
  if (level < 25) return def->m_aiLinks3[0];
  if (level < 50) return def->m_aiLinks3[1];
  return def->m_aiLinks3[2];
}

int GetSohwansuFormByIndex(BCVoUnitDef* def, int index) {
  if (!def || index < 0 || index >= kFormCount) return 0;
  return def->m_aiLinks3[index];
}

int GetSohwansuFormAtLevel(int defId, int /*ignored*/, int level) {
  BCVoObjectDef* base = g_bcVoDefMgr.GetDef(static_cast<uint32_t>(defId));
  BCVoUnitDef* def = base ? base->AsUnitDef() : nullptr;
  if (!def || def->GetUnitKind() != UNIT_CLASS_SOHWANSU) return 0;
  if (level < 100) return GetSohwansuFormForLevel(def, level);
  // Passing 50 selects the last of the three forms, the one evolution starts from.
  int form = GetSohwansuFormForLevel(def, 50);
  if (form <= 0) return 0;
  // The level stays the same while the step levels rise by 100. If the form is 14102 at level 350,
  // it passes 14190 and 14191 to 14259 and stops, as the fourth step needs 400. Twelve rounds
  // cover the longest chain.
  for (int i = 0; i < SOHWANSU_MAX_EVOLVE_STEPS; ++i) {
    int64_t cost = 0;
    int next = GetSohwansuEvolveTarget(form, level, &cost);
    if (!next) break;
    form = next;
  }
  return form;
}

int IsSohwansuStageLevelReached(int stage, int level) {
  switch (stage) {
    case 1: return 1;
    case 2: return level >= 25;
    case 3: return level >= 50;
    default:
      if (stage < 4 || stage > 15) return 0;
      return level >= 100 * (stage - 3);
  }
}

int GetSohwansuMaxLevelForPlayer(int playerLevel) {
  struct Band {
    int upTo, extra;
  };
  static constexpr Band kBands[] = {{100, 20},  {200, 40},  {300, 60},  {400, 80},
                                    {500, 100}, {600, 150}, {700, 200}, {800, 250}};
  // Bands must rise, as the first that fits wins. Their upper ends are included: a level 100
  // player may command up to 120, a level 101 player up to 141.
  for (const Band& band : kBands)
    if (playerLevel <= band.upTo) return playerLevel + band.extra;
  return playerLevel + 300;
}

int32_t ComputeMaxHp(int32_t base, int32_t level, int32_t bonus, uint32_t status, uint32_t status2) {
  constexpr uint32_t kHalve = 0x8000, kDoubleA = 0x2000, kDoubleB = 0x8000000;
  // Must hold every status2 bit tested below; one left out would have no effect when set alone,
  // since the early return would skip it.
  constexpr uint32_t kPercentBits = 0x8 | 0x10 | 0x20 | 0x80 | 0x100 | 0x4000;
  int64_t perLevel = int64_t(g_aiHpPerLevel[UNIT_CLASS_SOHWANSU]) + g_aiHpPerStat4[UNIT_CLASS_SOHWANSU];
  // The bonus goes in before the factors, so they scale it as well.
  int64_t hp = int64_t(base) + int64_t(level) * perLevel + bonus;
  if (!(status & (kHalve | kDoubleA | kDoubleB)) && !(status2 & kPercentBits)) return ClampToInt32(hp);
  // The two doublings stack to four times. They come before the halving so that no odd point is
  // lost: 101 doubled and halved stays 101, while the other way round gives 100.
  if (status & kDoubleB) hp *= 2;
  if (status & kDoubleA) hp *= 2;
  if (status & kHalve) hp = g_iNationCode == kKelEdition ? hp * 80 / 100 : hp / 2;
  // Percentages add up instead of compounding: 0x8 and 0x10 make 25, so 1001 HP becomes 1001 * 125
  // / 100 = 1251. All six give 95, which edition 3 cuts to 30.
  int percent = 0;
  if (status2 & 0x8) percent += 15;
  if (status2 & 0x4000) percent += 20;
  if (status2 & 0x10) percent += 10;
  if (status2 & 0x80) percent += 10;
  if (status2 & 0x20) percent += 20;
  if (status2 & 0x100) percent += 20;
  if (g_iNationCode == kKelEdition && percent > 30) percent = 30;
  return ClampToInt32(hp * (100 + percent) / 100);
}

int32_t ComputeMaxMp(int32_t base, int32_t level, int32_t bonus) {
  // The level product is taken in 64 bits and held to the 32-bit range only at the end. No status
  // word scales MP.
  return ClampToInt32(int64_t(base) + int64_t(level) * g_aiMpPerLevel[UNIT_CLASS_SOHWANSU] + bonus);
}

int GetNextMountUnitId(int unitId) { return LookupIdMap(kNextMount, unitId); }
