/*
 * Classifies item ids, by direct comparison or by binary search in constant span lists, and turns
 * a few ids into another id or a number. The classes may overlap, so one id can answer true to
 * several predicates. IsNation1NoTradeItemId and IsTradeSpecialItemId also read g_iNationCode. The
 * trade-special test has two steps: a bit table filled on the first call covers the part shared by
 * every nation, and a comparison made on later calls too adds the ids that depend on the nation
 * code. Maps and conversions give 0 for an id they do not know.
 */
#include "core/util/item_id_family.h"

#include <cstdint>

#include "core/state/app_globals.h"
#include "core/util/id_span_set.h"

namespace {
bool Between(int id, int lo, int hi) { return id >= lo && id <= hi; }

// Potions.
ID_SPANS(kHpPotion, {47701, 47701}, {48001, 48001}, {48010, 48010}, {48012, 48012}, {48046, 48046}, {49125, 49125},
         {49145, 49145}, {49172, 49172}, {49274, 49274});
// 49274 stands in both the HP and the MP list, so the two predicates do not exclude each other.
ID_SPANS(kMpPotion, {47702, 47702}, {48002, 48002}, {48011, 48011}, {48013, 48013}, {49126, 49126}, {49146, 49146},
         {49173, 49173}, {49274, 49274});
ID_SPANS(kThirdPotion, {49305, 49308}, {49310, 49310});
// Holds all ids of the three lists above, plus 47851 and 49543 to 49545, which are in none of
// them. The union is written out by hand: an id added to one of those lists must be added here
// too, or IsPotionItemId will miss it.
ID_SPANS(kPotion, {47701, 47702}, {47851, 47851}, {48001, 48002}, {48010, 48013}, {48046, 48046}, {49125, 49126},
         {49145, 49146}, {49172, 49173}, {49274, 49274}, {49305, 49308}, {49310, 49310}, {49543, 49545});

// Dal jewels.
ID_SPANS(kDal, {47816, 47821}, {48004, 48009}, {48028, 48045}, {49116, 49118});
// Equals the set of ids GetDalSplitResultId can return: 48004 to 48009 from the first split range,
// 48028 to 48039 from the second. The highest run, 48040 to 48045, is left out.
ID_SPANS(kMergeableDal, {48004, 48009}, {48028, 48039});
// The six kind lists divide kDal among them without overlap. Each takes the id at the same place
// in every run of six, so kind 1 has the first of each run; 49116, 49117 and 49118 go to kinds 2,
// 4 and 6.
ID_SPANS(kDalKind1, {47816, 47816}, {48004, 48004}, {48028, 48028}, {48034, 48034}, {48040, 48040});
ID_SPANS(kDalKind2, {47817, 47817}, {48005, 48005}, {48029, 48029}, {48035, 48035}, {48041, 48041}, {49116, 49116});
ID_SPANS(kDalKind3, {47818, 47818}, {48006, 48006}, {48030, 48030}, {48036, 48036}, {48042, 48042});
ID_SPANS(kDalKind4, {47819, 47819}, {48007, 48007}, {48031, 48031}, {48037, 48037}, {48043, 48043}, {49117, 49117});
ID_SPANS(kDalKind5, {47820, 47820}, {48008, 48008}, {48032, 48032}, {48038, 48038}, {48044, 48044});
ID_SPANS(kDalKind6, {47821, 47821}, {48009, 48009}, {48033, 48033}, {48039, 48039}, {48045, 48045}, {49118, 49118});

// Carried-effect families and the cash-item trade window's lists.
ID_SPANS(kEffectFamily1, {47725, 47725}, {47729, 47729}, {47733, 47733}, {47810, 47810});
// The ids are scattered, so each is a span of its own. A joined range from 47713 to 47721 would
// wrongly take in 47714 and other ids between them.
ID_SPANS(kEffectFamily2, {47713, 47713}, {47717, 47717}, {47721, 47721}, {47809, 47809}, {47987, 47987}, {47989, 47989},
         {47991, 47991}, {47993, 47993});
ID_SPANS(kEffectFamily3, {47737, 47737}, {47741, 47741}, {47745, 47745}, {47811, 47811}, {49823, 49823});
ID_SPANS(kEffectFamily4, {47749, 47749}, {47753, 47753}, {47757, 47757}, {47812, 47812}, {49826, 49826});
ID_SPANS(kEffectFamily5, {47761, 47761}, {47765, 47765}, {47769, 47769}, {47813, 47813}, {49828, 49828});
ID_SPANS(kGroup47943, {47943, 47943}, {49809, 49809}, {49812, 49812});
ID_SPANS(kGroup47864, {47864, 47864}, {47869, 47869}, {47874, 47874}, {47879, 47879});
ID_SPANS(kGroup49814, {49814, 49814}, {49816, 49816}, {49818, 49818}, {49820, 49820});

// The plain ids of the trade-special union (its three lists and 49609, in
// id order; the groups it names are called).
ID_SPANS(kTradeSpecialIds, {48318, 48318}, {48323, 48323}, {48331, 48332}, {48375, 48376}, {48378, 48378},
         {48385, 48385}, {48440, 48440}, {48473, 48476}, {48478, 48478}, {48480, 48480}, {49270, 49270}, {49286, 49287},
         {49471, 49471}, {49486, 49486}, {49488, 49488}, {49490, 49490}, {49495, 49495}, {49499, 49499}, {49546, 49549},
         {49563, 49563}, {49591, 49591}, {49609, 49609}, {49626, 49626}, {49632, 49633}, {49673, 49673}, {49719, 49720},
         {49722, 49722}, {49727, 49727}, {49732, 49735}, {49771, 49771}, {49780, 49780}, {49783, 49784}, {49789, 49789},
         {49793, 49793}, {49849, 49850}, {49970, 49970}, {49982, 49983}, {49999, 49999});
ID_SPANS(kGroup48365, {48365, 48370}, {48398, 48398});
// 48378 is missing here because it is not part of this group; the trade-special union gets it from
// kTradeSpecialIds instead.
ID_SPANS(kGroup48377, {48377, 48377}, {48379, 48379});
// The two spans are the ranges of IsItemGroup49690A and IsItemGroup49711, so a change to one must
// be repeated in the other.
ID_SPANS(kGroup49690, {49690, 49693}, {49711, 49714});

// The hoe quest.
ID_SPANS(kHoeStage1, {49634, 49637}, {49665, 49666});
// 49638, between the first runs of stages 1 and 2, belongs to no stage.
ID_SPANS(kHoeStage2, {49639, 49642}, {49667, 49668});
ID_SPANS(kHoeStage3, {49643, 49646}, {49669, 49670});
// The keys are the six stage 1 ids and the values the six stage 3 ids. The distance differs
// between the two runs, 9 for 49634 to 49643 and 4 for 49665 to 49669, so one fixed offset would
// not do.
ID_MAP(kHoeNext, {49634, 49643}, {49635, 49644}, {49636, 49645}, {49637, 49646}, {49665, 49669}, {49666, 49670});

// Processing-window inputs.
ID_SPANS(kLuckyMarble, {48334, 48334}, {49167, 49169}, {49174, 49175}, {49285, 49285});
// Together with the two ids of IsItemGroup49174 (48334 and 49174) this makes up kLuckyMarble, with
// no id in both parts.
ID_SPANS(kGroup49167, {49167, 49169}, {49175, 49175}, {49285, 49285});
// Wholly contained in kGroup48046 below. The gap between the spans holds the ids of
// IsItemGroup48050, 48050 to 48065.
ID_SPANS(kGroup48049, {48049, 48049}, {48070, 48073});

// Inventory, hot-slot and tooltip groups.
ID_SPANS(kSohwansuItem, {44200, 44230}, {44300, 44318}, {44321, 44322});
// 47206, 47223 and 47224 are left out, which is why the 472xx ids are not one span.
ID_SPANS(kGroup41750, {41750, 41751}, {47200, 47205}, {47207, 47222}, {47225, 47231}, {47250, 47260});
ID_SPANS(kGroup47639, {47639, 47647}, {48372, 48372}, {48383, 48383}, {49464, 49464}, {49467, 49467}, {49474, 49474});
ID_SPANS(kGroup49460, {49460, 49463}, {49796, 49796});
ID_SPANS(kGroup49277, {49277, 49283}, {49455, 49456});
// The first span ends just before 49845, which belongs to IsItemPair49099.
ID_SPANS(kGroup49835, {49835, 49844}, {49965, 49969}, {49986, 49995});
ID_SPANS(kGroup49653, {49653, 49656}, {49671, 49672});
// This list and the next share no id: 48325 to 48330 alternate between them, odd here and even
// there. The pair 49662 and 49663 is divided as well, though IsItemGroup49662 accepts both.
ID_SPANS(kGroup48325, {48325, 48325}, {48327, 48327}, {48329, 48329}, {49658, 49659}, {49662, 49662});
ID_SPANS(kGroup48326, {48326, 48326}, {48328, 48328}, {48330, 48330}, {49660, 49661}, {49663, 49663});
ID_SPANS(kGroup48364, {48364, 48364}, {48381, 48381}, {48384, 48384}, {49729, 49729});
ID_SPANS(kGroup47927, {47927, 47931}, {49318, 49322});
ID_SPANS(kGroup47937, {47937, 47941}, {49323, 49327});
// Four runs of five ids are combined in four ways. This list has all of them; kGroup47907 takes
// 47907 and 47917, kGroup47917 takes 47917 and 49311, and kGroup47907B takes 47907 and 49300, each
// number being the start of a run. A change to a run has to be made in every list that uses it.
ID_SPANS(kGroup47907C, {47907, 47911}, {47917, 47921}, {49300, 49304}, {49311, 49315});
ID_SPANS(kGroup47907, {47907, 47911}, {47917, 47921});
ID_SPANS(kGroup47917, {47917, 47921}, {49311, 49315});
ID_SPANS(kGroup47907B, {47907, 47911}, {49300, 49304});
ID_SPANS(kGroup44320, {44320, 44320}, {45076, 45076}, {45152, 45152}, {47570, 47570});
ID_SPANS(kGroup44292, {44292, 44293}, {45067, 45068}, {45138, 45139}, {47561, 47562});
// Overlaps the potion lists: 49172, 49173 and 49274 are in both, so the order in which a caller
// tests the two groups matters.
ID_SPANS(kGroup48479, {48479, 48479}, {49164, 49165}, {49170, 49173}, {49266, 49269}, {49274, 49276}, {49294, 49295},
         {49335, 49336}, {49551, 49551}, {49555, 49556}, {49558, 49562}, {49600, 49600}, {49602, 49602}, {49676, 49676},
         {49737, 49737}, {49770, 49770}, {49778, 49779});
// The gaps leave out the rainbow items 49100 to 49106 and the dal jewels 49116 to 49118, while
// some potions, such as 48046 and 49125, are inside.
ID_SPANS(kGroup48046, {48046, 48049}, {48070, 48073}, {49001, 49006}, {49010, 49056}, {49092, 49097}, {49107, 49115},
         {49119, 49147}, {49161, 49161});

// Every id here also belongs to the trade-special part shared by all nations. A lookup gives 0 for
// a missing id, so an entry with the value 0 could not be told from no entry.
ID_MAP(kSpecialItemValue, {48331, 1000}, {48365, 500}, {48366, 600}, {48367, 700}, {48368, 800}, {48369, 900},
       {48370, 1000}, {48385, 1000}, {48398, 400}, {48474, 500}, {48480, 350}, {49633, 1501}, {49783, 500},
       {49784, 500}, {49789, 500}, {49793, 500}, {49999, 1000});
}  // namespace

// Potions.
bool IsHpPotionItemId(int id) { return InIdSpans(kHpPotion, id); }
bool IsMpPotionItemId(int id) { return InIdSpans(kMpPotion, id); }
bool IsThirdPotionItemId(int id) { return InIdSpans(kThirdPotion, id); }
bool IsItemId47701(int id) { return id == 47701; }
bool IsItemId47702(int id) { return id == 47702; }
bool IsPotionItemId(int id) { return InIdSpans(kPotion, id); }
bool IsItemGroup49125(int id) { return id == 49125 || id == 49126; }

// Dal jewels.
bool IsDalItemId(int id) { return InIdSpans(kDal, id); }
bool IsDalBaseItemId(int id) { return Between(id, 47816, 47821); }
bool IsMergeableDalItemId(int id) { return InIdSpans(kMergeableDal, id); }
// Exactly the ids for which GetDalSplitResultId gives a result other than 0; the two ranges must
// be kept equal.
bool IsSplittableDalItemId(int id) { return Between(id, 48028, 48045); }
bool IsDalKind1(int id) { return InIdSpans(kDalKind1, id); }
bool IsDalKind2(int id) { return InIdSpans(kDalKind2, id); }
bool IsDalKind3(int id) { return InIdSpans(kDalKind3, id); }
bool IsDalKind4(int id) { return InIdSpans(kDalKind4, id); }
bool IsDalKind5(int id) { return InIdSpans(kDalKind5, id); }
bool IsDalKind6(int id) { return InIdSpans(kDalKind6, id); }
bool IsItemGroup47816(int id) { return id == 47816 || id == 47817; }
bool IsItemGroup47818(int id) { return id == 47818 || id == 47819; }
bool IsItemGroup49116(int id) { return Between(id, 49116, 49118); }
bool IsItemId49116(int id) { return id == 49116; }
bool IsItemId49117(int id) { return id == 49117; }
bool IsItemId49118(int id) { return id == 49118; }

// The result stays in the same kind: 48036 gives 48030 and 48030 gives 48006, all of kind 3. An id
// that cannot be split gives 0.
int GetDalSplitResultId(int id) {
  // Tier 2 falls to tier 1 (24 ids lower); tiers 3 and 4 fall six ids.
  if (Between(id, 48028, 48033)) return id - 24;
  // One subtraction serves both tiers because their runs of six follow each other directly: 48040
  // gives 48034, and 48034 gives 48028.
  if (Between(id, 48034, 48045)) return id - 6;
  return 0;
}

// Magic stones and rainbow items.
bool IsMagicStoneItemId(int id) { return Between(id, 49586, 49590); }
// Of the five stones the highest, 49590, cannot be merged, and the lowest, 49586, cannot be split.
bool IsMergeableMagicStoneId(int id) { return Between(id, 49586, 49589); }
bool IsSplittableMagicStoneId(int id) { return Between(id, 49587, 49590); }
// The range test comes first, so 49586 gives 0 and not 49585, an id outside the family; 49590
// gives 49589.
int GetMagicStoneSplitResultId(int id) { return IsSplittableMagicStoneId(id) ? id - 1 : 0; }
bool IsRainbowItemId(int id) { return Between(id, 49100, 49106); }
// Stops one short of the rainbow range, since 49106 is its last id.
bool IsMergeableRainbowItemId(int id) { return Between(id, 49100, 49105); }

// Carried-effect families.
bool IsEffectItemFamily1(int id) { return InIdSpans(kEffectFamily1, id); }
bool IsEffectItemFamily2(int id) { return InIdSpans(kEffectFamily2, id); }
bool IsEffectItemFamily3(int id) { return InIdSpans(kEffectFamily3, id); }
bool IsEffectItemFamily4(int id) { return InIdSpans(kEffectFamily4, id); }
bool IsEffectItemFamily5(int id) { return InIdSpans(kEffectFamily5, id); }
bool IsItemId47785(int id) { return id == 47785; }
bool IsItemId47950(int id) { return id == 47950; }
bool IsItemGroup47943(int id) { return InIdSpans(kGroup47943, id); }
bool IsItemGroup47864(int id) { return InIdSpans(kGroup47864, id); }
bool IsItemId47883(int id) { return id == 47883; }
bool IsItemId47885(int id) { return id == 47885; }
bool IsItemId47887(int id) { return id == 47887; }
bool IsItemId47892(int id) { return id == 47892; }
bool IsItemId47944(int id) { return id == 47944; }
bool IsItemId47946(int id) { return id == 47946; }
bool IsItemId47948(int id) { return id == 47948; }
bool IsItemGroup49814(int id) { return InIdSpans(kGroup49814, id); }

// Trade and warehouse lists.
bool IsItemGroup47797(int id) { return Between(id, 47797, 47799) || id == 48354; }

bool IsNation1NoTradeItemId(int id) {
  // The code is read on each call and nothing is kept, so the answer follows a change of nation.
  if (g_iNationCode != 1) return false;
  return IsCommonProcessMaterialId(id) || id == 47949 || id == 49159 || id == 49160;
}

namespace {
// The part of the trade-special union that every nation shares.
bool IsTradeSpecialInEveryNation(int id) {
  // The answers are stored once for the rest of the run, so no member of this union may depend on
  // the nation code or other changing state. An id outside 40000 to 49999 added here would have no
  // effect, because the bit table does not cover it.
  return InIdSpans(kTradeSpecialIds, id) || IsItemGroup48365(id) || IsItemGroup49628(id) || IsItemGroup48336(id) ||
         IsItemGroup49652(id) || IsItemGroup49422(id) || IsItemGroup49738(id) || IsItemGroup42700(id) ||
         IsWorldCupFlagItemId(id) || IsItemGroup49060(id) || IsItemGroup49701(id) || IsItemGroup49690(id) ||
         IsItemGroup48340(id) || IsItemGroup48377(id);
}

// That part as one bit per item id, built once from the members on first
// use: the trade windows and the world click test it for every item they
// show, and one bit beats seventeen lists.
class ItemIdBits {
 public:
  // Calls the predicate once for each of the 10,000 ids; after that the table is only read.
  explicit ItemIdBits(bool (*member)(int)) {
    // Id 49999 has offset 9999 and lands in word 156, bit 15. The 1 must be 64 bits wide before
    // the shift, because bit numbers go up to 63.
    for (int id = kFirst; id < kFirst + kCount; ++id)
      if (member(id)) m_aWords[(id - kFirst) / 64] |= uint64_t(1) << ((id - kFirst) % 64);
  }
  bool Test(int id) const {
    // An id below the first wraps to a huge unsigned value, 39999 to 4294967295, so one comparison
    // rejects both sides of the range. It has to stand before the array access, which it keeps in
    // bounds.
    unsigned offset = unsigned(id) - unsigned(kFirst);
    return offset < unsigned(kCount) && ((m_aWords[offset / 64] >> (offset % 64)) & 1) != 0;
  }

 private:
  static constexpr int kFirst = 40000;
  static constexpr int kCount = 10000;
  // Rounded up to whole words: 10,000 bits take 157. The zero initialiser is needed because the
  // constructor only sets bits and never clears any.
  uint64_t m_aWords[(kCount + 63) / 64] = {};
};
}  // namespace

bool IsTradeSpecialItemId(int id) {
  // A local static is built when control first reaches it, and the language makes concurrent first
  // calls wait for that. The first call therefore costs the whole scan.
  static const ItemIdBits s_everyNation(IsTradeSpecialInEveryNation);
  if (s_everyNation.Test(id)) return true;
  // Nation 3 has its own two ids in place of 47954 and 47950, which count for all other codes.
  // This stays outside the bit table so that the current code decides.
  if (g_iNationCode == 3) return id == 49059 || id == 49162;
  return id == 47954 || IsItemId47950(id);
}

bool IsItemGroup48365(int id) { return InIdSpans(kGroup48365, id); }
bool IsItemGroup48377(int id) { return InIdSpans(kGroup48377, id); }
bool IsItemId48377(int id) { return id == 48377; }
bool IsItemId48379(int id) { return id == 48379; }
bool IsItemGroup49628(int id) { return Between(id, 49628, 49631); }
bool IsItemGroup49701(int id) { return Between(id, 49701, 49704); }
bool IsItemGroup49690(int id) { return InIdSpans(kGroup49690, id); }
bool IsItemGroup49690A(int id) { return Between(id, 49690, 49693); }
bool IsItemGroup49711(int id) { return Between(id, 49711, 49714); }
// One of five runs of 32 consecutive ids in the trade-special union; the others start at 49060,
// 49738, 42700 and 48441.
bool IsItemGroup49422(int id) { return Between(id, 49422, 49453); }
bool IsItemGroup49060(int id) { return Between(id, 49060, 49091); }
bool IsItemGroup48340(int id) { return Between(id, 48340, 48353); }
bool IsItemGroup49738(int id) { return Between(id, 49738, 49769); }
bool IsItemGroup42700(int id) { return Between(id, 42700, 42731); }
bool IsWorldCupFlagItemId(int id) { return Between(id, 48441, 48472); }

// The hoe quest.
bool IsHoeQuestStage1ItemId(int id) { return InIdSpans(kHoeStage1, id); }
bool IsHoeQuestStage2ItemId(int id) { return InIdSpans(kHoeStage2, id); }
bool IsHoeQuestStage3ItemId(int id) { return InIdSpans(kHoeStage3, id); }
bool IsHoeQuestItemId(int id) {
  return IsHoeQuestStage1ItemId(id) || IsHoeQuestStage2ItemId(id) || IsHoeQuestStage3ItemId(id);
}
// Only stage 1 ids are keys: 49665 gives 49669, while an id of stage 2 or 3 gives 0.
int HoeQuestNextItemId(int id) { return LookupIdMap(kHoeNext, id); }

// Processing-window inputs.
bool IsCommonProcessMaterialId(int id) { return Between(id, 47955, 47962); }
bool IsItemGroup49003(int id) { return id == 47707 || id == 49003; }
bool IsItemGroup49110(int id) { return id == 47835 || id == 49110; }
bool IsItemGroup49109(int id) { return id == 47834 || id == 49109; }
bool IsSohwansuLevelCopyItemId(int id) { return id == 49149; }
bool IsLuckyMarbleItemId(int id) { return InIdSpans(kLuckyMarble, id); }
bool IsItemGroup49167(int id) { return InIdSpans(kGroup49167, id); }
bool IsItemGroup49174(int id) { return id == 48334 || id == 49174; }
// Neither id is in kLuckyMarble, so IsLuckyMarbleItemId answers false for both and a caller that
// wants all marbles must ask both predicates.
bool IsLuckyMarbleItemIdB(int id) { return id == 49716 || id == 49717; }
bool IsItemId49716(int id) { return id == 49716; }
bool IsItemId49717(int id) { return id == 49717; }
bool IsItemGroup48049(int id) { return InIdSpans(kGroup48049, id); }
bool IsItemGroup48358(int id) { return id == 48358 || id == 48359; }
bool IsItemGroup48050(int id) { return Between(id, 48050, 48065); }
bool IsCardItemRangeId(int id) { return Between(id, 48015, 48027); }

// Inventory, hot-slot and tooltip groups.
bool IsSohwansuItemId(int id) { return InIdSpans(kSohwansuItem, id); }
bool IsItemGroup47400(int id) { return Between(id, 47400, 47409); }
bool IsItemGroup41715(int id) { return Between(id, 41715, 41717); }
bool IsItemGroup41750(int id) { return InIdSpans(kGroup41750, id); }
// Ignores its argument, so 0 and negative ids pass as well.
bool AlwaysTrueItemRule(int /*id*/) { return true; }
// The next four predicates divide this range without a gap: three groups of three ids, then 42009
// to 42012 with four.
bool IsItemGroup42000(int id) { return Between(id, 42000, 42012); }
bool IsItemGroup42000A(int id) { return Between(id, 42000, 42002); }
bool IsItemGroup42003(int id) { return Between(id, 42003, 42005); }
bool IsItemGroup42006(int id) { return Between(id, 42006, 42008); }
bool IsItemGroup42009(int id) { return Between(id, 42009, 42012); }
bool IsItemId48014(int id) { return id == 48014; }
bool IsItemId49417(int id) { return id == 49417; }
bool IsItemId47792(int id) { return id == 47792; }
bool IsItemGroup47639(int id) { return InIdSpans(kGroup47639, id); }
bool IsItemGroup49460(int id) { return InIdSpans(kGroup49460, id); }
bool IsItemId49470(int id) { return id == 49470; }
bool IsItemGroup49996(int id) { return Between(id, 49996, 49998); }
bool IsItemGroup49277(int id) { return InIdSpans(kGroup49277, id); }
bool IsItemGroup47787(int id) { return id == 47787 || id == 49017; }
bool IsItemGroup49835(int id) { return InIdSpans(kGroup49835, id); }
bool IsItemGroup49155(int id) { return Between(id, 49155, 49160); }
// Odd and even split the range of IsItemGroup49155 into two halves of three. The last id of each,
// 49159 and 49160, is also in the nation 1 rule.
bool IsItemGroup49155Odd(int id) { return id == 49155 || id == 49157 || id == 49159; }
bool IsItemGroup49155Even(int id) { return id == 49156 || id == 49158 || id == 49160; }
bool IsItemGroup49623(int id) { return Between(id, 49623, 49625); }
bool IsItemGroup49335(int id) { return id == 49335 || id == 49336; }
bool IsItemGroup49331(int id) { return id >= 49331 && id <= 49334; }
bool IsItemGroup49296(int id) { return id >= 49296 && id <= 49299; }
bool IsItemPair49099(int id) { return id == 49099 || id == 49845; }
bool IsItemPair48089(int id) { return id == 48089 || id == 47788; }
bool IsItemGroup49653(int id) { return InIdSpans(kGroup49653, id); }
bool IsItemGroup49662(int id) { return id == 49662 || id == 49663; }
bool IsItemGroup48325(int id) { return InIdSpans(kGroup48325, id); }
bool IsItemGroup48326(int id) { return InIdSpans(kGroup48326, id); }
bool IsItemGroup49773(int id) { return Between(id, 49773, 49775); }
bool IsItemGroup49697(int id) { return Between(id, 49697, 49700); }
bool IsItemGroup48319(int id) { return Between(id, 48319, 48322); }
bool IsItemGroup48364(int id) { return InIdSpans(kGroup48364, id); }
bool IsItemGroup47927(int id) { return InIdSpans(kGroup47927, id); }
// Covers only the first run of kGroup47927; 49318 to 49322 pass the wider test but not this one.
// IsItemGroup47937A relates to its list in the same way.
bool IsItemGroup47927A(int id) { return Between(id, 47927, 47931); }
bool IsItemGroup47937(int id) { return InIdSpans(kGroup47937, id); }
bool IsItemGroup47937A(int id) { return Between(id, 47937, 47941); }
bool IsItemGroup47907C(int id) { return InIdSpans(kGroup47907C, id); }
bool IsItemGroup47907(int id) { return InIdSpans(kGroup47907, id); }
bool IsItemGroup47917(int id) { return InIdSpans(kGroup47917, id); }
bool IsItemGroup47907B(int id) { return InIdSpans(kGroup47907B, id); }
// From here to IsItemGroup49260 each predicate covers four consecutive ids. The runs are not all
// adjacent: 49204 to 49211, 49216 to 49223 and 49244 to 49247 fall in none of them.
bool IsItemGroup49200(int id) { return Between(id, 49200, 49203); }
bool IsItemGroup49212(int id) { return Between(id, 49212, 49215); }
bool IsItemGroup49224(int id) { return Between(id, 49224, 49227); }
bool IsItemGroup49228(int id) { return Between(id, 49228, 49231); }
bool IsItemGroup49232(int id) { return Between(id, 49232, 49235); }
bool IsItemGroup49236(int id) { return Between(id, 49236, 49239); }
bool IsItemGroup49240(int id) { return Between(id, 49240, 49243); }
bool IsItemGroup49248(int id) { return Between(id, 49248, 49251); }
bool IsItemGroup49252(int id) { return Between(id, 49252, 49255); }
bool IsItemGroup49256(int id) { return Between(id, 49256, 49259); }
bool IsItemGroup49260(int id) { return Between(id, 49260, 49263); }
bool IsItemGroup44320(int id) { return InIdSpans(kGroup44320, id); }
bool IsItemGroup44292(int id) { return InIdSpans(kGroup44292, id); }
// The last three ids, 49543 to 49545, are also potions according to kPotion.
bool IsJupItemId(int id) { return Between(id, 49500, 49545); }
bool IsItemGroup48479(int id) { return InIdSpans(kGroup48479, id); }
bool IsItemGroup48046(int id) { return InIdSpans(kGroup48046, id); }

// Maps.
int LookupSpecialItemValue(int id) { return LookupIdMap(kSpecialItemValue, id); }

// Keeps the position within the group: 49996 gives unit 19029 and 49998 gives 19031. Any other
// item gives 0, which thus means no unit.
int GetItemSummonUnitId(int id) { return IsItemGroup49996(id) ? id - 49996 + 19029 : 0; }

// Works the same way from another base: 49773 gives 19086 and 49775 gives 19088. The offset holds
// only while the group stays one unbroken range.
int GetToolItemUnitId(int id) { return IsItemGroup49773(id) ? id - 49773 + 19086 : 0; }
