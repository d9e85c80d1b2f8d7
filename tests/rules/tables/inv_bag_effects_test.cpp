// The carried-effect scan over a bag's record view.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/tables/inv_bag.h"
#include "support/bag_world_fixture.h"

namespace {

// Runs the carried-effect scan over small hand-filled bags and checks its two kinds of answer: 21
// id and time pairs, and a record of entries numbered 1 to 66. SetUp adds and opens the item
// definitions first, since the ranking depends on them. Each table case then fills a fresh bag,
// Scan runs over buffers full of junk, and Read picks out the values that a Want names. The other
// tests check the lookup of entries by number and a scan over a bag that was never given its
// arrays.
struct Cell {
  int cell, id, time;
};
// What one answer must hold: a pair (1 .. 21) or a record entry (1 .. 66).
struct Want {
  char what;  // 'p' a pair, 'e' a record entry
  int index, id, time;
};
struct Case {
  const char* name;
  std::vector<Cell> cells;
  std::vector<Want> wants;
};

class CarriedEffectTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    const int dated = 32;
    AddItemDef(47725, {1, 1, 0, dated, 3});  // family 1
    // The fifth value is the strength that ranks items of one family: 47729 with 5 beats 47725
    // with 3 in either cell order, and ties with 47733.
    AddItemDef(47729, {1, 1, 0, dated, 5});
    AddItemDef(47733, {1, 1, 0, dated, 5});
    AddItemDef(47810, {1, 1, 0, 0, 9});  // family 1, neither dated nor timed
    AddItemDef(47843, {1, 1, 0, dated});
    AddItemDef(47881, {1, 1, 0, dated, 6});
    AddItemDef(47773, {1, 1, 0, dated, 4});  // pair 6
    AddItemDef(47777, {1, 1, 0, dated, 7});
    AddItemDef(49552, {});  // listed ids take part whatever their kind
    AddItemDef(47950, {});
    AddItemDef(49999, {});
    AddItemDef(48331, {});
    AddItemDef(48366, {});
    AddItemDef(49712, {});
    AddItemDef(49882, {});
    AddItemDef(49784, {});
    AddItemDef(47946, {1, 1, 0, 0, 0, 4});  // category 4
    AddItemDef(47948, {});                  // no category, not listed
    AddItemDef(48382, {1, 1, 0, 0, 0, 3});
    ASSERT_EQ(OpenDefs(), 1);
  }
  // Runs the scan and answers the values the case names.
  static std::pair<int, int> Read(const int32_t (&pairs)[CARRIED_EFFECT_OUTS], CarriedEffectRecord& r, const Want& w) {
    // Pairs count from 1 and lie flat as id, time: pair 8 reads pairs[14] and pairs[15].
    if (w.what == 'p') return {pairs[2 * (w.index - 1)], pairs[2 * (w.index - 1) + 1]};
    // Entry 38 is a bare id without a time, and the lookup below answers null for it, so it must
    // be handled first.
    if (w.index == 38) return {r.itemId38, 0};
    const CarriedEffectEntry* e = GetCarriedEffectEntry(&r, w.index);
    return {e->itemId, e->timeValue};
  }
  // The scan takes one pointer per output, so each is aimed at its own int of the flat array that
  // Read indexes.
  static void Scan(BCInvBag& bag, int32_t (&pairs)[CARRIED_EFFECT_OUTS], CarriedEffectRecord& record) {
    int32_t* outs[CARRIED_EFFECT_OUTS];
    for (int i = 0; i < CARRIED_EFFECT_OUTS; ++i) outs[i] = &pairs[i];
    bag.GetCarriedEffectItems(outs, &record);
  }
};

TEST_F(CarriedEffectTest, Table) {
  // Cells count in cell order, not in the order listed. The 47881 rows show it: in cell 0, its
  // strength 6 keeps out 47773 (4) in cell 5 but not 47777 (7). With 47773 in cell 0 and 47881 in
  // cell 5, both are answered.
  const Case cases[] = {
      {"best by strength", {{10, 47725, 1}, {4, 47729, 2}}, {{'p', 1, 47729, 2}}},
      {"best by strength, other order", {{10, 47729, 1}, {4, 47725, 2}}, {{'p', 1, 47729, 1}}},
      {"a tie keeps the lower cell", {{4, 47733, 1}, {10, 47729, 2}}, {{'p', 1, 47733, 1}}},
      {"a tie keeps the lower cell, other ids", {{4, 47729, 1}, {10, 47733, 2}}, {{'p', 1, 47729, 1}}},
      {"neither dated nor timed is ignored", {{0, 47810, 5}}, {{'p', 1, 0, 0}}},
      {"the ignored one does not raise the bar", {{0, 47810, 5}, {3, 47725, 6}}, {{'p', 1, 47725, 6}}},
      {"the last 47843 wins", {{2, 47843, 11}, {9, 47843, 22}}, {{'p', 8, 47843, 22}}},
      {"47881 bars a weaker pair-6 item", {{0, 47881, 3}, {5, 47773, 4}}, {{'p', 13, 47881, 3}, {'p', 6, 0, 0}}},
      {"a stronger pair-6 item passes the bar",
       {{0, 47881, 3}, {5, 47777, 4}},
       {{'p', 13, 47881, 3}, {'p', 6, 47777, 4}}},
      {"a pair-6 item before the 47881", {{0, 47773, 4}, {5, 47881, 3}}, {{'p', 6, 47773, 4}, {'p', 13, 47881, 3}}},
      {"the largest 47950 time", {{1, 47950, 100}, {2, 47950, 300}}, {{'e', 7, 47950, 300}}},
      {"the largest 47950 time, other order", {{1, 47950, 300}, {2, 47950, 100}}, {{'e', 7, 47950, 300}}},
      {"49552 in pair 18", {{7, 49552, 9}}, {{'p', 18, 49552, 9}}},
      {"49999 keeps its time", {{3, 49999, 55}}, {{'e', 37, 49999, 55}}},
      {"48331 keeps no time", {{4, 48331, 66}}, {{'e', 37, 48331, 0}}},
      {"entry 38 keeps the id only", {{0, 48366, 77}}, {{'e', 38, 48366, 0}, {'e', 39, 0, 0}}},
      {"the group of entry 27", {{6, 49712, 88}}, {{'e', 27, 49712, 88}}},
      {"the last 49882 wins", {{1, 49882, 1}, {140, 49882, 2}}, {{'e', 33, 49882, 2}}},
      {"an entry after 38", {{5, 49784, 12}}, {{'e', 54, 49784, 12}}},
      {"the last entry before the gap", {{5, 48382, 13}}, {{'e', 51, 48382, 13}, {'e', 50, 0, 0}}},
      {"a timed category takes part", {{8, 47946, 14}}, {{'e', 2, 47946, 14}}},
      {"not listed and no category", {{8, 47948, 15}}, {{'e', 4, 0, 0}}},
  };
  for (const Case& c : cases) {
    BCInvBag bag;
    // 8 x 18 gives cells 0 to 143, which the row using cell 140 needs.
    ASSERT_EQ(bag.Init(8, 18), 1);
    for (const Cell& cell : c.cells) {
      bag.SetCellRecord(cell.id, cell.cell, uint16_t(cell.cell), 1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
      // The time goes straight into the array because none of the arguments above carries it.
      bag.m_piTimeValue[cell.cell] = cell.time;
    }
    int32_t pairs[CARRIED_EFFECT_OUTS];
    std::memset(pairs, 0x5A, sizeof pairs);  // the scan clears them first
    CarriedEffectRecord record;
    // With junk here too, a wanted 0 such as entry 39 passes only if the scan wrote it.
    std::memset(&record, 0x5A, sizeof record);
    Scan(bag, pairs, record);
    int filled = 0;
    // Counts single values, not pairs: 47729 with time 2 adds 2.
    for (int32_t v : pairs) filled += v != 0;
    for (const Want& w : c.wants) {
      auto [id, time] = Read(pairs, record, w);
      EXPECT_EQ(id, w.id) << c.name << ": " << w.what << w.index;
      EXPECT_EQ(time, w.time) << c.name << ": " << w.what << w.index;
    }
    // Nothing else is filled: every answer the case does not name is 0.
    int named = 0;
    // Only pairs are totalled; record entries are checked just where a case names them.
    for (const Want& w : c.wants)
      if (w.what == 'p') named += (w.id != 0) + (w.time != 0);
    EXPECT_EQ(filled, named) << c.name;
  }
}

TEST(CarriedEffectRecord, EntriesByNumber) {
  CarriedEffectRecord r{};
  EXPECT_EQ(GetCarriedEffectEntry(&r, 1), &r.a[0]);
  EXPECT_EQ(GetCarriedEffectEntry(&r, 37), &r.a[36]);
  EXPECT_EQ(GetCarriedEffectEntry(&r, 38), nullptr);
  EXPECT_EQ(GetCarriedEffectEntry(&r, 39), &r.b[0]);
  EXPECT_EQ(GetCarriedEffectEntry(&r, 66), &r.b[27]);
  EXPECT_EQ(GetCarriedEffectEntry(&r, 67), nullptr);
  EXPECT_EQ(GetCarriedEffectEntry(&r, 0), nullptr);
  // 37 entries in a and 28 in b make 65 of 8 bytes, plus 4 for the lone id: 524 bytes with no
  // padding, which also lets the record be compared with memcmp.
  EXPECT_EQ(sizeof r, size_t(65 * 8 + 4));
}

TEST_F(CarriedEffectTest, ABagWithoutArraysClearsItsAnswers) {
  // Init is deliberately left out, so the scan has no cells to read and must still overwrite the
  // junk in both outputs.
  BCInvBag bag;
  int32_t pairs[CARRIED_EFFECT_OUTS];
  std::memset(pairs, 0x5A, sizeof pairs);
  CarriedEffectRecord record;
  std::memset(&record, 0x5A, sizeof record);
  Scan(bag, pairs, record);
  for (int32_t v : pairs) EXPECT_EQ(v, 0);
  const CarriedEffectRecord zero{};
  EXPECT_EQ(std::memcmp(&record, &zero, sizeof record), 0);
}

}  // namespace
