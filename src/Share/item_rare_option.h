// Rare options of items of the two rare-option classes: the kind tables
// with their caps and the rules that fill an item's option values (the
// budget distributor, eight generators, three re-rolls and a budget
// spreader). The client calls none of the fillers - the server rolls the
// options and sends them - but they define which option values can exist.
//
// Every filler draws from RuleRandom in the order its comment gives, reads
// the item's class through GetItemClass (class 2 takes the class-2 table,
// every other class the class-3 one) and writes through the item's option
// slots. The rollers need g_randomOptTbl filled (Share/random_opt_tbl.h).
#pragma once

class BCVoObject;

inline constexpr int RARE_OPTION_TABLE_LEN = 24;

// A class's option kinds and their caps, as two parallel arrays; the kind
// list ends at the first 0.
struct RareOptionKindTable {
  int aiKinds[RARE_OPTION_TABLE_LEN];
  int aiCaps[RARE_OPTION_TABLE_LEN];
};

// Class 2: kinds 9 (50), 10, 14 .. 21 (100), 22 (50). Class 3 and every
// other class: 3, 4, 5 (100), 6, 7, 8, 11 (50), 12, 13 (100).
const RareOptionKindTable& GetRareOptionKindTable(int itemClass);
// The number of kinds before the ending 0 (11 or 9).
int CountRareOptionKinds(const RareOptionKindTable& table);

class ItemRareOption {
 public:
  // Spreads a budget of option points over the item's class table: clears
  // the 23 options, prints the budget to the debug console
  //   "ItemRareOption::SetItemRandomOptionWithInputOptionValue[%d]!!!"
  // starts at a drawn kind and for at most 1,000 passes adds (draw mod 10)
  // x (cap / 50) + (draw mod 2) to the next kind, within its cap and the
  // budget left; what does not fit is dropped. 0 for a null item, a
  // negative budget or a budget above limit (nothing changes).
  static int SetItemRandomOptionWithInputOptionValue(BCVoObject* item, int budget, int limit);

  // The generators. Each clears the options, then tries every kind of the
  // class in table order with its own draw (class 2: draw mod 10 against
  // 0, 1, .., 9, 0; class 3: draw mod 9 against 0 .. 8); a kind that hits
  // takes the generator's small roller when its cap is 50, else its large
  // roller. 0 for a null item, else 1.
  //   1: rollers A / B, every kind on its own.
  //   2: as 1; an item left without options gets kind 18 (class 3: 12) at
  //      1 .. 20.
  //   3, 4, 5: rollers C / D, E / F, G / H; the first kind is set when it
  //      hits; a later kind that hits is set only when a further draw mod
  //      c is 0, c being 2 after the first kind was set (else 1) and one
  //      more with each kind set.
  //   6: rollers I / J, every kind on its own; an item left with sum 0
  //      gets a roller value on a drawn kind.
  //   7: rollers K / L, every kind on its own; an item left without
  //      options gets an L value on kind 18 (class 3: 12), 20 for a 0.
  //   8: no roller: the first kind that hits gets 1 .. 3, and no other.
  static int SetItemRandomOption1(BCVoObject* item);
  static int SetItemRandomOption2(BCVoObject* item);
  static int SetItemRandomOption3(BCVoObject* item);
  static int SetItemRandomOption4(BCVoObject* item);
  static int SetItemRandomOption5(BCVoObject* item);
  static int SetItemRandomOption6(BCVoObject* item);
  static int SetItemRandomOption7(BCVoObject* item);
  static int SetItemRandomOption8(BCVoObject* item);

  // The re-rolls: the new budget is the option sum changed by a level step
  // (1 .. 10, falling chances, from a draw mod 10,000).
  //   Reroll: a draw mod 16 of 13 .. 15 adds the step, 9 .. 12 keeps the
  //     sum, 0 .. 8 subtracts it; a budget below 1 becomes 1 (the set
  //     part ids stay without options). Points go one at a time to one of
  //     three drawn kinds while it is under its cap; the rest is poured
  //     over every kind from a drawn one, each up to its cap.
  //   Reroll2: as Reroll with a draw mod 4 (3 adds, 2 keeps, 0 and 1
  //     subtract); a budget below 1 leaves the item without options.
  //   Reroll3: as Reroll, and the number of kinds becomes the option count
  //     changed by a RandomDigits3 roll (below 600: same, below 850: one
  //     more, below 950: one fewer, else two more), kept to 3 .. 11
  //     (class 3: 3 .. 9); points go to that many drawn kinds within their
  //     caps, the rest is poured over them with the caps raised to 70 and
  //     130.
  // 0 for a null item, else 1.
  static int RerollItemRandomOption(BCVoObject* item);
  static int RerollItemRandomOption2(BCVoObject* item);
  static int RerollItemRandomOption3(BCVoObject* item);

  // A budget of minBudget + draw mod (maxBudget - minBudget + 1) points,
  // maxBudget kept to 500, given 1 .. 10 points at a time (draw mod 10 + 1)
  // to drawn kinds within their caps, for at most 1,000 steps; what is
  // left is poured over every kind from a drawn one. 0 for a null item, a
  // negative minimum or a minimum above the maximum.
  static int SetItemRandomOptionInRange(BCVoObject* item, int minBudget, int maxBudget);
};
