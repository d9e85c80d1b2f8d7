// The unit update apply: what a record, an appearance entry and the masked
// appearance leave in the pending area, and what the refresh after the
// world update makes of it (position, re-dressing, values, command, status).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit_floating_numbers_hook.h"
#include "Share/unit_zone_fixture.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/body_compo.h"
#include "support/error_logs.h"
#include "support/le_bytes.h"
#include "support/placeholder_calls.h"

namespace {

using unit_fixture::BodyPart;
using unit_fixture::Item;

constexpr int kPlayerDef = 10000;
constexpr int kMonsterDef = 11001;
constexpr int kSword = 40010;   // slot 0
constexpr int kAxe = 40011;     // slot 0
constexpr int kShield = 40012;  // slot 1
constexpr int kHat = 30011;     // body slot 1
constexpr int kCap = 30012;     // body slot 1
constexpr int kCloak = 30013;   // body slot 8

class UnitUpdateApplyTest : public UnitZoneTest {
 protected:
  void SetUp() override {
    UnitZoneTest::SetUp();
    for (auto [id, slot] : {std::pair{kSword, 0}, {kAxe, 0}, {kShield, 1}}) AddEquipment(id, Item(slot, "NULL"));
    for (auto [id, slot] : {std::pair{kHat, 1}, {kCap, 1}, {kCloak, 8}}) AddBodyCompo(id, BodyPart(slot, "NULL"));
    AddUnit(kPlayerDef, UnitRecordSpec{});
    UnitRecordSpec monster;
    monster.kind = 1;
    AddUnit(kMonsterDef, monster);
    ASSERT_EQ(OpenDefs(), 1);
    m_unit = MakeUnit(kMonsterDef, 500, 500);
    m_unit->m_iServerId = 201;
    RemoveErrorLogs();
  }
  void TearDown() override {
    g_unitFloatingNumberHooks = {};
    UnitZoneTest::TearDown();
  }
  static BSUnitUpdate Record(uint32_t flags) {
    BSUnitUpdate r;
    r.m_dwFlags = flags;
    return r;
  }
  static const uint8_t* Bytes(const BSUnitUpdate& r) { return reinterpret_cast<const uint8_t*>(&r); }
  BCVoUnit* m_unit = nullptr;
};

// ---- the masked appearance ----

// The mask names the slots that follow, body slots first and the most
// significant bit first; absent slots keep id 0 and lose their values.
TEST_F(UnitUpdateApplyTest, MaskedAppearanceReadsThePresentSlots) {
  struct {
    const char* what;
    std::vector<uint8_t> mask;
    std::vector<int> slots;  // 0..10 body, 11..33 equipment
  } cases[] = {
      {"body slot 0 only", {0x80, 0, 0, 0, 0}, {0}},
      {"none", {0, 0, 0, 0, 0}, {}},
      {"body slot 10 and equipment slot 0", {0, 0x30, 0, 0, 0}, {10, 11}},
      {"the last equipment slot", {0, 0, 0, 0, 0x40}, {33}},
      {"all 34", {0xFF, 0xFF, 0xFF, 0xFF, 0xC0}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mask[4] == 0xC0)
      for (int k = 0; k < 34; ++k) c.slots.push_back(k);
    BSUnitPendingUpdate& p = m_unit->m_updCur;
    for (int k = 0; k < 34; ++k) {
      p.m_awValueSet1[k] = p.m_awValueSet2[k] = 7;
      p.m_abyValueSet3[k] = p.m_abyValueSet4[k] = 7;
    }
    std::fill(std::begin(p.m_awBodyId), std::end(p.m_awBodyId), uint16_t(99));
    std::fill(std::begin(p.m_awEquipId), std::end(p.m_awEquipId), uint16_t(99));
    std::string bytes(c.mask.begin(), c.mask.end());
    for (int k : c.slots) PutLe16(bytes, uint32_t(1000 + k));
    bytes.push_back(char(0xEE));  // the next section's byte is not read
    EXPECT_EQ(m_unit->ReadMaskedAppearance(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())),
              5 + 2 * int(c.slots.size()));
    for (int k = 0; k < 34; ++k) {
      const bool present = std::find(c.slots.begin(), c.slots.end(), k) != c.slots.end();
      const int id = k < 11 ? p.m_awBodyId[k] : p.m_awEquipId[k - 11];
      EXPECT_EQ(id, present ? 1000 + k : 0) << k;
      EXPECT_EQ(p.m_awValueSet1[k], present ? 7 : 0) << k;
      EXPECT_EQ(p.m_awValueSet2[k], present ? 7 : 0) << k;
      EXPECT_EQ(p.m_abyValueSet3[k], present ? 7 : 0) << k;
      EXPECT_EQ(p.m_abyValueSet4[k], present ? 7 : 0) << k;
    }
  }
}

// A section shorter than its mask says is refused whole.
TEST_F(UnitUpdateApplyTest, MaskedAppearanceRunningPastItsBytesChangesNothing) {
  BSUnitPendingUpdate& p = m_unit->m_updCur;
  p.m_awBodyId[3] = 55;
  p.m_awValueSet1[4] = 9;
  const uint8_t bytes[] = {0x90, 0, 0, 0, 0, 0x10, 0x00, 0x11};  // two slots, three id bytes
  EXPECT_EQ(m_unit->ReadMaskedAppearance(bytes, int(sizeof bytes)), 0);
  EXPECT_EQ(m_unit->ReadMaskedAppearance(bytes, 4), 0);
  EXPECT_EQ(m_unit->ReadMaskedAppearance(nullptr, 10), 0);
  EXPECT_EQ(p.m_awBodyId[3], 55);
  EXPECT_EQ(p.m_awBodyId[0], 0);
  EXPECT_EQ(p.m_awValueSet1[4], 9);
}

}  // namespace
