// The event notices of the unit update: every line by code and edition,
// with a text list in which each text reads as its own id, and what goes
// with them (the level effect, the notice box, a creature's form, the
// companion's new definition).
#include "rules/event_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit_fixture.h"
#include "core/defs/def_files.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/sfx.h"
#include "rules/tables/unit_pd.h"
#include "support/object_def_writer.h"
#include "ui/menu.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/social/beginner_guild_panel.h"

namespace {

constexpr int kPlayerDef = 10000;
constexpr int kPetDef = 14100;  // a creature whose forms are 14100, 14101, 14102
constexpr int kPetFormB = 14101;
constexpr int kPetFormC = 14102;
constexpr int kSword = 47000;      // named "Sword<BR>of old"
constexpr int kDatedRing = 47001;  // category 3
constexpr int kTimedRing = 47002;  // category 4
constexpr int kKind32 = 47003;     // kind 32
constexpr int kPlainItem = 47004;
constexpr int kPeriodItem = 49626;

// An item definition that answers a category, as only a test's can.
class CategoryDef : public BCEquipmentDef {
 public:
  CategoryDef(int id, int category) : BCEquipmentDef(&g_bcVoDefMgr, id), m_iCategory(category) {}
  int GetTradeKind() override { return m_iCategory; }

 private:
  int m_iCategory;
};

void NoWidth(int, int, const char*, int* width, int* height) {
  *width = 0;
  *height = 12;
}

class EventNoticeTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    g_bZoneActive = 1;
    m_beginner.m_iOpened = -1;
    g_bcUI.SetPanel(BEGINNER_GUILD_PANEL_ID, &m_beginner);
    // Every text reads as its own id.
    static std::vector<std::string> s_texts;
    if (s_texts.empty())
      for (int id = 0; id < 2000; ++id) s_texts.push_back(std::to_string(id));
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id = 1; id < 2000; ++id) g_bcTextList.Insert(id, s_texts[size_t(id)].c_str());

    AddUnit(kPlayerDef, Named("Knight"));
    UnitRecordSpec pet = Named("Pet");
    pet.kind = UNIT_CLASS_SOHWANSU;
    pet.links3[0] = kPetDef;
    pet.links3[1] = kPetFormB;
    pet.links3[2] = kPetFormC;
    AddUnit(kPetDef, pet);
    UnitRecordSpec formB = pet;
    formB.names[0] = "PetB";
    AddUnit(kPetFormB, formB);
    AddItem(kSword, "Sword<BR>of old");
    AddItem(kDatedRing, "Ring");
    AddItem(kTimedRing, "Band");
    AddItem(kKind32, "Charm", 32);
    AddItem(kPlainItem, "Stone");
    AddItem(kPeriodItem, "Cloak");
    File(DEF_FILE_SFX).Add(EVENT_LEVEL_EFFECT_DEF, SfxRecordBytes(SfxRecordSpec{}));
    File(DEF_FILE_SFX).Add(EVENT_SPECIAL_EFFECT_DEF, SfxRecordBytes(SfxRecordSpec{}));
    ASSERT_EQ(OpenDefs(), 1);
    for (auto [id, category] : {std::pair{kDatedRing, 3}, std::pair{kTimedRing, 4}}) {
      auto* def = new CategoryDef(id, category);
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    }

    m_pPlayer = MakeUnit(kPlayerDef, 10.0f, 20.0f);
    std::strcpy(m_pPlayer->m_szNickName, "Me");
    g_bcMyUnit.Set(m_pPlayer);
  }
  void TearDown() override {
    g_bcUI.SetPanel(BEGINNER_GUILD_PANEL_ID, nullptr);
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_iNationCode = m_savedNation;
    g_bZoneActive = 0;
    UnitWorldTest::TearDown();
  }
  static UnitRecordSpec Named(const char* name) {
    UnitRecordSpec spec;
    for (auto& n : spec.names) n = name;
    return spec;
  }
  void AddItem(int id, const char* name, int itemClass = 0) {
    EquipmentRecordSpec spec;
    for (auto& n : spec.names) n = name;
    spec.itemClass = itemClass;
    AddEquipment(id, spec);
  }
  static std::vector<uint8_t> Notice(int code, int32_t v1, int32_t v2 = 0) {
    std::vector<uint8_t> n(EVENT_NOTICE_SIZE);
    n[0] = uint8_t(code);
    for (int i = 0; i < 4; ++i) {
      n[size_t(1 + i)] = uint8_t(uint32_t(v1) >> (8 * i));
      n[size_t(5 + i)] = uint8_t(uint32_t(v2) >> (8 * i));
    }
    return n;
  }
  // The system lines a call added, oldest first, with their colours.
  struct Shown {
    std::vector<std::string> lines;
    std::vector<uint32_t> colours;
  };
  template <typename Fn>
  static Shown LinesOf(Fn&& fn) {
    const int before = g_bcSystemChatQueue.GetCount();
    fn();
    const int added = g_bcSystemChatQueue.GetCount() - before;
    Shown shown;
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    for (int i = 0; i < added && line; ++i, line = line->pNext) {
      shown.lines.insert(shown.lines.begin(), line->szText);
      shown.colours.insert(shown.colours.begin(), line->dwColour);
    }
    return shown;
  }
  Shown Unit(int code, int32_t v1, int32_t v2 = 0) {
    const std::vector<uint8_t> n = Notice(code, v1, v2);
    return LinesOf([&] { ComposeUnitNotice(n.data(), m_pPlayer); });
  }
  // The effects of a definition standing in the world, by position.
  static std::vector<Vec3> EffectsOf(int defId) {
    std::vector<Vec3> out;
    for (int i = INST_OBJECT_INDEX_BASE + 1; i <= INST_LAST_INDEX; ++i)
      if (BCVoObject* o = g_bcInstMgr.Get(i))
        if (o->AsSfx() && o->m_iDefId == defId && o->m_byState) out.push_back(o->m_vPos);
    return out;
  }

  // The beginner help window's place: records the topic it is opened on.
  class OpenedWindow : public BCPanel {
   public:
    OpenedWindow() : BCPanel(BEGINNER_GUILD_PANEL_ID) {}
    void OpenWith(int topic) override { m_iOpened = topic; }
    int m_iOpened = -1;
  };

  int m_savedNation = 0;
  BCVoUnit* m_pPlayer = nullptr;
  OpenedWindow m_beginner;
};

using Lines = std::vector<std::string>;

TEST_F(EventNoticeTest, LinesByCodeAndEdition) {
  struct Case {
    int nation, code;
    int32_t v1, v2;
    Lines lines;
  } cases[] = {
      // An item gained by the stack: the count before the name in Quarv and Kel.
      {0, 21, kSword, 1, {"1496Sword1493 415"}},
      {0, 21, kSword, 5, {"1496Sword1493 -- 5263 415"}},
      {3, 21, kSword, 1, {"1496Sword1493 415"}},
      {3, 21, kSword, 5, {"14965263-Sword1493 415"}},
      {4, 21, kSword, 5, {"1496Sword1493 -- 5263 415"}},
      // Time left: whole days of a dated item, hours of a timed one.
      {0, 23, kDatedRing, 200000, {"1496Ring-24191493426"}},
      {0, 23, kDatedRing, 86399, {"1496Ring-04191493426"}},
      {0, 23, kTimedRing, 7300, {"1496Band-24201493426"}},
      {0, 23, kPlainItem, 77, {"1496Stone-772631493426"}},
      {3, 23, kPlainItem, 77, {"149677263-Stone1493426"}},
      // The level reached.
      {0, 5, 11, 0, {"11130"}},
      {4, 5, 11, 0, {"130 11."}},
      {1, 5, 7, 0, {"7130"}},
      // Item ends: the period texts for the listed ids and kind 32.
      {0, 22, kPeriodItem, 0, {"1496Cloak1493 443"}},
      {0, 22, kKind32, 0, {"1496Charm1493 443"}},
      {0, 22, kPlainItem, 0, {"1496Stone1493 423"}},
      {0, 8, kPlainItem, 0, {"138 1494Stone1495140"}},
      {0, 9, kPlainItem, 0, {"138 1494Stone1495139"}},
      {0, 26, kPlainItem, 0, {"1496Stone1493443"}},
      {0, 28, kPlainItem, 0, {"1496Stone1493748"}},
      // Fixed texts.
      {0, 11, 0, 0, {"167"}},
      {0, 13, 0, 0, {"261"}},
      {0, 14, 0, 0, {"66"}},
      {0, 15, 0, 0, {"367"}},
      {0, 24, 0, 0, {"247"}},
      {0, 25, 0, 0, {"428"}},
      {0, 30, 48365, 0, {"1586"}},
      {0, 30, 49999, 0, {"1309"}},
      {0, 30, 48364, 0, {}},
      // An item id without a definition, and the codes without a line.
      {0, 21, 47999, 5, {}},
      {0, 8, 47999, 0, {}},
      {0, 7, 0, 0, {}},
      {0, 29, 0, 0, {}},
      {0, 2, 0, 0, {}},
      {0, 31, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "nation " << c.nation << " code " << c.code << " " << c.v1 << "/" << c.v2);
    g_iNationCode = c.nation;
    EXPECT_EQ(Unit(c.code, c.v1, c.v2).lines, c.lines);
  }
}

TEST_F(EventNoticeTest, MoneyAndExperienceLinesInTheirColours) {
  // 5,000,000,000: the second value carries the high word.
  const int64_t amount = 5000000000LL;
  const int32_t low = int32_t(uint32_t(amount & 0xFFFFFFFF));
  const int32_t high = int32_t(amount >> 32);
  struct Case {
    int nation;
    std::string line;
  } money[] = {{0, "34 5000000000128"}, {1, "12834 50000000001348"}, {3, "34 5000000000128"}, {4, "128 34 5000000000"}};
  for (const Case& c : money) {
    g_iNationCode = c.nation;
    Shown shown = Unit(6, low, high);
    EXPECT_EQ(shown.lines, Lines{c.line}) << c.nation;
    EXPECT_EQ(shown.colours, std::vector<uint32_t>{EVENT_COLOUR_GREEN});
  }
  static const char* kSplit = "Got <BR> points";
  g_bcTextList.Release();
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  g_bcTextList.Insert(129, kSplit);
  g_bcTextList.Insert(1348, "!");
  Case points[] = {{0, "40Got <BR> points"}, {1, "Got 40 points!"}, {4, "Got 40 points"}};
  for (const Case& c : points) {
    g_iNationCode = c.nation;
    Shown shown = Unit(4, 40);
    EXPECT_EQ(shown.lines, Lines{c.line}) << c.nation;
    EXPECT_EQ(shown.colours, std::vector<uint32_t>{EVENT_COLOUR_GREY});
  }
}

TEST_F(EventNoticeTest, TheLevelNoticeOpensTheBeginnersGuildOnlyInTheGlobalEdition) {
  g_iNationCode = 0;
  Unit(5, 11);
  EXPECT_EQ(m_beginner.m_iOpened, -1);
  std::vector<Vec3> effects = EffectsOf(EVENT_LEVEL_EFFECT_DEF);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(effects[0].x, 10.0f);
  EXPECT_FLOAT_EQ(effects[0].z, 20.0f);

  g_iNationCode = 4;
  Unit(5, 10);
  EXPECT_EQ(m_beginner.m_iOpened, -1);
  Unit(5, 11);
  EXPECT_EQ(m_beginner.m_iOpened, 1);
  EXPECT_EQ(EffectsOf(EVENT_LEVEL_EFFECT_DEF).size(), 3u);
}

TEST_F(EventNoticeTest, AUnitOutOfViewStillGetsTheEffectAtThePlayer) {
  BCVoUnit* other = MakeUnit(kPlayerDef, 300.0f, 400.0f);
  std::strcpy(other->m_szNickName, "Friend");
  other->m_iServerId = 4242;
  // Something that is no unit under the server id counts as not in view.
  BCVoObject* item = new BCVoObject;
  ASSERT_NE(g_bcInstMgr.AddWithServerId(item, 4343), 0);

  struct Case {
    int nation, code;
    int32_t serverId;
    Lines lines;
    size_t effects;  // at the player, plus one at the other unit when found
  } cases[] = {
      {0, 19, 999, {"412"}, 1},
      {0, 20, 999, {"413"}, 1},
      {0, 19, 4343, {"412"}, 1},
      {0, 20, 4343, {"413"}, 1},
      {0, 19, 4242, {"1494Friend1495410"}, 2},
      {4, 19, 4242, {"410 1494Friend1495."}, 2},
      {3, 20, 4242, {"1494Friend1495411"}, 2},
  };
  size_t total = 0, others = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.serverId);
    g_iNationCode = c.nation;
    EXPECT_EQ(Unit(c.code, c.serverId).lines, c.lines);
    total += c.effects;
    others += c.effects - 1;
    std::vector<Vec3> effects = EffectsOf(EVENT_LEVEL_EFFECT_DEF);
    ASSERT_EQ(effects.size(), total);
    int atPlayer = 0, atOther = 0;
    for (const Vec3& at : effects) {
      atPlayer += at.x == 10.0f && at.z == 20.0f;
      atOther += at.x == 300.0f && at.z == 400.0f;
    }
    EXPECT_EQ(size_t(atOther), others);
    EXPECT_EQ(size_t(atPlayer), total - others);
  }
}

TEST_F(EventNoticeTest, TheStackNoticeAlsoOpensMessageBoxZero) {
  MessageMenuHooks saved = g_messageMenuHooks;
  g_messageMenuHooks.pfnMeasureText = NoWidth;
  BCMessageMenu box;
  g_bcUI.m_pMsgMenu[0] = &box;
  Unit(21, kSword, 5);
  EXPECT_EQ(box.m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(box.m_iType, MESSAGE_TYPE_OK);
  EXPECT_STREQ(box.m_aszLines[0], "1496Sword1493 -- 5263 415");
  g_bcUI.m_pMsgMenu[0] = nullptr;
  g_messageMenuHooks = saved;
}

TEST_F(EventNoticeTest, TheCompanionChangesOnlyToAUnitDefinition) {
  // A player kind has its persistent data from its definition.
  ASSERT_NE(m_pPlayer->m_unitPD, nullptr);
  BCVoUnit* companion = MakeUnit(kPetDef);
  m_pPlayer->m_unitPD->m_hCompanion.Set(companion);
  struct Case {
    int32_t value;
    int defAfter;
  } cases[] = {
      {kSword, kPetDef},   // an item id
      {49999, kPetDef},    // nothing of that id
      {0, kPetDef},        // none
      {kPetDef, kPetDef},  // the same
      {kPetFormB, kPetFormB},
  };
  size_t effects = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(Unit(27, c.value).lines.empty());
    EXPECT_EQ(companion->m_iDefId, c.defAfter);
    ASSERT_NE(companion->GetUnitDef(), nullptr);
    EXPECT_EQ(companion->GetUnitDef()->m_iDefId, c.defAfter);
    // The level effect every time, drawn without its default flags.
    std::vector<Vec3> at = EffectsOf(EVENT_LEVEL_EFFECT_DEF);
    EXPECT_EQ(at.size(), ++effects);
  }
  for (int i = INST_OBJECT_INDEX_BASE + 1; i <= INST_LAST_INDEX; ++i) {
    BCVoObject* o = g_bcInstMgr.Get(i);
    BCSfx* sfx = o ? o->AsSfx() : nullptr;
    if (sfx) {
      EXPECT_EQ(sfx->m_bPlainDraw, 0);
    }
  }
}

TEST_F(EventNoticeTest, TheSpecialResultAndTheItemGain) {
  EXPECT_TRUE(Unit(12, 0).lines.empty());
  EXPECT_EQ(EffectsOf(EVENT_SPECIAL_EFFECT_DEF).size(), 1u);
  EXPECT_TRUE(EffectsOf(EVENT_LEVEL_EFFECT_DEF).empty());
  // The item gain is the bag's notice: one line naming the item.
  const Shown gain = Unit(3, kSword, 2);
  ASSERT_EQ(gain.lines.size(), 1u);
  EXPECT_NE(gain.lines[0].find("Sword"), std::string::npos) << gain.lines[0];
}

TEST_F(EventNoticeTest, CreatureNotices) {
  BCVoUnit* pet = MakeUnit(kPetDef);
  auto Creature = [&](int code, int32_t v) {
    const std::vector<uint8_t> n = Notice(code, v);
    return LinesOf([&] { ComposeCreatureNotice(n.data(), pet, pet); });
  };
  struct Case {
    int nation, code;
    int32_t v;
    std::string line;
    uint32_t colour;
  } cases[] = {
      {0, 5, 10, "Pet, 10130", SYSTEM_CHAT_COLOUR},       {4, 5, 10, "Pet, 130 10.", SYSTEM_CHAT_COLOUR},
      {0, 6, 900, "Pet, 34 900128", EVENT_COLOUR_GREEN},  {1, 6, 900, "Pet, 12834 9001348", EVENT_COLOUR_GREEN},
      {4, 6, 900, "Pet, 128 34 900", EVENT_COLOUR_GREEN}, {0, 4, 12, "Pet, 12129", EVENT_COLOUR_YELLOW},
      {4, 4, 12, "12912", EVENT_COLOUR_YELLOW},  // no prefix
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nation << " " << c.code);
    g_iNationCode = c.nation;
    Shown shown = Creature(c.code, c.v);
    EXPECT_EQ(shown.lines, Lines{c.line});
    EXPECT_EQ(shown.colours, std::vector<uint32_t>{c.colour});
  }
  // Level 10's form is the creature's own: nothing changes. Level 30 takes
  // the second form.
  EXPECT_EQ(pet->m_iDefId, kPetDef);
  g_iNationCode = 0;
  Creature(5, 30);
  EXPECT_EQ(pet->m_iDefId, kPetFormB);
  // A creature keeps no bag of its own: its item gain shows nothing.
  EXPECT_EQ(Creature(3, kSword).lines, Lines{});
  EXPECT_EQ(Creature(7, 1).lines, Lines{});
}

}  // namespace
