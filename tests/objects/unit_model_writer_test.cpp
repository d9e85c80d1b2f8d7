// The unit model writer: the writes a recording writer keeps, made again
// into a fresh model, leave it as the writes left the first one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/unit_model.h"
#include "objects/unit_model_writer.h"
#include "objects/vo_object_def.h"

namespace {

// Every slot (definition, part, list, variant), value and the changed mark.
std::string State(const BCUnitModel& m, const BCVoObjectDef* a, const BCVoObjectDef* b) {
  // Addresses change from run to run, so a definition is shown as a letter. Null is tested first:
  // when a caller passes nullptr for b, an empty slot still reads "-" and not "b".
  auto name = [&](const BCVoObjectDef* d) { return d == nullptr ? "-" : d == a ? "a" : d == b ? "b" : "?"; };
  // With body passed as a, the slot {&body, 1, 0, 2} becomes "a102 ".
  auto slot = [&](const BCUnitModelSlot& s) {
    return std::string(name(s.pDef)) + std::to_string(s.iPart) + std::to_string(s.bAlternate) +
           std::to_string(s.iVariant) + " ";
  };
  std::string out;
  for (const BCUnitModelSlot& s : m.m_aBodySlots) out += slot(s);
  for (const BCUnitModelSlot& s : m.m_aEquipSlots) out += slot(s);
  for (int i = 0; i < UNIT_MODEL_COLOUR_VALUES; ++i)
    out += std::to_string(m.m_awColourValues[i]) + "/" + std::to_string(m.m_abyGlowValues[i]) + " ";
  return out + "dirty " + std::to_string(m.m_bDirty);
}

TEST(UnitModelWriterTest, RecordedWritesReplayedIntoAFreshModelLeaveItTheSame) {
  BCVoObjectDef body(nullptr, 30001);
  BCVoObjectDef item(nullptr, 40001);
  BCUnitModel first;
  std::vector<BSUnitModelWrite> record;
  // The writer changes first at once and keeps its writes in record. Their order matters to the
  // replay wherever one slot or value is written twice.
  const BCUnitModelWriter out(&first, &record);
  out.SetBodySlot(BCUnitModelSlot{&body, 1, 0, 2}, 3);
  out.SetBodySlot(BCUnitModelSlot{&item, 2, 1, 1}, 3);  // the later write holds the slot
  out.SetBodySlot(BCUnitModelSlot{&body, 0, 0, 0}, 21);
  out.SetBodySlot(BCUnitModelSlot{&body, 0, 0, 0}, 22);  // outside the slots
  out.SetEquipSlot(BCUnitModelSlot{&item, 4, 1, 2}, 0);
  out.SetEquipSlot(BCUnitModelSlot{&item, 3, 0, 0}, 22);
  out.SetEquipSlot(BCUnitModelSlot{&item, 3, 0, 0}, 23);  // outside
  out.SetEquipSlot(BCUnitModelSlot{&item, 3, 0, 0}, -1);  // outside
  out.SetColourValue(0, 11);
  // 65535 is the largest uint16_t, so a record that narrowed the value or changed its sign would
  // show in the comparison.
  out.SetColourValue(UNIT_MODEL_COLOUR_VALUES - 1, 65535);
  out.SetColourValue(UNIT_MODEL_COLOUR_VALUES, 5);  // outside
  out.SetGlowValue(UNIT_MODEL_BODY_SLOTS, 200);
  out.SetGlowValue(UNIT_MODEL_BODY_SLOTS, 7);  // the later value holds
  out.SetGlowValue(-1, 9);                     // outside
  EXPECT_EQ(first.m_aBodySlots[3].pDef, &item);
  EXPECT_EQ(first.m_aEquipSlots[22].pDef, &item);
  EXPECT_EQ(first.m_awColourValues[UNIT_MODEL_COLOUR_VALUES - 1], 65535);
  EXPECT_EQ(first.m_abyGlowValues[UNIT_MODEL_BODY_SLOTS], 7);

  BCUnitModel second;
  // Cleared so that a set mark in the final comparison can only come from the replay.
  second.m_bDirty = 0;
  ReplayUnitModelWrites(record, &second);
  // Body slot 3 must name item here too: replaying its two writes in the wrong order would leave
  // body in it.
  EXPECT_EQ(State(second, &body, &item), State(first, &body, &item));
}

TEST(UnitModelWriterTest, ABodyWriteOutsideTheSlotsStillMarksTheReplayedModelChanged) {
  BCVoObjectDef body(nullptr, 30001);
  BCUnitModel first;
  std::vector<BSUnitModelWrite> record;
  // Index 40 fits no body slot, yet the write marks first as changed. The record has to keep such
  // a write, or the replay would leave second unmarked.
  BCUnitModelWriter(&first, &record).SetBodySlot(BCUnitModelSlot{&body, 0, 0, 0}, 40);
  EXPECT_EQ(first.m_bDirty, 1);
  BCUnitModel second;
  second.m_bDirty = 0;
  ReplayUnitModelWrites(record, &second);
  EXPECT_EQ(second.m_bDirty, 1);
  EXPECT_EQ(State(second, &body, nullptr), State(first, &body, nullptr));
}

TEST(UnitModelWriterTest, AWriterOfValueArraysWritesOnlyTheArraysItHas) {
  uint16_t colours[UNIT_MODEL_COLOUR_VALUES] = {};
  // Built on bare arrays, the writer has no model to answer, and writes to an array passed as null
  // are dropped.
  const BCUnitModelWriter out(colours, nullptr);
  EXPECT_EQ(out.GetModel(), nullptr);
  out.SetColourValue(4, 30);
  out.SetColourValue(UNIT_MODEL_COLOUR_VALUES, 30);  // outside
  out.SetGlowValue(4, 2);                            // no glow array: nothing
  out.SetBodySlot(BCUnitModelSlot{}, 0);             // no model: nothing
  out.SetEquipSlot(BCUnitModelSlot{}, 0);
  int set = 0;
  // Adds one for each non-zero entry. Exactly one, together with colours[4] being 30, shows that
  // no other entry was touched.
  for (uint16_t v : colours) set += v != 0;
  EXPECT_EQ(set, 1);
  EXPECT_EQ(colours[4], 30);
}

}  // namespace
