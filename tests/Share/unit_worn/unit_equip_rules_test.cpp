// The equip and action rules the windows and the play control ask: each
// refusal with its text shown once (none with the message flag 0), the skill
// and mounting command tests, the held unit and the skill-level cost.
#include <gtest/gtest.h>

#include <string>

#include "Share/unit_worn/unit_equip_rules.h"
#include "Share/unit_zone_fixture.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "support/object_def_writer.h"

namespace {

using unit_fixture::BodyPart;
using unit_fixture::Item;

constexpr int kPlayer = 10000;
constexpr int kMonster = 16001;
constexpr int kSword = 40020;      // class 2, slot 0
constexpr int kRod = 40021;        // class 11, slot 0
constexpr int kRodSlot3 = 40022;   // class 11, slot 3
constexpr int kTwoHanded = 40023;  // class 2, slot 0, two-slot
constexpr int kBait = 40024;       // class 12, slot 4
constexpr int kBook = 40025;       // class 4
// Its record names slot 4, but the tests below also accept it in slot 9 and refuse it in slot 7.
constexpr int kCreature = 44210;   // slot 4
constexpr int kHoe = 49634;        // a hoe-quest item, slot 0
constexpr int kHat = 30020;        // body slot 1
constexpr int kFlagged = 40026;    // its item flag set

// Each text id expected by the refusal cases must be listed here, since Newest is compared with
// "text " plus that id.
const int kTexts[] = {1400, 883, 793, 797, 1125, 798, 799, 920, 1003};

// Builds the item, body part and unit definitions the tests share, fills the global text list and
// chat queues, and makes one player unit. Each test gets a fresh fixture, so command, stance and
// worn items set in one test do not reach the next.
class EquipRulesTest : public UnitZoneTest {
 protected:
  void SetUp() override {
    UnitZoneTest::SetUp();
    auto add = [&](int id, int slot, int itemClass, int twoHanded = 0) {
      EquipmentRecordSpec s = Item(slot, "NULL");
      s.itemClass = itemClass;
      s.twoHanded = uint8_t(twoHanded);
      AddEquipment(id, s);
    };
    add(kSword, 0, 2);
    add(kRod, 0, 11);
    add(kRodSlot3, 3, 11);
    add(kTwoHanded, 0, 2, 1);
    add(kBait, 4, 12);
    add(kBook, 0, 4);
    add(kCreature, 4, 1);
    add(kHoe, 0, 1);
    // Built without the helper because it needs the inventory field set, which the worn-item flag
    // test relies on.
    EquipmentRecordSpec flagged = Item(6, "NULL");
    flagged.inventory = 1;
    AddEquipment(kFlagged, flagged);
    AddBodyCompo(kHat, BodyPart(1, "NULL"));
    AddUnit(kPlayer, UnitRecordSpec{});
    UnitRecordSpec monster;
    monster.kind = 1;
    AddUnit(kMonster, monster);
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id : kTexts) {
      m_texts.push_back("text " + std::to_string(id));
    }
    // Kept apart from the loop that fills m_texts: push_back can reallocate and move the strings,
    // which may invalidate a c_str() pointer taken earlier. As a member, m_texts also keeps the
    // characters alive for the whole test.
    for (size_t i = 0; i < m_texts.size(); ++i) g_bcTextList.Insert(kTexts[i], m_texts[i].c_str());
    g_bZoneActive = 1;
    InitChatQueues();
    m_unit = MakeUnit(kPlayer);
  }
  // The zone flag and the text list are globals that outlive the fixture, so they are put back
  // here. The list is released while m_texts still exists.
  void TearDown() override {
    g_bZoneActive = 0;
    g_bcTextList.Release();
    UnitZoneTest::TearDown();
  }
  // Answers an empty string when the queue has no line, so a missing message fails the comparison
  // instead of dereferencing null.
  std::string Newest() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  std::vector<std::string> m_texts;
  BCVoUnit* m_unit = nullptr;
};

}  // namespace

TEST_F(EquipRulesTest, EachRefusalShowsItsTextOnceAndNoneWithoutTheFlag) {
  // A slot of -1 names no particular slot. The wrong-slot cases need a real number, while the
  // command and stance rules must refuse with -1 as well.
  struct Case {
    const char* what;
    int id;
    int slot;
    uint32_t cmd;
    int stance;
    int riding;
    int text;
  };
  const Case cases[] = {
      {"wrong slot", kSword, 5, UNIT_CMD_IDLE, 0, 0, 1400},
      {"creature out of its slots", kCreature, 7, UNIT_CMD_IDLE, 0, 0, 1400},
      {"body part in another slot", kHat, 2, UNIT_CMD_IDLE, 0, 0, 1400},
      {"bait while fishing", kBait, 4, 3011, 0, 0, 883},
      {"rod while riding", kRod, 0, UNIT_CMD_IDLE, 0, 1, 793},
      {"rod while mounting", kRod, 0, 4003, 0, 0, 797},
      {"hoe while mounting", kHoe, 0, 4006, 0, 0, 1125},
      {"rod in stance", kRod, 0, UNIT_CMD_IDLE, 1, 0, 798},
      {"rod taking the stance", kRod, -1, 1013, 0, 0, 799},
      {"weapon while casting", kSword, 0, 3012, 0, 0, 920},
      {"two-slot item while casting", kTwoHanded, -1, 3012, 0, 0, 920},
      {"weapon swap in a skill", kSword, 0, 9005, 0, 0, 1003},
      {"weapon swap in a skill 11003", kSword, -1, 11003, 0, 0, 1003},
  };
  for (const Case& c : cases) {
    // Command, stance and riding are all rewritten for each case, so a refusal cannot come from
    // the state of the previous one. Bit 0 of the companion flags is what makes the unit count as
    // riding.
    m_unit->m_cmd.m_iCmdCode = c.cmd;
    m_unit->m_bStance = c.stance;
    m_unit->m_dwCompanionFlags = c.riding ? 1u : 0u;
    // The bait case starts with bait already worn in slot 4. The slot is emptied at the end of
    // each pass, so later cases start without it.
    if (c.text == 883) {
      BCEquipment* bait = Wear(m_unit, 4, kBait);
      (void)bait;
    }
    // One count serves both calls: the call with flag 0 must leave it unchanged, so reaching
    // before + 1 afterwards means the second call added exactly one line.
    const int before = g_bcSystemChatQueue.GetCount();
    EXPECT_EQ(CanUnitEquipItem(m_unit, c.id, c.slot, 0), 0) << c.what;
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before) << c.what;
    EXPECT_EQ(CanUnitEquipItem(m_unit, c.id, c.slot, 1), 0) << c.what;
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 1) << c.what;
    EXPECT_EQ(Newest(), "text " + std::to_string(c.text)) << c.what;
    m_unit->m_hEquip[4].Set(nullptr);
  }
}

TEST_F(EquipRulesTest, AllowedCasesAndSilentRefusals) {
  // The message flag is 1 throughout, so the refused cases here are silent by rule. The two-slot
  // item asked for slot 1 gets no text, whereas the sword asked for slot 5 in the test above shows
  // 1400.
  struct Case {
    const char* what;
    int id;
    int slot;
    uint32_t cmd;
    int riding;
    int allowed;
  };
  const Case cases[] = {
      {"body part, any slot asked", kHat, -1, UNIT_CMD_IDLE, 0, 1},
      {"body part, its slot", kHat, 1, UNIT_CMD_IDLE, 0, 1},
      {"sword, own slot", kSword, -1, UNIT_CMD_IDLE, 0, 1},
      {"weapon swap while walking", kSword, 0, 3006, 0, 1},
      {"rod into slot 3 while riding", kRodSlot3, 3, UNIT_CMD_IDLE, 1, 1},
      {"creature item into slot 9", kCreature, 9, UNIT_CMD_IDLE, 0, 1},
      {"two-slot item asked for slot 1", kTwoHanded, 1, UNIT_CMD_IDLE, 0, 0},
      {"skill book", kBook, -1, UNIT_CMD_IDLE, 0, 0},
      {"neither item nor body part", 16001, -1, UNIT_CMD_IDLE, 0, 0},
      {"missing item", 45555, -1, UNIT_CMD_IDLE, 0, 0},
  };
  for (const Case& c : cases) {
    m_unit->m_cmd.m_iCmdCode = c.cmd;
    m_unit->m_dwCompanionFlags = c.riding ? 1u : 0u;
    const int before = g_bcSystemChatQueue.GetCount();
    EXPECT_EQ(CanUnitEquipItem(m_unit, c.id, c.slot, 1), c.allowed) << c.what;
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before) << c.what;
  }
  EXPECT_EQ(CanUnitEquipItem(nullptr, kSword, -1, 1), 0);
}

TEST_F(EquipRulesTest, CommandTests) {
  // The codes are the ends of two inclusive ranges, 9001 to 9013 and 11001 to 11003; the next line
  // takes the neighbours just outside them.
  for (int code : {9001, 9013, 11001, 11003}) EXPECT_EQ(IsSkillCmdCode(code), 1) << code;
  for (int code : {9000, 9014, 11000, 11004, 3006}) EXPECT_EQ(IsSkillCmdCode(code), 0) << code;
  for (uint32_t code : {4001u, 4004u, 4005u, 4006u, 5060u, 5063u}) {
    m_unit->m_cmd.m_iCmdCode = code;
    EXPECT_EQ(CanChangeEquipNow(m_unit), 0) << code;
  }
  // 4002, 4003 and 5061 lie between refused codes, so the rule cannot be a plain range check. It
  // is also separate from CanUnitEquipItem, which refuses a rod during 4003 although this answers
  // 1.
  for (uint32_t code : {4002u, 4003u, 5061u, 1001u}) {
    m_unit->m_cmd.m_iCmdCode = code;
    EXPECT_EQ(CanChangeEquipNow(m_unit), 1) << code;
  }
  m_unit->m_cmd.m_iCmdCode = 9003;
  EXPECT_EQ(IsSkillCmdActive(m_unit), 1);
  m_unit->m_cmd.m_iCmdCode = UNIT_CMD_IDLE;
  EXPECT_EQ(IsSkillCmdActive(m_unit), 0);
  EXPECT_EQ(IsSkillCmdActive(nullptr), 0);
}

TEST_F(EquipRulesTest, OnlyPlayersAndCreaturesAreHeldByTheStatus) {
  m_unit->m_dwStatus1 = UNIT_STATUS1_HELD;
  EXPECT_EQ(m_unit->IsActionBlocked(), 1);
  m_unit->m_dwStatus1 = 0;
  EXPECT_EQ(m_unit->IsActionBlocked(), 0);
  BCVoUnit* monster = MakeUnit(kMonster);
  // Every bit is set, the held one included, and the monster still is not blocked: the unit's kind
  // decides before the status counts.
  monster->m_dwStatus1 = 0xFFFFFFFFu;
  EXPECT_EQ(monster->IsActionBlocked(), 0);
}

TEST_F(EquipRulesTest, LevelMoneyCost) {
  // The rate changes between 700 and 701: 700 x 10000 = 7000000, but 701 x 100000 = 70100000.
  EXPECT_EQ(LevelMoneyCost(700), 7000000);
  EXPECT_EQ(LevelMoneyCost(701), 70100000);
  EXPECT_EQ(LevelMoneyCost(1), 10000);
  // Taken in 32 bits: 30000 x 100000 wraps.
  EXPECT_EQ(LevelMoneyCost(30000), int64_t(int32_t(uint32_t(30000) * 100000u)));
  // 30000 x 100000 = 3000000000 exceeds 2147483647, so it wraps to 3000000000 - 4294967296 =
  // -1294967296.
  EXPECT_LT(LevelMoneyCost(30000), 0);
}

TEST_F(EquipRulesTest, IsWearableDef) {
  EXPECT_EQ(IsWearableDef(nullptr), 0);
  EXPECT_EQ(IsWearableDef(g_bcVoDefMgr.GetDef(kSword)), 1);
  // The book is an equipment record like the sword, but its class 4 makes it unwearable. This
  // matches its silent refusal in CanUnitEquipItem.
  EXPECT_EQ(IsWearableDef(g_bcVoDefMgr.GetDef(kBook)), 0);
  EXPECT_EQ(IsWearableDef(g_bcVoDefMgr.GetDef(kHat)), 1);
  EXPECT_EQ(IsWearableDef(g_bcVoDefMgr.GetDef(kPlayer)), 0);
}

TEST_F(EquipRulesTest, AWornItemsFlagOfTheUnitOrItsCompanion) {
  BCVoUnit* companion = MakeUnit(kPlayer);
  m_unit->SetCompanion(companion);
  Wear(m_unit, 2, kSword);
  // Wearing something is not enough: the sword lacks the item flag, so the answer is 0 even with
  // the companion included.
  EXPECT_EQ(HasWornItemFlag(m_unit, 1), 0);
  Wear(companion, 6, kFlagged);
  EXPECT_EQ(HasWornItemFlag(m_unit, 0), 0);
  // 0x101 has low byte 1, so the companion's flagged item counts; 0x100 has low byte 0, so only
  // the unit's own items are looked at.
  EXPECT_EQ(HasWornItemFlag(m_unit, 0x101), 1);
  EXPECT_EQ(HasWornItemFlag(m_unit, 0x100), 0);  // only the low byte asks
  // With the flagged item on the unit itself, the answer is 1 without asking for the companion.
  Wear(m_unit, 6, kFlagged);
  EXPECT_EQ(HasWornItemFlag(m_unit, 0), 1);
  EXPECT_EQ(HasWornItemFlag(nullptr, 1), 0);
}
