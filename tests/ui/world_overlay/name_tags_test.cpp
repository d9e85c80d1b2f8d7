// The name tags on the recording device: which units get a tag, what the
// tag holds (lines, colours, boxes, marks) by zone and mode, the related
// units and the status-box list, the balloon's expiry, item labels, the
// bounded tables, and the marked-name set.
#include "ui/world_overlay/name_tags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/cache/tex_cache.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "engine/text/ui_fonts.h"
#include "objects/control_unit_sel.h"
#include "objects/icon_def_mgr.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/input/scan_codes.h"
#include "rules/pk_war_state.h"
#include "support/def_writer.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/res_writer.h"
#include "support/sdl_event_push.h"
#include "support/temp_dir.h"
#include "support/ui_font_set.h"
#include "ui/name_tag_pictures.h"
#include "ui/world_overlay/marked_name_set.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "uimgr/ui.h"

namespace {

// The registry hands out its frame lists read-only. The cast lets a test write the collector's
// input by hand, into the registry's own storage, so whatever is put there stays until it is
// cleared.
BCInstFrameLists& Lists() { return const_cast<BCInstFrameLists&>(g_bcInstMgr.GetFrameLists()); }

// The collector reads its input from globals, so the fixture builds that state anew for each test
// and takes it down again. Any global it does not reset in TearDown has to be put back by the test
// that changes it.
class NameTagTest : public TempDirTest {
 protected:
  // The steps depend on each other. The recording api factory must be set before
  // GfxCreateDirect3D, so that the device made is the recording one, and the registry must be
  // initialised before the first Character call, which adds a unit to it.
  void SetUp() override {
    TempDirTest::SetUp();
    // SDL's dummy video driver opens no real window, so the tests also run on a machine without a
    // display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    ASSERT_TRUE(m_fonts.Create());
    InstallObjHandleHooks();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Zone 4 is the plain case: the tests set zones 26, 28, 30, 35, 37, 38 and 42 when they want
    // special rules.
    g_iCurrentZone = 4;
    g_iClientTick = 1000;
    // The player stands at the origin, so another unit's x or z in a test is also its distance
    // from the player.
    m_me = Character("Me");
    m_me->m_iServerId = 1;
    g_bcMyUnit.Set(m_me);
    g_bcControlUnitSel.Select(m_me);
    Lists().Clear();
    for (BCImage*& p : g_pRankBadges) p = nullptr;
    for (int i = 0; i < RANK_BADGE_COUNT; ++i) {
      m_badges[i].m_iWidth = 16;
      m_badges[i].m_iHeight = 16;
      g_pRankBadges[i] = &m_badges[i];
    }
    // Only guild ranks 1 and 3 get a mark picture. OutOfTableBytesDrawNothingExtra relies on rank
    // 2 having none.
    m_marks[1].m_iWidth = m_marks[3].m_iWidth = 12;
    g_pGuildPositionMarks[1] = &m_marks[1];
    g_pGuildPositionMarks[3] = &m_marks[3];
    g_pLunaMark = &m_luna;
    g_pLandMark = &m_land;
  }
  // Pointers go before the things they point to. The global picture pointers refer to fixture
  // members, and the frame lists, the player holder and the control selection refer to units that
  // ClearAll frees.
  void TearDown() override {
    for (BCImage*& p : g_pRankBadges) p = nullptr;
    for (BCImage*& p : g_pGuildPositionMarks) p = nullptr;
    g_pLunaMark = g_pLandMark = nullptr;
    g_zone30ItemIcons.clear();
    Lists().Clear();
    ClearMarkedNames();
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    g_bcTextList.Release();
    g_clientOptions.SetDefaults();
    g_bBalloonMode = 0;
    g_bShowCharTags = 1;
    g_bShowOwnBars = 0;
    g_iCurrentZone = 0;
    m_fonts.Release();
    // A Direct3D device keeps a reference to the vertex buffer bound to a stream, so stream 0 is
    // unbound before the shared buffers are released. The device then goes before the Direct3D
    // object that made it.
    if (g_pD3DDevice) g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    TempDirTest::TearDown();
  }

  // A registered character (a player) at (x, 0, z); the registry frees it.
  BCVoUnit* Character(const char* name, float x = 0, float z = 0) {
    BCVoUnit* u = new BCVoUnit;
    u->m_iDefId = 10000;
    u->m_vPos = Vec3{x, 0, z};
    u->SetNickName(name);
    // This is EXPECT and not ASSERT because the ASSERT macros return without a value and cannot be
    // used in a function that returns a pointer.
    EXPECT_NE(g_bcInstMgr.Add(u), 0);
    u->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    return u;
  }
  // A registered monster of a definition of kind 6 at level 10.
  BCVoUnit* Monster(int defId, float x = 0, float z = 0) {
    // The nickname stays empty, so the name in a monster's tag comes from its definition. The unit
    // is registered with definition id 10000 first, and its real id and category are written over
    // the character's afterwards.
    BCVoUnit* u = Character("", x, z);
    // The unit keeps only a raw pointer to the definition. The vector holds unique_ptrs, so
    // definitions stay at their address when it grows, and they outlive TearDown, where the units
    // are freed.
    m_defs.emplace_back(new BCVoUnitDef(nullptr, defId));
    BCVoUnitDef* def = m_defs.back().get();
    def->m_byKind = 6;
    def->m_iLevel1 = 10;
    std::snprintf(def->m_szName, sizeof def->m_szName, "Wolf");
    u->m_pUnitDef = def;
    u->m_iDefId = defId;
    u->m_byUnitCategory = 1;
    return u;
  }
  // Replaces the whole list, so a second call drops the units of the first. The tests expect the
  // tags in the order given here.
  void Tagged(std::initializer_list<BCVoUnit*> units) { Lists().m_nameTagUnits.assign(units.begin(), units.end()); }
  // Each call starts with an empty list and reads the globals as they stand, so a test can change
  // one global and collect again to see its effect. The call also updates the related units and
  // the status-box list, which some tests check while dropping the returned list.
  NameTagDrawList Collect() {
    NameTagDrawList list;
    CollectNameTags(&list);
    return list;
  }
  // Keeps the texts in draw order, which is not the order from top to bottom: a full tag draws its
  // guild line first and its name last.
  static std::vector<std::string> Texts(const NameTagDrawList& list) {
    std::vector<std::string> out;
    for (const NameTagDraw& d : list)
      if (d.kind == NameTagDrawKind::kText) out.push_back(d.text);
    return out;
  }
  // Returns the first match, or null. The pointer leads into the given list, so with a temporary,
  // as in Find(Collect(), "Guild")->color, it is valid only until the end of that expression.
  static const NameTagDraw* Find(const NameTagDrawList& list, const std::string& text) {
    for (const NameTagDraw& d : list)
      if (d.kind == NameTagDrawKind::kText && d.text == text) return &d;
    return nullptr;
  }
  // The box drawn just before the text.
  static const NameTagDraw* BoxOf(const NameTagDrawList& list, const std::string& text) {
    // Starts at 1 because entry 0 has nothing before it. The entry before the text is returned
    // whatever its kind, so callers check the kind themselves when it matters.
    for (size_t i = 1; i < list.size(); ++i)
      if (list[i].kind == NameTagDrawKind::kText && list[i].text == text) return &list[i - 1];
    return nullptr;
  }
  static int Pictures(const NameTagDrawList& list, const BCImage* picture) {
    int n = 0;
    for (const NameTagDraw& d : list) n += d.kind == NameTagDrawKind::kPicture && d.picture == picture;
    return n;
  }
  // Gives the attacker a command and a target, which together make the target a related unit. The
  // default code 9002 counts as an attack, while 3006 in the first test does not.
  void Attack(BCVoUnit* attacker, BCVoUnit* target, uint32_t code = 9002) {
    attacker->m_cmd.m_iCmdCode = code;
    attacker->m_hTarget.Set(target);
  }

  UiFontSet m_fonts;
  // The registry owns this unit, and ClearAll in TearDown frees it.
  BCVoUnit* m_me = nullptr;
  std::vector<std::unique_ptr<BCVoUnitDef>> m_defs;
  // The pictures are plain members that the global tables point to. Tests tell them apart by
  // address, as in Pictures(list, &m_badges[7]).
  BCImage m_badges[RANK_BADGE_COUNT];
  BCImage m_marks[GUILD_POSITION_MARK_COUNT];
  BCImage m_luna, m_land;
};

// The limit is inclusive: 800 units away still has a tag and 801 has none. Far and Target are
// equally distant, so only the attack can explain why Target appears.
TEST_F(NameTagTest, DistantUnitsHaveNoTagUnlessRelated) {
  BCVoUnit* near = Character("Near", 800, 0);
  BCVoUnit* far = Character("Far", 801, 0);
  BCVoUnit* farTarget = Character("Target", 0, 801);
  Tagged({near, far, farTarget});
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Near"}));
  Attack(m_me, farTarget);
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Near", "Target"}));
  // An action that is no attack relates nothing.
  Attack(m_me, farTarget, 3006);
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Near"}));
}

TEST_F(NameTagTest, TwoCreaturesOnOneTargetRelateItOnceAndQueueOneStatusBox) {
  BCVoUnit* a = Character("CreatureA");
  BCVoUnit* b = Character("CreatureB");
  ASSERT_EQ(m_me->AddSohwansuSlave(a), 1);
  ASSERT_EQ(m_me->AddSohwansuSlave(b), 1);
  BCVoUnit* wolf = Monster(20001, 100, 0);
  wolf->m_i64HP = 50;
  wolf->m_i64MaxHP = 100;
  Attack(a, wolf);
  Attack(b, wolf);
  Tagged({wolf});
  // Emptied by hand before each Collect, so that the counts below come from that one call.
  ClearStatusBoxList();
  Collect();
  EXPECT_EQ(GetRelatedUnitCount(), 1);
  EXPECT_EQ(IsRelatedUnit(wolf), 1);
  EXPECT_EQ(g_iStatusBoxCount, 1);
  EXPECT_EQ(g_apStatusBoxUnits[0], wolf);
  EXPECT_EQ(g_bTargetBoxQueued, 1);
  // A target that is no longer active relates nothing.
  wolf->m_byState = VO_STATE_DEAD;
  ClearStatusBoxList();
  Collect();
  EXPECT_EQ(GetRelatedUnitCount(), 0);
  EXPECT_EQ(g_bTargetBoxQueued, 0);
}

TEST_F(NameTagTest, MarkedNamesAreCaseSensitive) {
  EXPECT_EQ(AddMarkedName("Marky"), 1);
  EXPECT_EQ(IsMarkedName("Marky"), 1);
  EXPECT_EQ(IsMarkedName("marky"), 0);
  EXPECT_EQ(IsMarkedName(nullptr), 0);
  // The result is 1 although no entry has this spelling and "Marky" stays in the set, so the
  // return value does not tell whether a name was removed.
  EXPECT_EQ(RemoveMarkedName("MARKY"), 1);
  EXPECT_EQ(IsMarkedName("Marky"), 1) << "a name differing in case is another name";
  EXPECT_EQ(RemoveMarkedName("Marky"), 1);
  EXPECT_EQ(IsMarkedName("Marky"), 0);
  AddMarkedName("A");
  EXPECT_EQ(ClearMarkedNames(), 1);
  EXPECT_TRUE(g_markedNameSet.empty());
}

// The values sit on both sides of three borders: -5 and -4, 0 and 1, 20 and 21. The colour also
// changes somewhere between 1 and 20, but no row fixes where. At 21 the scheme turns round, with
// black text on a light box.
TEST_F(NameTagTest, KarmaGradesGiveTheNameAndBoxColours) {
  struct Case {
    int16_t karma;
    uint32_t name, box;
  } cases[] = {
      {-5, 0xFF6A88FAu, 0xFF000000u}, {-4, 0xFFFFFFFFu, 0xFF000000u}, {0, 0xFFFFFFFFu, 0xFF000000u},
      {1, 0xFFFAB16Au, 0xFF000000u},  {20, 0xFFFA6A6Au, 0xFF000000u}, {21, 0xFF000000u, 0xFFC4C4C4u},
  };
  BCVoUnit* other = Character("Karma", 10, 0);
  Tagged({other});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.karma);
    other->m_sPkProtectCount = c.karma;
    const NameTagDrawList list = Collect();
    const NameTagDraw* name = Find(list, "Karma");
    const NameTagDraw* box = BoxOf(list, "Karma");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->color, c.name);
    EXPECT_EQ(box->kind, NameTagDrawKind::kSolidBox);
    EXPECT_EQ(box->color, c.box);
    EXPECT_FLOAT_EQ(box->alpha, 0.35f);
    // The box sits one pixel under the text's top, two pixels shorter.
    EXPECT_EQ(box->y, name->y + 1);
    EXPECT_EQ(box->h, name->h - 2);
    EXPECT_EQ(box->x, name->x);
  }
}

TEST_F(NameTagTest, FullTagStacksGuildAllianceAndTitleAboveTheName) {
  // The text id of a title is 1333 plus its kind, here 1338 for kind 5. Kinds from 15 on follow
  // another rule, which LevelColoursAndTitles covers.
  g_bcTextList.Insert(1333 + 5, "Knight");
  BCVoUnit* u = Character("Hero", 10, 0);
  u->SetGuildName("Guild");
  u->SetGuildYonhabName("Ally");
  u->m_byGuildRank = 1;
  u->m_bHasTitle = 1;
  u->m_byTitleKind = 5;
  u->m_byRankBadge = 7;
  Tagged({u});
  int sx = 0, sy = 0;
  // Expected positions are measured from the unit's own screen anchor, so the test needs no fixed
  // camera. The name's top is at the anchor, and each line above it is 15 pixels higher: guild
  // -15, alliance -30, title -45.
  u->GetScreenAnchor(&sx, &sy);
  const NameTagDrawList list = Collect();
  ASSERT_EQ(Texts(list), (std::vector<std::string>{"Guild", "Ally", "Knight", "Hero"}));
  EXPECT_EQ(Find(list, "Guild")->y, sy - 15);
  EXPECT_EQ(Find(list, "Guild")->color, NAME_TAG_GUILD_COLOR);
  EXPECT_EQ(Find(list, "Ally")->y, sy - 30);
  EXPECT_EQ(Find(list, "Ally")->color, NAME_TAG_ALLIANCE_COLOR);
  EXPECT_EQ(Find(list, "Knight")->y, sy - 45);
  EXPECT_EQ(Find(list, "Knight")->color, 0xFF8FF6FFu);
  EXPECT_EQ(Find(list, "Hero")->y, sy);
  EXPECT_EQ(Pictures(list, &m_marks[1]), 1);
  EXPECT_EQ(Pictures(list, &m_badges[7]), 1);
  // A guild war against that guild turns the guild line red.
  g_bGuildWarActive = 1;
  std::snprintf(g_szWarEnemyGuild, sizeof g_szWarEnemyGuild, "Guild");
  EXPECT_EQ(Find(Collect(), "Guild")->color, NAME_TAG_ENEMY_GUILD_COLOR);
  // TearDown does not reset the two war globals. If they stayed set, later tests that use the
  // guild name "Guild" would get the enemy colour.
  g_bGuildWarActive = 0;
  g_szWarEnemyGuild[0] = 0;
}

// Bytes from the server index tables only inside them.
TEST_F(NameTagTest, OutOfTableBytesDrawNothingExtra) {
  BCVoUnit* u = Character("Hero", 10, 0);
  u->SetGuildName("Guild");
  Tagged({u});
  // Each row counts badge and guild mark together. Badge 23 with mark 3 gives two pictures, and
  // badges 24 and 255 leave only the mark. With badge 0, which is a valid one, guild ranks 2, 7
  // and 200 leave only the badge.
  struct Case {
    int rank, guildRank, pictures;
  } cases[] = {{23, 3, 2}, {24, 3, 1}, {255, 3, 1}, {0, 2, 1}, {0, 7, 1}, {0, 200, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rank << "/" << c.guildRank);
    u->m_byRankBadge = uint8_t(c.rank);
    u->m_byGuildRank = uint8_t(c.guildRank);
    int pictures = 0;
    for (const NameTagDraw& d : Collect()) pictures += d.kind == NameTagDrawKind::kPicture;
    EXPECT_EQ(pictures, c.pictures);
  }
  // Zone 30: the icons the UI holds, not the count the server sent.
  g_iCurrentZone = 30;
  BCImage icons[2];
  g_zone30ItemIcons = {&icons[0], &icons[1]};
  // Badge 255 draws nothing, and guild rank 200 is left over from the last row, so neither adds a
  // picture. The counts below are therefore icons alone: two for a sent count of 9, none for -3.
  u->m_byRankBadge = 255;
  u->m_iZone30ItemCount = 9;
  const NameTagDrawList list = Collect();
  EXPECT_EQ(Pictures(list, &icons[0]) + Pictures(list, &icons[1]), 2);
  u->m_iZone30ItemCount = -3;
  int pictures = 0;
  for (const NameTagDraw& d : Collect()) pictures += d.kind == NameTagDrawKind::kPicture;
  EXPECT_EQ(pictures, 0);
}

TEST_F(NameTagTest, Zone28OtherSideShowsOnlyTheNameAndSideMark) {
  g_iCurrentZone = 28;
  m_me->m_iSide = 2;
  BCVoUnit* u = Character("Rival", 10, 0);
  u->SetGuildName("Guild");
  u->m_bHasTitle = 1;
  // The unit's title kind is left at its default, so the title is text 1333 itself. The guild and
  // title are set up to show that they are held back from the other side, not merely absent.
  g_bcTextList.Insert(1333, "Title");
  u->m_iSide = 1;
  u->m_byRankBadge = 3;
  Tagged({u});
  NameTagDrawList list = Collect();
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Rival"}));
  EXPECT_EQ(Pictures(list, &m_luna), 1);
  EXPECT_EQ(Pictures(list, &m_badges[3]), 0) << "no rank badge for others in zone 28";
  int sx = 0, sy = 0;
  u->GetScreenAnchor(&sx, &sy);
  for (const NameTagDraw& d : list) {
    if (d.picture == &m_luna) {
      EXPECT_EQ(d.y, sy - 38);
    }
  }
  // The same side shows the whole tag with the other mark for side 2.
  u->m_iSide = 2;
  list = Collect();
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Guild", "Title", "Rival"}));
  // The mark follows the unit's side and not its relation to the player: side 1 carries m_luna and
  // side 2 m_land.
  EXPECT_EQ(Pictures(list, &m_land), 1);
}

TEST_F(NameTagTest, BalloonModeShowsTheNameAndFallsBackAfter300Ticks) {
  g_bBalloonMode = 1;
  BCVoUnit* idle = Character("Idle", 10, 0);
  Tagged({idle});
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Idle"}));

  // The tick is set before the text because a balloon's age counts from the moment it was set. Set
  // at 5000, it still shows at 5299, age 299, and is gone at 5300, age 300.
  g_iClientTick = 5000;
  idle->SetBalloonText("hello");
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Idle: hello"}));
  // Collecting has a side effect on the unit: it takes in the new balloon text and clears the
  // changed flag.
  EXPECT_EQ(idle->m_bBalloonChanged, 0);
  g_iClientTick = 5299;
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Idle: hello"}));
  g_iClientTick = 5300;
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Idle"}));

  // A private shop's sign never expires, and shows in balloon form outside
  // balloon mode too, in the shop colour.
  g_bBalloonMode = 0;
  g_iClientTick = 6000;
  idle->SetBalloonText("shop");
  // Command code 1015 is what makes this unit a private shop. The text is 54000 ticks old when
  // collected, far past the 300 at which an ordinary balloon ends.
  idle->m_cmd.m_iCmdCode = 1015;
  g_iClientTick = 60000;
  const NameTagDrawList list = Collect();
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Idle: shop"}));
  EXPECT_EQ(Find(list, "Idle: shop")->color, NAME_TAG_SHOP_COLOR);
}

TEST_F(NameTagTest, BalloonLinesShareOneBoxAndStepByTheFirstLine) {
  g_bBalloonMode = 1;
  BCVoUnit* u = Character("Talker", 10, 0);
  Tagged({u});
  // 150 wide letters do not fit on one balloon line, so the text is broken into at least two.
  u->SetBalloonText(std::string(150, 'w').c_str());
  const NameTagDrawList list = Collect();
  const std::vector<std::string> texts = Texts(list);
  ASSERT_GE(texts.size(), 2u);
  int sx = 0, sy = 0;
  u->GetScreenAnchor(&sx, &sy);
  int boxes = 0, widest = 0, total = 0, first = -1;
  for (const NameTagDraw& d : list) {
    if (d.kind == NameTagDrawKind::kSolidBox) ++boxes;
    if (d.kind != NameTagDrawKind::kText) continue;
    if (first < 0) first = d.h;
    // The list is contiguous, so the address difference is the entry's index. Entry 0 is the box
    // and the texts start at index 1: the second line, index 2, lies one first-line height below
    // the anchor. On the first line total is still 0, which gives the anchor itself.
    EXPECT_EQ(d.y, sy + (total ? first * (int(&d - &list[0]) - 1) : 0));
    widest = std::max(widest, d.w);
    total += d.h;
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(list[0].kind, NameTagDrawKind::kSolidBox);
  EXPECT_EQ(list[0].w, widest);
  // The shared box follows the single-line rule, two pixels shorter than its text, but with the
  // height of all lines added up. Its width is that of the widest line, centred on the anchor with
  // integer halving.
  EXPECT_EQ(list[0].h, total - 2);
  EXPECT_EQ(list[0].x, sx - widest / 2);
}

TEST_F(NameTagTest, MonsterTagsByZoneAndOption) {
  BCVoUnit* wolf = Monster(20001, 10, 0);
  m_me->m_wLevel = 10;
  Tagged({wolf});
  NameTagDrawList list = Collect();
  ASSERT_EQ(Texts(list), (std::vector<std::string>{"Lv 10 Wolf"}));
  EXPECT_EQ(Find(list, "Lv 10 Wolf")->color, 0xFFC3BAADu);
  EXPECT_EQ(BoxOf(list, "Lv 10 Wolf")->kind, NameTagDrawKind::kBlackBox);
  // The player and the wolf are both level 10, which gives the neutral colour above. With this
  // option the tag turns red although the levels are equal.
  g_clientOptions.m_iRedLevelTags = 1;
  EXPECT_EQ(Find(Collect(), "Lv 10 Wolf")->color, 0xFFCD3434u);
  g_iCurrentZone = 26;
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Wolf"}));
  // Without character tags no monster name either.
  g_bShowCharTags = 0;
  EXPECT_TRUE(Texts(Collect()).empty());
}

// The colour depends on the definition's level minus the player's. Against a player of 11 the rows
// give -10 blue, -9 green, -3 and +3 neutral, +4 orange and +10 red. The borders between -9 and -3
// and between +4 and +10 are not fixed by a row.
TEST_F(NameTagTest, LevelColoursAndTitles) {
  struct Case {
    int def, player;
    uint32_t color;
  } cases[] = {{1, 11, 0xFF5E7CC9u},  {2, 11, 0xFF68C95Eu},  {8, 11, 0xFFC3BAADu},
               {14, 11, 0xFFC3BAADu}, {15, 11, 0xFFC9815Eu}, {21, 11, 0xFFCD3434u}};
  for (const Case& c : cases) EXPECT_EQ(GetLevelColor(c.def, c.player), c.color) << c.def;
  // Title 14 is text 1333 + 14 = 1347, but title 15 jumps to 1816. Kinds outside the table, here
  // 99 and -1, fall back to title 0 with both its text and its colour.
  g_bcTextList.Insert(1347, "T14");
  g_bcTextList.Insert(1816, "T15");
  g_bcTextList.Insert(1333, "T0");
  uint32_t color = 0;
  EXPECT_STREQ(GetTitleText(14, &color), "T14");
  EXPECT_EQ(color, 0xFFFFE991u);
  EXPECT_STREQ(GetTitleText(15, &color), "T15");
  EXPECT_STREQ(GetTitleText(99, &color), "T0");
  EXPECT_EQ(color, 0xFF88FF85u);
  EXPECT_STREQ(GetTitleText(-1, &color), "T0");
}

TEST_F(NameTagTest, ItemLabelsOnlyWithAltUnlessTheOptionIsSet) {
  g_bcTextList.Insert(58, " Gold");
  BCVoObject money;
  money.m_iDefId = 48000;
  money.m_vPos = Vec3{100, 0, 0};
  // The object lives on the test's stack and is not registered. The list holds only its address,
  // so the test takes it out again before returning.
  Lists().m_apPlacedItems[0] = &money;
  Lists().m_iPlacedItemCount = 1;
  EXPECT_TRUE(Texts(Collect()).empty()) << "no Alt key held, option off";
  g_clientOptions.m_iAlwaysShowNames = 1;
  // The base object has no money: the amount formats as a signed 64-bit.
  const NameTagDrawList list = Collect();
  ASSERT_EQ(Texts(list), (std::vector<std::string>{"0 Gold"}));
  EXPECT_EQ(BoxOf(list, "0 Gold")->kind, NameTagDrawKind::kBlackBox);
  EXPECT_FLOAT_EQ(BoxOf(list, "0 Gold")->alpha, 0.6f);
  // Beyond 800 units of every controlled unit: no label.
  money.m_vPos = Vec3{801, 0, 0};
  EXPECT_TRUE(Texts(Collect()).empty());
  // A text id that gives no text draws nothing.
  money.m_vPos = Vec3{100, 0, 0};
  // Releasing and initialising the list again empties it, so id 58 no longer has a text. It must
  // be initialised again because the collector still looks texts up in it.
  g_bcTextList.Release();
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  EXPECT_TRUE(Texts(Collect()).empty());
  Lists().m_iPlacedItemCount = 0;
  Lists().m_apPlacedItems[0] = nullptr;
}

TEST_F(NameTagTest, DrawingTheListPutsTextInItsColour) {
  BCVoUnit* u = Character("Pixel", 10, 0);
  // Karma -5 gives the text a blue that the box does not share, so counting vertices of that
  // colour counts glyph vertices only.
  u->m_sPkProtectCount = -5;
  Tagged({u});
  // The cast holds because SetUp installed the recording factory before the device was created.
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  device->m_vertices.clear();
  DrawNameTags();
  int glyphs = 0;
  for (const std::vector<ScreenVertex>& draw : device->m_vertices)
    for (const ScreenVertex& v : draw) glyphs += v.color == 0xFF6A88FAu;
  // A glyph is a quad of two triangles, so six vertices, and the five letters of "Pixel" need at
  // least 30. The check is a lower bound, so extra vertices in the same colour do no harm.
  EXPECT_GE(glyphs, 6 * 5) << "five glyphs in the blue of karma grade 0";
}

// A creature's definition name takes the first place above its own name and pushes the guild up
// one step: Pet at -15, Guild at -30, against -15 for the guild of a plain character.
TEST_F(NameTagTest, CreatureTagsPutTheDefinitionNameAboveTheGuild) {
  m_defs.emplace_back(new BCVoUnitDef(nullptr, 14100));
  BCVoUnitDef* def = m_defs.back().get();
  def->m_byKind = 5;  // a summoned creature
  std::snprintf(def->m_szName, sizeof def->m_szName, "Pet");
  BCVoUnit* pet = Character("Owner", 10, 0);
  pet->m_pUnitDef = def;
  pet->SetGuildName("Guild");
  pet->SetGuildYonhabName("Ally");
  Tagged({pet});
  int sx = 0, sy = 0;
  pet->GetScreenAnchor(&sx, &sy);
  const NameTagDrawList list = Collect();
  ASSERT_EQ(Texts(list), (std::vector<std::string>{"Pet", "Guild", "Ally", "Owner"}));
  EXPECT_EQ(Find(list, "Pet")->y, sy - 15);
  EXPECT_EQ(Find(list, "Pet")->color, 0xFFFFFFFFu);
  EXPECT_EQ(Find(list, "Guild")->y, sy - 30);
  // Outside balloon mode a creature's alliance takes its guild's colour.
  EXPECT_EQ(Find(list, "Ally")->color, NAME_TAG_GUILD_COLOR);
  g_bBalloonMode = 1;
  EXPECT_EQ(Find(Collect(), "Ally")->color, NAME_TAG_ALLIANCE_COLOR);
}

// In these rows an even side becomes 16232 or 16233 and an odd side 16229 or 16230. The second of
// each pair comes at phase 2 and later with nation code 0, and already at phase 1 with code 3.
// Side -3 matters because -3 % 2 is -1 in C++, so a check for a remainder of 1 would miss it.
TEST_F(NameTagTest, Zone26DisguisesOtherCharactersByDefinition) {
  const int ids[] = {16229, 16230, 16232, 16233};
  for (int id : ids) {
    auto* def = new BCVoUnitDef(nullptr, id);
    std::snprintf(def->m_szName, sizeof def->m_szName, "D%d", id);
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  g_iCurrentZone = 26;
  BCVoUnit* other = Character("Other", 10, 0);
  Tagged({other, m_me});
  struct Case {
    int nation, phase, side;
    const char* name;
  } cases[] = {
      {0, 0, 2, "D16232"}, {0, 0, -3, "D16229"}, {0, 1, 4, "D16232"}, {0, 2, 4, "D16233"},
      {0, 5, 1, "D16230"}, {3, 1, 4, "D16233"},  {3, 0, 1, "D16229"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_iNationCode = c.nation;
    g_iTeamEventPhase = c.phase;
    other->m_iSide = c.side;
    const NameTagDrawList list = Collect();
    // The player keeps its own tag; the other shows the definition's name.
    EXPECT_EQ(Texts(list), (std::vector<std::string>{c.name, "Me"}));
    EXPECT_EQ(BoxOf(list, c.name)->kind, NameTagDrawKind::kBlackBox);
  }
  g_iNationCode = 0;
  g_iTeamEventPhase = 0;
  // The definition manager is global and TearDown leaves it alone, so the test removes what it
  // added.
  for (int id : ids) g_bcVoDefMgr.RemoveDef(g_bcVoDefMgr.FindDef(uint32_t(id)));
}

TEST_F(NameTagTest, OwnBarsOverTheCreaturesStepByTheGuildLines) {
  BCImage hp, mp, hpBack, mpBack;
  // With bars 40 pixels wide, the player's 30 of 120 health gives a fill of 40 * 30 / 120 = 10
  // pixels and a texture span of 0.25.
  hp.m_iWidth = mp.m_iWidth = hpBack.m_iWidth = mpBack.m_iWidth = 40;
  g_pTargetHpBarImage = &hp;
  g_pTargetMpBarImage = &mp;
  g_pTargetHpBarDownImage = &hpBack;
  g_pTargetMpBarDownImage = &mpBack;
  BCVoUnit* pet = Character("Pet", 10, 0);
  ASSERT_EQ(m_me->AddSohwansuSlave(pet), 1);
  m_me->m_i64HP = 30;
  m_me->m_i64MaxHP = 120;
  Tagged({pet});
  int sx = 0, sy = 0;
  pet->GetScreenAnchor(&sx, &sy);
  for (const NameTagDraw& d : Collect()) EXPECT_NE(d.kind, NameTagDrawKind::kBarFill) << "without own bars";
  g_bShowOwnBars = 1;
  // j is the height the guild lines take: 14 to begin with and 14 more for each guild or alliance
  // name that is not empty, so 42 with both. With character tags off the names are not counted and
  // j stays 14. The player's bar is expected at sy - j - 12.
  struct Case {
    const char* guild;
    const char* alliance;
    int showTags, j;
  } cases[] = {{"", "", 1, 14}, {"G", "", 1, 28}, {"G", "A", 1, 42}, {"", "A", 1, 28}, {"G", "", 0, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.j);
    m_me->SetGuildName(c.guild);
    m_me->SetGuildYonhabName(c.alliance);
    g_bShowCharTags = c.showTags;
    std::vector<int> fillY;
    for (const NameTagDraw& d : Collect())
      if (d.kind == NameTagDrawKind::kBarFill && d.picture == &hp) {
        fillY.push_back(d.y);
        // Two health fills share the same picture, so position tells them apart. The one at sy +
        // 14 is the creature's own, and only the other shows the player's health.
        if (d.y != sy + 14) {
          EXPECT_EQ(d.w, 10) << "the player's 30 of 120";
          EXPECT_FLOAT_EQ(d.u, 0.25f);
        }
      }
    // The creature's own bar (it has no health: an empty fill), then the player's.
    EXPECT_EQ(fillY, (std::vector<int>{sy + 14, sy - c.j - 12}));
  }
  ClearStatusBoxList();
  Collect();
  EXPECT_EQ(g_iStatusBoxCount, 0) << "the player's own units get no status box";
  // The bar images are locals of this test, so the global pointers to them must not outlive it.
  g_pTargetHpBarImage = g_pTargetMpBarImage = g_pTargetHpBarDownImage = g_pTargetMpBarDownImage = nullptr;
}

TEST_F(NameTagTest, RaidBarsOnlyInTheRaidZones) {
  BCImage hp;
  hp.m_iWidth = 40;
  g_pTargetHpBarImage = &hp;
  // The tower is 5000 units away and is entered as a fixed unit, not as a tagged one, so its bar
  // depends neither on the 800-unit limit nor on the tag list.
  BCVoUnit* tower = Monster(19089, 5000, 0);
  tower->m_i64HP = 200;
  // Monster has just added the tower's definition, so it is the last one. Health 200 against a
  // maximum of 100 would stretch the 40-pixel bar to 80, and the fill has to stop at 40.
  m_defs.back()->m_iHP = 100;  // more than the maximum: the bar stays whole
  Lists().m_fixedUnits = {tower};
  for (int zone : {4, 35, 42}) {
    g_iCurrentZone = zone;
    int fills = 0;
    for (const NameTagDraw& d : Collect())
      if (d.kind == NameTagDrawKind::kBarFill) {
        ++fills;
        EXPECT_EQ(d.w, 40);
      }
    EXPECT_EQ(fills, zone == 4 ? 0 : 1) << zone;
  }
  Lists().m_fixedUnits.clear();
  g_pTargetHpBarImage = nullptr;
}

// Guild names are compared without regard to letter case here, unlike marked names: "mine" and
// "MINE" are one guild. The option affects a unit with definition id 16228 only when its guild
// differs from the player's.
TEST_F(NameTagTest, OtherGuildHallsHideWithTheOption) {
  BCVoUnit* hall = Monster(16228, 10, 0);
  hall->SetGuildName("Other");
  m_me->SetGuildName("mine");
  Tagged({hall});
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Other", "Lv 10 Wolf"}));
  g_clientOptions.m_iHideOtherGuild16228 = 1;
  EXPECT_TRUE(Texts(Collect()).empty());
  hall->SetGuildName("MINE");  // the same guild, another letter case
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"MINE", "Lv 10 Wolf"}));
}

// With the option on, only other players' characters are hidden. The player, the player's own
// creature and monsters stay visible, and zone 26 switches the hiding off altogether.
TEST_F(NameTagTest, HidingOtherCharactersByOption) {
  BCVoUnit* other = Character("Other", 10, 0);
  BCVoUnit* pet = Character("Pet", 10, 0);
  ASSERT_EQ(m_me->AddSohwansuSlave(pet), 1);
  BCVoUnit* wolf = Monster(20001, 10, 0);
  EXPECT_EQ(IsHiddenOtherCharacter(other), 0) << "option off";
  g_clientOptions.m_iHideOtherPlayers = 1;
  EXPECT_EQ(IsHiddenOtherCharacter(other), 1);
  EXPECT_EQ(IsHiddenOtherCharacter(m_me), 0);
  EXPECT_EQ(IsHiddenOtherCharacter(pet), 0);
  EXPECT_EQ(IsHiddenOtherCharacter(wolf), 0);
  g_iCurrentZone = 26;
  EXPECT_EQ(IsHiddenOtherCharacter(other), 0) << "never in zone 26";
  g_iCurrentZone = 4;
  Tagged({other, m_me});
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Me"}));
}

// A unit whose boxes fill the world, so the ray through the cursor finds it.
struct HoverUnit : BCVoUnit {
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override {
    *outMin = Vec3{-1e6f, -1e6f, -1e6f};
    *outMax = Vec3{1e6f, 1e6f, 1e6f};
    return 1;
  }
  // Both boxes are the same, so the unit is hit whichever of the two the picking asks for.
  int GetWorldBounds(Vec3* outMin, Vec3* outMax) override { return GetBoundingBox(outMin, outMax); }
};

TEST_F(NameTagTest, AHoveredUnitFarAwayKeepsItsTag) {
  // Character creates a plain BCVoUnit, so its steps are repeated here for the derived type. The
  // registry owns this unit as well.
  auto* hovered = new HoverUnit;
  hovered->m_iDefId = 10000;
  hovered->m_vPos = Vec3{0, 0, 5000};
  hovered->SetNickName("Hovered");
  ASSERT_NE(g_bcInstMgr.Add(hovered), 0);
  hovered->m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  BCVoUnit* far = Character("Far", 5000, 0);
  // Checks the premise first: the picking must really return this unit. Otherwise a missing tag
  // below would say nothing about the hover rule. Far is just as distant and is not picked, so it
  // gets no tag.
  ASSERT_EQ(g_bcInstMgr.PickUnit(nullptr, nullptr, nullptr, 0), hovered);
  Tagged({hovered, far});
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Hovered"}));
}

TEST_F(NameTagTest, AMarkedNameCarriesTheMarkerOfIcon3) {
  ResFileWriter icons;
  icons.Add(
      3, IconRecordBytes("mark", {"NULL", "NULL", "NULL", "NULL", "NULL"}, {"NULL", "NULL", "NULL", "NULL", "NULL"}));
  WriteFile("res/icon_list.RES", icons.Build());
  // The picture is 10 by 6 pixels, hence the 60 colour values. The test has no pointer to the
  // picture the cache loads, so Marker recognises it by this unusual size.
  WriteFile("img/invimg/mark.DDS", WriteTga(10, 6, std::vector<uint32_t>(60, 0xFFFF00FFu)));
  ASSERT_EQ(g_bcIconDefMgr.Load(".\\res\\icon_list", 0), 1);
  g_bcInvImgTexCache.SetFolder(".\\img\\invimg\\");
  BCVoUnit* u = Character("Marky", 10, 0);
  u->SetGuildName("Guild");
  Tagged({u});
  int sx = 0, sy = 0;
  u->GetScreenAnchor(&sx, &sy);
  auto Marker = [](const NameTagDrawList& list) -> const NameTagDraw* {
    for (const NameTagDraw& d : list)
      if (d.kind == NameTagDrawKind::kPicture && d.w == 10 && d.h == 6) return &d;
    return nullptr;
  };
  EXPECT_EQ(Marker(Collect()), nullptr);
  AddMarkedName("Marky");
  const NameTagDrawList list = Collect();
  const NameTagDraw* marker = Marker(list);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->x, sx - 5);
  // The marker's top lies 25 pixels over the anchor: its own height of 6, the guild line's 15 and
  // a gap of 4. Without a guild the 15 would have no line to stand for.
  EXPECT_EQ(marker->y, sy - (6 + 15 + 4)) << "above the guild line";
  AddMarkedName("marky");
  RemoveMarkedName("Marky");
  EXPECT_EQ(Marker(Collect()), nullptr) << "another letter case marks nobody";
  // The texture cache and the icon definitions are global and TearDown does not touch them, so the
  // picture and the icon are dropped here.
  g_bcInvImgTexCache.FreeAll();
  g_bcIconDefMgr.Clear();
}

TEST_F(NameTagTest, Zone28BalloonOfTheOtherSideKeepsOnlyItsLaterLines) {
  g_iCurrentZone = 28;
  g_bBalloonMode = 1;
  m_me->m_iSide = 2;
  BCVoUnit* u = Character("Rival", 10, 0);
  u->m_iSide = 1;
  u->SetGuildName("Guild");
  Tagged({u});
  u->SetBalloonText("hi");
  NameTagDrawList list = Collect();
  EXPECT_TRUE(Texts(list).empty()) << "one line: nothing but the side mark";
  EXPECT_EQ(Pictures(list, &m_luna), 1);
  u->SetBalloonText(std::string(150, 'w').c_str());
  list = Collect();
  for (const NameTagDraw& d : list) EXPECT_NE(d.kind, NameTagDrawKind::kSolidBox) << "no box";
  std::vector<std::string> lines;
  // Starts at 1 because the first balloon line, the one that carries the name, is withheld from
  // the other side. Empty lines are skipped, since a line without text gives no entry to compare
  // with.
  for (int i = 1; i < BCVoUnit::BALLOON_LINES; ++i)
    if (u->GetBalloonLine(i)[0]) lines.push_back(u->GetBalloonLine(i));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Texts(list), lines) << "the second and third lines still show";
}

TEST_F(NameTagTest, Zones37And38AddTheTeamLineOfTheUnitsValue) {
  g_bcTextList.Insert(1514, "TeamA");
  g_bcTextList.Insert(1515, "TeamB");
  g_bcTextList.Insert(1516, "TeamC");
  g_bcTextList.Insert(1517, "TeamD");
  BCVoUnit* u = Character("Player", 10, 0);
  u->m_iZone3738Value = 1;
  Tagged({u});
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Player"})) << "no line outside zones 37 and 38";
  // Only the values 1, 5 and 255 have lines of their own, texts 1515, 1516 and 1517. Any other
  // value tried, 0, 4 and -1, falls back to 1514, so a line is drawn even for an unknown value.
  struct Case {
    int zone, value;
    const char* line;
  } cases[] = {{37, 1, "TeamB"}, {38, 5, "TeamC"}, {37, 255, "TeamD"},
               {38, 0, "TeamA"}, {37, 4, "TeamA"}, {37, -1, "TeamA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << "/" << c.value);
    g_iCurrentZone = c.zone;
    u->m_iZone3738Value = c.value;
    const NameTagDrawList list = Collect();
    ASSERT_EQ(Texts(list), (std::vector<std::string>{"Player", c.line}));
    const NameTagDraw *name = nullptr, *line = nullptr;
    for (const NameTagDraw& d : list) {
      if (d.text == "Player") name = &d;
      if (d.text == c.line) line = &d;
    }
    ASSERT_TRUE(name && line);
    EXPECT_EQ(line->color, 0xFFFFFF80u);
    EXPECT_LT(line->y, name->y) << "the line sits above the name";
  }
}

// A ground item whose answers the test sets.
struct FakeItem : BCVoObject {
  const char* GetName() override { return name; }
  int GetItemClass() override { return itemClass; }
  int GetMaxDurability() override { return maxDur; }
  int GetDurability() override { return dur; }
  int IsStackable() override { return stackable; }
  int GetItemValueM() override { return count; }
  int GetItemValueL() override { return owner; }
  uint8_t GetItemByte() override { return byte; }
  int64_t GetMoney() override { return money; }
  // The defaults describe a single item that does not stack, has no durability and has no owner,
  // which is what -1 stands for. Each case overwrites all of these fields except the name, so
  // nothing carries over from the row before.
  const char* name = "Sword";
  int itemClass = 0, maxDur = 0, dur = 0, stackable = 0, count = 1, owner = -1;
  uint8_t byte = 0;
  int64_t money = 0;
};

TEST_F(NameTagTest, ItemLabelTextsColoursAndOwners) {
  g_bcTextList.Insert(58, "G");
  g_bcTextList.Insert(786, "Wear");
  g_bcTextList.Insert(263, "x");
  g_clientOptions.m_iAlwaysShowNames = 1;
  // The owner stands 5000 units away and is not in the tag list. Its name can still appear over
  // the item because it is looked up in the registry by server id, here 77.
  BCVoUnit* owner = Character("Owner", 5000, 0);
  owner->m_iServerId = 77;
  struct Case {
    int defId, itemClass, maxDur, dur, stackable, count, owner;
    uint8_t byte;
    int64_t money;
    std::vector<std::string> texts;
    // The money rows need 64 bits: -9000000000 does not fit in 32. In the durability row the item
    // answers 30 and the label says 70/100, so the answer counts what is worn off: 100 - 30. A
    // stack of one shows no count, and a non-zero item byte changes the colour.
    uint32_t color;
  } cases[] = {
      {48000, 0, 0, 0, 0, 1, -1, 0, -9000000000LL, {"-9000000000G"}, 0xFFFFFFFFu},
      {48000, 0, 0, 0, 0, 1, -1, 0, INT64_MAX, {"9223372036854775807G"}, 0xFFFFFFFFu},
      {20001, 12, 100, 30, 0, 1, -1, 0, 0, {"Sword[Wear: 70/100]"}, 0xFFFFFFFFu},
      {20001, 0, 0, 0, 1, 2, -1, 0, 0, {"Sword 2x"}, 0xFFFFFFFFu},
      {20001, 0, 0, 0, 1, 1, -1, 0, 0, {"Sword"}, 0xFFFFFFFFu},
      {20001, 0, 0, 0, 0, 1, -1, 1, 0, {"Sword"}, 0xFFF4BE3Fu},
      {20001, 0, 0, 0, 0, 1, 77, 0, 0, {"Sword", "Owner"}, 0xFFFFFFFFu},
      {20001, 0, 0, 0, 0, 1, 78, 0, 0, {"Sword"}, 0xFFFFFFFFu},  // an owner the registry does not know
  };
  FakeItem item;
  item.m_vPos = Vec3{100, 0, 0};
  Lists().m_apPlacedItems[0] = &item;
  Lists().m_iPlacedItemCount = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0]);
    item.m_iDefId = c.defId;
    item.itemClass = c.itemClass;
    item.maxDur = c.maxDur;
    item.dur = c.dur;
    item.stackable = c.stackable;
    item.count = c.count;
    item.owner = c.owner;
    item.byte = c.byte;
    item.money = c.money;
    const NameTagDrawList list = Collect();
    EXPECT_EQ(Texts(list), c.texts);
    if (const NameTagDraw* label = Find(list, c.texts[0])) {
      EXPECT_EQ(label->color, c.color);
      if (c.texts.size() > 1) {
        // The owner's line goes 16 pixels above the item's, not the 15 used between the lines of a
        // unit's tag.
        EXPECT_EQ(Find(list, c.texts[1])->y, label->y - 16);
      }
    }
  }
  // Zone 26 shows no owner.
  g_iCurrentZone = 26;
  item.owner = 77;
  EXPECT_EQ(Texts(Collect()), (std::vector<std::string>{"Sword"}));
  Lists().m_apPlacedItems[0] = nullptr;
  Lists().m_iPlacedItemCount = 0;
}

// A window needs a procedure, but these tests read keys by polling, so messages are answered with
// 0 and ignored.
LRESULT NoProc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

// The label keys through the real keyboard: SDL key events polled into
// the key state.
class NameTagKeysTest : public NameTagTest {
 protected:
  // The base part comes first, since it prepares SDL, the registry and the text list used here.
  // The keyboard is created on the window, so the window has to exist before it.
  void SetUp() override {
    NameTagTest::SetUp();
    m_window = CreateTestWindow(NoProc);
    ASSERT_NE(m_window, nullptr);
    ASSERT_EQ(CreateKeyboard(nullptr, m_window, 0), 1);
    g_bcTextList.Insert(263, " pcs");
    m_item.m_iDefId = 20001;
    m_item.m_vPos = Vec3{100, 0, 0};
    Lists().m_apPlacedItems[0] = &m_item;
    Lists().m_iPlacedItemCount = 1;
  }
  // The item is removed from the frame lists and the keyboard destroyed before the base class
  // takes down the state beneath them.
  void TearDown() override {
    Lists().m_apPlacedItems[0] = nullptr;
    Lists().m_iPlacedItemCount = 0;
    DestroyKeyboard();
    NameTagTest::TearDown();
  }
  // Pushing only queues an SDL event. The key state changes when PollKeyboard takes the event in,
  // so both steps belong together, for a release as much as for a press.
  void Key(uint8_t dik, bool down) {
    PushKey(PlatScancodeFromDik(dik), 0, down);
    PollKeyboard();
  }
  // A stackable item of five.
  struct Stack : BCVoObject {
    const char* GetName() override { return "Arrow"; }
    int IsStackable() override { return 1; }
    int GetItemValueM() override { return 5; }
    int GetItemValueL() override { return -1; }
  } m_item;
  HWND m_window = nullptr;
};

TEST_F(NameTagKeysTest, LabelsShowWhileAltIsHeld) {
  const std::vector<std::string> label{"Arrow 5 pcs"};
  EXPECT_TRUE(Texts(Collect()).empty()) << "no key held";
  // 0x38 and 0xB8 are the DirectInput codes of the left and the right Alt key. Each is released
  // before the next is pressed, so the second round cannot pass on the first key's state.
  for (uint8_t alt : {uint8_t(0x38), uint8_t(0xB8)}) {
    Key(alt, true);
    std::vector<std::string> texts = Texts(Collect());
    EXPECT_NE(std::find(texts.begin(), texts.end(), label[0]), texts.end()) << int(alt);
    Key(alt, false);
    texts = Texts(Collect());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), label[0]), texts.end()) << int(alt);
  }
  // The grave key shows them unless option +184 is set.
  Key(0x29, true);
  std::vector<std::string> texts = Texts(Collect());
  EXPECT_NE(std::find(texts.begin(), texts.end(), label[0]), texts.end());
  // The option is switched on while the grave key is still held, so the label disappears because
  // of the option and not because of a release.
  g_clientOptions.m_iNoGraveKeyNames = 1;
  texts = Texts(Collect());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), label[0]), texts.end());
  Key(0x29, false);
}
}  // namespace

namespace {

// A definition whose icon is a picture of the test.
class TagIconDef : public BCVoObjectDef {
 public:
  // Keeps a pointer to the test's picture without owning it, so the definition must be removed
  // from the manager before the picture goes out of scope.
  TagIconDef(int id, BCImage* icon) : BCVoObjectDef(nullptr, id), m_pIcon(icon) {}
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  BCImage* m_pIcon;
};

}  // namespace

// The status icons sit in one row over the tag, 32 pixels apart, centred
// on the tag, their bottom 2 pixels above its top line; a bit whose
// definition is missing takes no place.
TEST_F(NameTagTest, StatusIconsRowSitsCentredAboveTheTag) {
  BCImage icons[2];
  for (BCImage& icon : icons) icon.m_iWidth = icon.m_iHeight = 32;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(new TagIconDef(42971, &icons[0]), 42971), 1);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(new TagIconDef(42973, &icons[1]), 42973), 1);
  BCVoUnit* u = Character("Hero", 10, 0);
  // Each bit stands for one definition: 0x2 for 42971, 0x4 for 42972, 0x8 for 42973. Only the
  // first and the last are registered.
  u->m_dwNameTagBits = 0x2 | 0x4 | 0x8;  // 0x4's definition is missing
  Tagged({u});
  int sx = 0, sy = 0;
  u->GetScreenAnchor(&sx, &sy);
  const NameTagDrawList list = Collect();
  std::vector<std::pair<int, int>> at;
  for (const NameTagDraw& d : list)
    if (d.kind == NameTagDrawKind::kPicture && (d.picture == &icons[0] || d.picture == &icons[1]))
      at.emplace_back(d.x, d.y);
  // Two icons make a row 64 pixels wide, so it starts at sx - 32 and the second icon is at sx. Had
  // the missing one kept its place, the row would be 96 wide and start at sx - 48. The tops are at
  // sy - 34: 32 for the icon and 2 for the gap.
  EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{sx - 32, sy - 2 - 32}, {sx, sy - 2 - 32}}));
  // The definitions point to pictures on this test's stack and sit in the global manager, so they
  // are taken out before the test returns.
  for (int id : {42971, 42973}) g_bcVoDefMgr.RemoveDef(g_bcVoDefMgr.FindDef(uint32_t(id)));
}
