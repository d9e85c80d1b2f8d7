/*
 * Sorts numeric ids of units, monsters, body parts, projectiles, skills and jewels into groups,
 * and turns some ids into related ones. Most answers come from fixed ranges or span tables at the
 * top, which the public functions below test directly. The evolution lines are one flat id list
 * with a length per line, from which the start offsets and a sorted index are built at compile
 * time. Some answers depend on g_iNationCode, which is read on every call, so results should not
 * be kept across a change of nation.
 */
#include "rules/tables/unit_id_family.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/state/app_globals.h"
#include "core/util/id_predicates.h"
#include "core/util/id_span_set.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"

namespace {
// Both ends belong to the range.
bool Between(int id, int lo, int hi) { return id >= lo && id <= hi; }

// Units.
ID_SPANS(kNpcGroup18400, {18400, 18400}, {18402, 18402}, {18407, 18409}, {18411, 18411}, {18418, 18418});
// Leaves out the 18400 ids; IsNpcGroup18000 adds them through IsNpcGroup18400.
ID_SPANS(kNpcGroup18000, {18000, 18011}, {18100, 18105}, {18200, 18204}, {18300, 18306});
// The groups are not exclusive: 18414 and 18417 stand here and also count as bosses in
// IsBossMonsterId.
ID_SPANS(kSpecialNpc, {16265, 16265}, {18403, 18403}, {18405, 18405}, {18414, 18415}, {18417, 18417}, {18420, 18421},
         {18423, 18423}, {18428, 18429}, {18432, 18434}, {18442, 18443}, {18445, 18446});
// Shares no id with the team B list, so a structure never belongs to both teams.
ID_SPANS(kTeamAStructure, {18357, 18358}, {18368, 18368}, {18370, 18370});
ID_SPANS(kTeamBStructure, {18359, 18360}, {18369, 18369}, {18371, 18371});

// Monsters. What the boss lists share: the first boss list without 16262 to
// 16264, 16273 and the two NPC bosses.
ID_SPANS(kBossCore, {16117, 16117}, {16121, 16121}, {16127, 16127}, {16135, 16135}, {16138, 16138}, {16146, 16146},
         {16166, 16168}, {16174, 16176}, {16196, 16197}, {16228, 16228}, {16236, 16236}, {16281, 16284}, {16287, 16297},
         {16316, 16318});
// 16285 and 16286 fill the gap that kBossCore leaves between 16284 and 16287.
ID_SPANS(kMonsterGroup16238, {16238, 16260}, {16285, 16286});

// Both bounds are inclusive.
struct LevelWindow {
  int32_t unitId;
  uint32_t lo;
  uint32_t hi;
};
// Neighbouring windows mostly overlap, so level 290 fits both 16289 and 16290, while 16294 ends at
// 899 just where 16295 starts at 900. The ids are the ones IsLevelWindowMonsterId accepts and have
// to stay in step with it.
constexpr LevelWindow kLevelWindows[] = {
    {16289, 180, 299}, {16290, 280, 399},  {16291, 380, 499},   {16292, 460, 599},   {16293, 560, 699},
    {16294, 660, 899}, {16295, 900, 1099}, {16296, 1050, 1199}, {16297, 1180, 1399}, {16316, 1380, 1500},
};

// Castles.
ID_MAP(kCastleDoodadToUnit, {50345, 19020}, {50346, 19021}, {50364, 19025}, {50365, 19027}, {50366, 19026});
// The reverse of the map above; a pair has to be changed in both. Each list is in order of its own
// key, so 50365 with 19027 and 50366 with 19026 change places here.
ID_MAP(kCastleUnitToDoodad, {19020, 50345}, {19021, 50346}, {19025, 50364}, {19026, 50366}, {19027, 50365});

// The evolution lines, stage 1 first, one after the other.
constexpr int kLineCount = 15;
constexpr int32_t kLineIds[] = {
    // line 1
    14100,
    14101,
    14102,
    14190,
    14191,
    14259,
    14260,
    14261,
    14285,
    14286,
    14287,
    14288,
    14289,
    14312,
    14317,
    // line 2
    14103,
    14104,
    14105,
    14192,
    14193,
    14262,
    14263,
    14264,
    // line 3
    14106,
    14107,
    14108,
    14194,
    14195,
    14265,
    14266,
    14267,
    // line 4
    14109,
    14110,
    14111,
    14196,
    14197,
    14268,
    14269,
    14270,
    // line 5
    14112,
    14113,
    14114,
    14198,
    14199,
    14248,
    14249,
    14250,
    14257,
    14258,
    14275,
    14276,
    14281,
    14307,
    14315,
    // line 6
    14115,
    14116,
    14117,
    14200,
    14201,
    14251,
    14252,
    14253,
    // line 7
    14118,
    14119,
    14120,
    14202,
    14203,
    14220,
    14222,
    14223,
    14277,
    14278,
    14279,
    14280,
    14284,
    14310,
    14316,
    // line 8
    14124,
    14125,
    14126,
    14204,
    14205,
    14221,
    14224,
    14225,
    14244,
    14254,
    14271,
    14272,
    14282,
    14308,
    14318,
    // line 9
    14127,
    14128,
    14129,
    14206,
    14207,
    14245,
    14246,
    14247,
    14321,
    14322,
    14323,
    14324,
    14325,
    14326,
    14327,
    // line 10
    14133,
    14134,
    14135,
    14208,
    14209,
    14235,
    14236,
    14237,
    // line 11
    14136,
    14137,
    14138,
    14210,
    14211,
    14241,
    14242,
    14243,
    // line 12
    14142,
    14143,
    14144,
    14212,
    14213,
    14232,
    14233,
    14234,
    14290,
    14291,
    14292,
    14293,
    14294,
    // line 13
    14145,
    14146,
    14147,
    14214,
    14215,
    14238,
    14239,
    14240,
    // line 14
    14148,
    14149,
    14150,
    14216,
    14217,
    14226,
    14227,
    14228,
    14255,
    14256,
    14273,
    14274,
    14283,
    14309,
    14319,
    // line 15
    14151,
    14152,
    14153,
    14218,
    14219,
    14229,
    14230,
    14231,
    14295,
    14296,
    14297,
    14298,
    14299,
    14313,
    14320,
};
constexpr int kLineLengths[kLineCount] = {15, 8, 8, 8, 15, 8, 15, 15, 15, 8, 8, 13, 8, 15, 15};
constexpr int kLineIdCount = int(sizeof(kLineIds) / sizeof(kLineIds[0]));
// The Kel edition's line 1 stops at its eighth stage.
constexpr int kNation3Line1Length = 8;

constexpr std::array<int, kLineCount> LineStarts() {
  std::array<int, kLineCount> starts{};
  int at = 0;
  for (int i = 0; i < kLineCount; ++i) {
    starts[size_t(i)] = at;
    at += kLineLengths[i];
  }
  return starts;
}
constexpr std::array<int, kLineCount> kLineStarts = LineStarts();
static_assert(kLineStarts[kLineCount - 1] + kLineLengths[kLineCount - 1] == kLineIdCount, "line lengths");

// Keeps line and stage beside the id, because sorting the index loses the place in kLineIds.
struct LineEntry {
  int32_t id;
  int16_t line;      // 0-based
  int16_t position;  // 0-based stage
};

// Every line id with its line, sorted by id for the lookup.
constexpr std::array<LineEntry, kLineIdCount> LineIndex() {
  std::array<LineEntry, kLineIdCount> index{};
  for (int line = 0; line < kLineCount; ++line)
    for (int p = 0; p < kLineLengths[line]; ++p) {
      int at = kLineStarts[size_t(line)] + p;
      index[size_t(at)] = LineEntry{kLineIds[at], int16_t(line), int16_t(p)};
    }
  // The binary search in FindLineEntry needs ascending ids, which the list does not have.
  std::sort(index.begin(), index.end(), [](const LineEntry& a, const LineEntry& b) { return a.id < b.id; });
  return index;
}
constexpr std::array<LineEntry, kLineIdCount> kLineIndex = LineIndex();

// In a sorted index equal ids are neighbours, so comparing each entry with the one before finds
// any duplicate. A duplicate would leave the lookup with two possible lines.
constexpr bool LineIdsDistinct() {
  for (size_t i = 1; i < kLineIndex.size(); ++i)
    if (kLineIndex[i - 1].id == kLineIndex[i].id) return false;
  return true;
}
static_assert(LineIdsDistinct(), "a unit id stands in one evolution line only");

// The entry of id, or null.
const LineEntry* FindLineEntry(int id) {
  // The search gives the first entry not below id, which may be the end or a larger id. For 14121,
  // which is in no line, it lands on 14124 and the comparison turns that into null.
  auto it = std::lower_bound(kLineIndex.begin(), kLineIndex.end(), id,
                             [](const LineEntry& e, int value) { return e.id < value; });
  return it != kLineIndex.end() && it->id == id ? &*it : nullptr;
}

// The shorter length applies to line index 0 when the nation code is 3; the ids past it stay in
// the index.
int LineLength(int line) {
  if (line == 0 && g_iNationCode == 3) return kNation3Line1Length;
  return kLineLengths[line];
}

// The line (0-based) holding id in the current nation, or -1.
int FindLine(int id) {
  const LineEntry* entry = FindLineEntry(id);
  if (entry == nullptr || entry->position >= LineLength(entry->line)) return -1;
  return entry->line;
}

// Body parts.
ID_SPANS(kBodyCompoGroup30222, {30222, 30222}, {34426, 34426}, {34523, 34523}, {34712, 34712});
// Each id is one above its counterpart in the 30222 group.
ID_SPANS(kBodyCompoGroup30223, {30223, 30223}, {34427, 34427}, {34524, 34524}, {34713, 34713});
ID_SPANS(kPartGroup30218, {30218, 30219}, {30318, 30319}, {31032, 31033}, {31230, 31231}, {32799, 32799},
         {32819, 32819}, {32839, 32839}, {33760, 33760}, {33860, 33860}, {33937, 33937}, {33977, 33977}, {34017, 34017},
         {34057, 34057}, {34097, 34097}, {34137, 34137}, {34313, 34313}, {34333, 34333}, {34422, 34423}, {34519, 34520},
         {34618, 34619}, {34708, 34709}, {44269, 44269}, {44285, 44285}, {45064, 45064}, {45135, 45135},
         {47558, 47558});
ID_SPANS(kPartGroup30248, {30248, 30249}, {30338, 30339}, {33770, 33770}, {33870, 33870}, {34346, 34347},
         {34452, 34453}, {34549, 34550}, {34638, 34639}, {34738, 34739}, {44320, 44320}, {45076, 45076}, {45152, 45152},
         {47570, 47570});
// The first four spans are exactly the variant ids of parts A and B together; the later ones have
// no variant number.
ID_SPANS(kPartGroup30227, {30227, 30234}, {34430, 34437}, {34527, 34534}, {34716, 34723}, {40238, 40238},
         {40240, 40240}, {40546, 40546}, {40548, 40548}, {41753, 41754}, {43661, 43662}, {44292, 44295}, {44610, 44611},
         {45067, 45068}, {45138, 45139}, {47032, 47032}, {47034, 47034}, {47470, 47471}, {47561, 47562});

// Variant part A: the even-numbered first ids of the 30227, 34430, 34527
// and 34716 families; part B the ids one above.
bool IsVariantOf(int id, int first) { return id >= first && id <= first + 6 && ((id - first) & 1) == 0; }

// Gives 0 to 3 for every second id: with first 30227, id 30231 is variant 2. As 0 is a real
// variant, callers must test the return value. On false the output is left untouched, and it may
// be null.
bool GetVariant(int first, int id, int* variant) {
  if (!IsVariantOf(id, first)) return false;
  if (variant) *variant = (id - first) / 2;
  return true;
}

// Rare jewels: both ranges of a jewel map offsets 0 to 19 to these options.
constexpr int kRareJewelOptions[20] = {16, 18, 20, 17, 19, 21, 14, 15, 3, 4, 6, 10, 8, 12, 5, 7, 9, 11, 22, 13};

// The table holds each option from 3 to 22 once, so 0 can stand for "not such a jewel". For jewel
// A, 49886 and 49926 both have offset 3 and give option 17.
int RareJewelOption(int id, int firstLow, int firstHigh) {
  if (Between(id, firstLow, firstLow + 19)) return kRareJewelOptions[id - firstLow];
  if (Between(id, firstHigh, firstHigh + 19)) return kRareJewelOptions[id - firstHigh];
  return 0;
}

// The same two classes that IsRareOptionForClass has options for.
bool IsRareOptionClass(int itemClass) { return itemClass == 2 || itemClass == 3; }
}  // namespace

// Units: mounts, players and NPCs.
bool IsMountUnitId(int id) {
  return IsMecaCarrierKind(id) || IsHorseCarrierKind(id) || IsTigerCarrierKind(id) || IsKemuCarrierKind(id);
}
bool IsUnitGroup12000(int id) { return id == 12000 || id == 12001; }
bool IsUnitId13000(int id) { return id == 13000; }
bool IsNpcGroup18400(int id) { return InIdSpans(kNpcGroup18400, id); }
bool IsNpcGroup18000(int id) { return InIdSpans(kNpcGroup18000, id) || IsNpcGroup18400(id); }
bool IsSpecialNpcGroup(int id) { return InIdSpans(kSpecialNpc, id); }
bool IsBattleTeamAStructure(int id) { return InIdSpans(kTeamAStructure, id); }
bool IsBattleTeamBStructure(int id) { return InIdSpans(kTeamBStructure, id); }
bool IsBattleTeamStructure(int id) { return IsBattleTeamAStructure(id) || IsBattleTeamBStructure(id); }

// Monsters.
bool IsBossMonsterId(int id) {
  // Of the three boss tests this one alone takes 16262 to 16264 and the two NPC ids.
  if (InIdSpans(kBossCore, id) || Between(id, 16262, 16264) || id == 18414 || id == 18417) return true;
  // In nation 3 this id is no boss here, though IsBossMonsterIdC accepts it in every nation.
  return id == 16273 && g_iNationCode != 3;
}

bool IsBossMonsterIdB(int id) {
  // Nation 3 also gets 16289 to 16297, the ids that serve as level window monsters in the other
  // nations.
  if (g_iNationCode == 3) return Between(id, 16281, 16284) || Between(id, 16287, 16297);
  return Between(id, 16281, 16284) || id == 16287 || id == 16288;
}

bool IsBossMonsterIdC(int id) { return InIdSpans(kBossCore, id) || id == 16273; }

bool IsMonsterGroup16262(int id) {
  if (Between(id, 16262, 16264)) return true;
  return id == 16273 && g_iNationCode != 3;
}

// Nation 3 has no level window monsters. 16317 and 16318 are bosses of the core list but have no
// window.
bool IsLevelWindowMonsterId(int id) {
  if (g_iNationCode == 3) return false;
  return Between(id, 16289, 16297) || id == 16316;
}

bool IsMonsterGroup16099(int id) { return Between(id, 16099, 16104); }
bool IsMonsterGroup16238(int id) { return InIdSpans(kMonsterGroup16238, id); }
bool IsMonsterGroup16266(int id) { return Between(id, 16266, 16273); }
bool IsMonsterGroup16322(int id) { return Between(id, 16322, 16343); }
bool IsMonsterId16318(int id) { return id == 16318; }
bool IsMonsterId16319(int id) { return id == 16319; }

// Looks the window up by unit id alone and does not test the nation. A negative level turns into a
// huge unsigned number and fails the upper bound.
bool CanAttackLevelWindow(int unitId, int level) {
  for (const LevelWindow& w : kLevelWindows)
    if (w.unitId == unitId) return uint32_t(level) >= w.lo && uint32_t(level) <= w.hi;
  // A unit without a window also answers false, so false alone does not mean that the level is
  // wrong.
  return false;
}

// Siege, castle, event and item units.
bool IsSiegeWarpUnitId(int id) { return Between(id, 19012, 19019); }
// Pairs neighbours by flipping the lowest bit of the offset: 19015 has offset 3, which becomes 2
// and gives 19014. Asking for the partner's partner returns the first id; any other unit gives 0.
int GetSiegeWarpPartnerId(int id) { return IsSiegeWarpUnitId(id) ? 19012 + ((id - 19012) ^ 1) : 0; }
// Kinds A and B split the five unit ids of the castle maps between them, so a new castle unit
// needs an entry in both maps and in one kind.
bool IsCastleStructureKindA(int id) { return id == 19021 || id == 19027; }
bool IsCastleStructureKindB(int id) { return id == 19020 || id == 19025 || id == 19026; }
bool IsCastleStructureUnitId(int id) { return IsCastleStructureKindA(id) || IsCastleStructureKindB(id); }
int CastleDoodadToUnitId(int propId) { return LookupIdMap(kCastleDoodadToUnit, propId); }
int CastleUnitToDoodadId(int unitId) { return LookupIdMap(kCastleUnitToDoodad, unitId); }
bool IsUnitGroup19000(int id) { return Between(id, 19000, 19005); }
// The 19000 group without 19001 and 19005.
bool IsUnitGroup19000B(int id) { return id == 19000 || Between(id, 19002, 19004); }
bool IsUnitGroup19009(int id) { return Between(id, 19009, 19011); }
bool IsUnitGroup19033(int id) { return Between(id, 19033, 19053); }
bool IsUnitGroup19033B(int id) { return Between(id, 19033, 19053); }
bool AlwaysFalseUnitRule(int /*id*/) { return false; }
bool IsItemSummonUnitId(int id) { return Between(id, 19029, 19031); }
int GetItemSummonUnitValue(int id) { return IsItemSummonUnitId(id) ? 10 : 0; }

// Evolution lines.
bool IsSohwansuEvolveStageId(int id) {
  const LineEntry* entry = FindLineEntry(id);
  return entry != nullptr && entry->line == 0;
}

// The first five stages of the line that IsSohwansuLine14124Id covers in full.
bool IsSohwansuGroup14124(int id) { return Between(id, 14124, 14126) || id == 14204 || id == 14205; }

bool IsSohwansuLine14124Id(int id) {
  const LineEntry* entry = FindLineEntry(id);
  return entry != nullptr && entry->line == 7;
}

// Any stage's id names the line. A stage outside the line, including 0 and negatives, gives its
// last stage: 14126 with stage 5 gives 14205, while 14100 with stage 12 gives 14288, or 14261 in
// nation 3. An id in no line gives 0.
int GetSohwansuStageUnitId(int unitId, int stage) {
  int line = FindLine(unitId);
  if (line < 0) return 0;
  int length = LineLength(line);
  int position = stage >= 1 && stage <= length ? stage - 1 : length - 1;
  return kLineIds[kLineStarts[size_t(line)] + position];
}

// Body parts.
bool IsBodyCompoGroup30222(int id) { return InIdSpans(kBodyCompoGroup30222, id); }
bool IsBodyCompoGroup30223(int id) { return InIdSpans(kBodyCompoGroup30223, id); }
bool IsPartGroup30222(int id) { return IsBodyCompoGroup30222(id) || IsBodyCompoGroup30223(id); }
bool IsPartGroup30218(int id) { return InIdSpans(kPartGroup30218, id); }
bool IsPartGroup30248(int id) { return InIdSpans(kPartGroup30248, id); }
bool IsPartGroup30227(int id) { return InIdSpans(kPartGroup30227, id); }

// Parts A and B interleave: 30227, 30229, 30231 and 30233 are A, the ids between and after them B.
bool IsBodyCompoVariantPartA(int id) {
  return IsVariantOf(id, 30227) || IsVariantOf(id, 34430) || IsVariantOf(id, 34527) || IsVariantOf(id, 34716);
}

bool IsBodyCompoVariantPartB(int id) {
  return IsVariantOf(id, 30228) || IsVariantOf(id, 34431) || IsVariantOf(id, 34528) || IsVariantOf(id, 34717);
}

// Matching parts share a number: 30231 here and 30232 in the next function are both variant 2.
bool GetBodyCompoVariant30227(int id, int* variant) { return GetVariant(30227, id, variant); }
bool GetBodyCompoVariant30228(int id, int* variant) { return GetVariant(30228, id, variant); }
bool GetBodyCompoVariant34430(int id, int* variant) { return GetVariant(34430, id, variant); }
bool GetBodyCompoVariant34431(int id, int* variant) { return GetVariant(34431, id, variant); }
bool GetBodyCompoVariant34527(int id, int* variant) { return GetVariant(34527, id, variant); }
bool GetBodyCompoVariant34528(int id, int* variant) { return GetVariant(34528, id, variant); }
bool GetBodyCompoVariant34716(int id, int* variant) { return GetVariant(34716, id, variant); }
bool GetBodyCompoVariant34717(int id, int* variant) { return GetVariant(34717, id, variant); }

// Projectiles.
bool IsBulletDefGroup60376(int id) { return Between(id, 60376, 60380); }
// The five projectile groups cut 60376 to 60400 into blocks of five with no gap.
bool IsBulletDefGroup60381(int id) { return Between(id, 60381, 60385); }
bool IsBulletDefGroup60386(int id) { return Between(id, 60386, 60390); }
bool IsBulletDefGroup60391(int id) { return Between(id, 60391, 60395); }
bool IsBulletDefGroup60396(int id) { return Between(id, 60396, 60400); }

// Skills, quests and message codes.
bool IsSkillIdGroup77(int id) { return Between(id, 77, 83) || id == 394 || id == 395; }
bool IsQuestGroup14(int id) { return Between(id, 14, 20); }
bool IsQuestId13(int id) { return id == 13; }
bool IsCode261Group(int id) { return Between(id, 261, 266); }

// Rare jewels and rare options.
int GetRareJewelOptionA(int id) { return RareJewelOption(id, 49883, 49923); }
// The ranges of the two jewels alternate: A from 49883, B from 49903, A again from 49923, B again
// from 49943, each 20 ids long.
int GetRareJewelOptionB(int id) { return RareJewelOption(id, 49903, 49943); }
bool IsRareJewelAUpperId(int id) { return Between(id, 49923, 49942); }
bool IsRareJewelBUpperId(int id) { return Between(id, 49943, 49962); }

bool IsRareOptionClassDef(BCVoObjectDef* def) { return def != nullptr && IsRareOptionClass(def->GetItemClass()); }

// A null item or an id of 0 or below is answered before the manager is asked; a null definition is
// caught by IsRareOptionClassDef.
bool IsRareOptionClassItem(const BCVoObject* item) {
  if (item == nullptr || item->m_iDefId <= 0) return false;
  return IsRareOptionClassDef(g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId)));
}

// The two classes divide options 3 to 22 with none shared, so each option a rare jewel gives fits
// exactly one class.
bool IsRareOptionForClass(int option, int itemClass) {
  if (itemClass == 2) return option == 9 || option == 10 || Between(option, 14, 22);
  if (itemClass == 3) return Between(option, 3, 8) || Between(option, 11, 13);
  return false;
}

// The two tests cover options 3 to 22. Option 12 gives 100, or 130 in nation 3; an option outside
// that range gives 50 in every nation.
int GetRareOptionMax(int option) {
  bool kel = g_iNationCode == 3;
  if (Between(option, 6, 9) || option == 11 || option == 22) return kel ? 70 : 50;
  if (Between(option, 3, 5) || option == 10 || Between(option, 12, 21)) return kel ? 130 : 100;
  return 50;
}

// For levels from 100 up, kinds 0 and 1 are exact opposites. Level 150 is kind 0, 250 kind 1 and
// 1350 kind 0; from 1400 everything is kind 1, even 1550 with its odd hundred. Any other kind
// answers false.
bool IsLevelInHundredParity(int kind, int level) {
  if (level < 100) return false;
  int hundred = level / 100;
  if (kind == 0) return level < 1400 && (hundred & 1) == 1;
  if (kind == 1) return level >= 1400 || (hundred & 1) == 0;
  return false;
}
