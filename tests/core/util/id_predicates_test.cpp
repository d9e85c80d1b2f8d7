/*
 * Scans id ranges through each predicate and compares every answer with a written set of members,
 * so a wrongly accepted neighbour fails as surely as a missing member. A last test covers clearing
 * a CraftSlotsRecord.
 */
#include "core/util/id_predicates.h"
#include "core/util/craft_slots_record.h"

#include <gtest/gtest.h>

#include <set>

namespace {
// The range must reach past the members on both sides, or an off-by-one at the edge would go
// unseen.
struct Predicate {
  const char* name;
  bool (*test)(int);
  std::set<int> members;
  int low, high;  // the range scanned around the members
};

// Both ends are included, and the set is taken by value and returned, so nested calls build up a
// union of spans.
std::set<int> Range(std::set<int> s, int from, int to) {
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}
}  // namespace

TEST(IdPredicates, EachIsTrueForExactlyItsMembers) {
  const Predicate predicates[] = {
      {"IsMecaDriverKind", IsMecaDriverKind, {10000, 10010}, 9990, 10020},
      {"IsMecaCarrierKind", IsMecaCarrierKind, Range({}, 10001, 10009), 9990, 10020},
      {"IsMeca2CarrierKind", IsMeca2CarrierKind, Range({}, 10006, 10009), 9990, 10020},
      {"IsAnimalDriverKind", IsAnimalDriverKind, {12000, 12001}, 11990, 12010},
      {"IsHorseCarrierKind", IsHorseCarrierKind,
       Range(Range(Range({12105, 12106, 12128, 12130}, 12100, 12102), 12108, 12113), 12122, 12124), 12090, 12140},
      {"IsTigerCarrierKind", IsTigerCarrierKind, Range(Range({12103, 12104, 12129, 12131}, 12114, 12121), 12125, 12127),
       12090, 12140},
      {"IsUnitKind13000", IsUnitKind13000, {13000, 13001}, 12990, 13010},
      {"IsKemuDriverKind", IsKemuDriverKind, {14000}, 13990, 14010},
      {"IsKemuCarrierKind", IsKemuCarrierKind, Range(Range({14311, 14314}, 14176, 14189), 14300, 14306), 14170, 14320},
      {"IsItemId42624Group", IsItemId42624Group, {42624, 42625, 47944}, 42600, 47950},
      {"IsItemId47786Or48088", IsItemId47786Or48088, {47786, 48088}, 47780, 48090},
      {"IsItemId48388Group", IsItemId48388Group,
       Range(Range(Range({48388, 48389}, 49151, 49154), 49785, 49788), 49851, 49854), 48380, 49860},
      {"IsItemId48388Or48389", IsItemId48388Or48389, {48388, 48389}, 48380, 48400},
      {"IsZone24Or25", IsZone24Or25, {24, 25}, -1, 45},
      {"IsZone37Or38", IsZone37Or38, {37, 38}, -1, 45},
  };
  for (const Predicate& p : predicates)
    for (int id = p.low; id <= p.high; ++id) EXPECT_EQ(p.test(id), p.members.count(id) == 1) << p.name << " " << id;
}

// The two kinds interleave within 12100 to 12131, so a plain span check would mix them. 12107 is a
// hole that belongs to neither.
TEST(IdPredicates, HorseAndTigerCarriersNeverOverlap) {
  for (int id = 12090; id <= 12140; ++id) EXPECT_FALSE(IsHorseCarrierKind(id) && IsTigerCarrierKind(id)) << id;
  EXPECT_FALSE(IsHorseCarrierKind(12107) || IsTigerCarrierKind(12107));
}

TEST(CraftSlotsRecordTest, ClearZeroesAllNineAndAnswersTheRecord) {
  CraftSlotsRecord record;
  // Values from 1 upward leave no slot at zero beforehand, so a slot that Clear skips shows up.
  for (int i = 0; i < CRAFT_SLOT_COUNT; ++i) record.m_aiSlots[i] = i + 1;
  // Clear returns a reference to the same record, not a copy, which lets calls be chained.
  EXPECT_EQ(&record.Clear(), &record);
  for (int slot : record.m_aiSlots) EXPECT_EQ(slot, 0);
}
