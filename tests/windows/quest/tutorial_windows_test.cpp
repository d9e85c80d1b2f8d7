// The tutorial's index and page windows on the recording device: record
// 1796's text and chapter buttons, a chapter button that opens its chapter
// and closes the index without freeing itself during its click, the page
// arrows wrapping, the go-there page and walk, the break tags and the ten
// lines, the first ten of too many choices, and the refusals of chapters and
// topics the tables do not have.
#include "windows/quest/tutorial_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/unit_cmd.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_unit_def.h"
#include "rules/play_control_state.h"
#include "support/error_logs.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/map_writer.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/txt_button.h"
#include "uimgr/ui.h"
#include "windows/quest/tagged_text_wrap.h"
#include "world/nav_a_star.h"
#include "world/terrain.h"

namespace {

constexpr int kX = 284, kY = 169;

// Makes a new[] copy for a record to hold, since the specs are gone when SetRecords returns. The
// tests do not delete these copies; null stays null.
char* Dup(const char* text) {
  if (text == nullptr) return nullptr;
  char* copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  return copy;
}

// A script record in short form. The value beside a label is what its button hands to its
// callback: a chapter in the index, a topic in a chapter's record.
struct RecordSpec {
  int id;
  const char* text;
  std::vector<std::pair<const char*, int>> choices;  // label, value
};

// Registers both windows under their panel ids, which is how OpenTutorialIndex and the button
// callbacks reach them without being given a pointer. The tests then look at the same two objects
// directly.
class TutorialTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_TRUE(m_fonts.Create());
    for (const char* button : {"menu_x", "list", "sc_left", "sc_right", "move"})
      for (int frame = 0; frame < 3; ++frame)
        WriteFile(std::string("img/inter/common/") + button + std::to_string(frame) + ".tga",
                  WriteTga(16, 16, std::vector<uint32_t>(256, 0xFF808080u)));
    // The .jpg files hold TGA data, and the chapter 2 test gets a picture from one all the same.
    // There is no file for t_store2, which the arrow test relies on.
    for (const char* page : {"t_store1_1", "t_store1_2", "t_store1_3", "t_store1_4", "t_combat1", "t_combat3_1"})
      WriteFile(std::string("img/inter/help/") + page + ".jpg",
                WriteTga(64, 32, std::vector<uint32_t>(2048, 0xFF2050A0u)));
    // The index leads to chapters 0, 2 and 4, so a button's place and its chapter differ from the
    // second button on. Chapter 1 has no record here, and a later test opens it for that reason.
    SetRecords({
        {1796, "Welcome<BR>to the book", {{"Moving", 0}, {"Combat", 2}, {"Shops", 4}}},
        {1798, "Combat", {{"One", 0}, {"Two", 1}, {"Three", 2}, {"Four", 3}, {"Five", 4}}},
        {1799, "Shops", {{"Buying", 0}, {"Selling", 1}}},
    });
    m_def.x = kX;
    m_def.y = kY;
    m_def.iWidth = 456;
    m_def.iHeight = 430;
    ASSERT_EQ(m_index.Init(&m_def, 0), 1);
    ASSERT_EQ(m_pages.Init(&m_def, 0), 1);
    g_bcUI.SetPanel(TUTORIAL_ENTRY_PANEL_ID, &m_index);
    g_bcUI.SetPanel(TUTORIAL_CONTENTS_PANEL_ID, &m_pages);
    // The player starts without a definition and so without a race. The walking tests lend it one
    // of their own.
    m_me.InitFromDef(nullptr);
    g_bcMyUnit.Set(&m_me);
    g_FollowTable = FollowTable{};
    // Comes last so that a line logged while setting up is not counted by the test that expects
    // exactly one.
    ResetErrorLogs();
  }
  void TearDown() override {
    // The windows are members of the fixture, so the global UI has to drop its pointers to them
    // before they are destroyed.
    g_bcUI.SetPanel(TUTORIAL_ENTRY_PANEL_ID, nullptr);
    g_bcUI.SetPanel(TUTORIAL_CONTENTS_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    g_bcScriptTable.Clear();
    // The qualified name calls the Release of BCTutorialDialog itself, whatever the derived
    // windows declare. The fonts go afterwards, once no window uses them.
    m_index.BCTutorialDialog::Release();
    m_pages.BCTutorialDialog::Release();
    m_fonts.Release();
    UIManagerTest::TearDown();
  }
  // Tests with records of their own call this again after SetUp and replace the first set. Choices
  // beyond SCRIPT_ENTRY_COUNT are left out, because a record has no place for them.
  static void SetRecords(const std::vector<RecordSpec>& specs) {
    ASSERT_EQ(g_bcScriptTable.Alloc(int(specs.size())), 1);
    for (size_t i = 0; i < specs.size(); ++i) {
      BSScriptRecord* r = g_bcScriptTable.GetAt(int(i));
      r->iId = specs[i].id;
      r->pszText1 = Dup(specs[i].text);
      for (size_t c = 0; c < specs[i].choices.size() && c < SCRIPT_ENTRY_COUNT; ++c) {
        r->apszEntryTexts[c] = Dup(specs[i].choices[c].first);
        r->aiEntryValues[c][0] = specs[i].choices[c].second;
      }
    }
  }
  // Sends press and release to the window, not to the button, so the window's own passing on of
  // the click is tested too. The point lies 2 pixels inside the button's top left corner.
  static void Click(BCTutorialDialog& w, const BCButton* b) {
    const int x = b->m_iLeft + 2, y = b->m_iTop + 2;
    w.OnLButtonDown(x, y);
    w.OnLButtonUp(x, y);
  }
  BCButton* ImageButton(int id) { return m_pages.m_apImageButtons[id]; }
  // Gives the page counted from 1, as text, so that a walk through several pages can be compared
  // as one string.
  std::string Pages() {
    std::string out = std::to_string(m_pages.m_iPage + 1);
    return out;
  }

  UiFontSet m_fonts;
  PanelDef m_def;
  BCTutorialEntryDialog m_index;
  BCTutorialContentsDialog m_pages;
  BCVoUnit m_me;
};

TEST_F(TutorialTest, TheIndexShowsRecord1796AndOneButtonPerChapterBelowItsText) {
  ASSERT_EQ(OpenTutorialIndex(), 1);
  ASSERT_EQ(m_index.m_bVisible, 1);
  EXPECT_STREQ(m_index.m_aszRows[0], "Welcome");
  EXPECT_STREQ(m_index.m_aszRows[1], "to the book");
  EXPECT_EQ(m_index.m_aszRows[2][0], 0);
  ASSERT_EQ(m_index.ChoiceCount(), 3);
  // The buttons take their lines from the text: 25 less 3 leaves 22 here, and 25 less 10 leaves 15
  // in the test with too many choices.
  EXPECT_EQ(m_index.m_iVisibleLines, 22);
  // Measured from the font in use, so the expected positions hold whatever height it has.
  const int line = TextHeightIn(g_pDxFonts[TUTORIAL_FONT], "A");
  ASSERT_GT(line, 0);
  EXPECT_EQ(m_index.m_iLineHeight, line);
  const int values[] = {0, 2, 4};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const BCTxtButton* b = m_index.m_apChoiceButtons[n];
    EXPECT_EQ(b->m_iLeft, kX + 14);
    // Two text rows and one empty line come before the buttons, so button 0 stands 3 line heights
    // below kY + 36 and button 2 stands 5 below it.
    EXPECT_EQ(b->m_iTop, kY + 36 + (2 + n + 1) * line);
    // The button carries the value from the record and not its own place: the second button holds
    // chapter 2.
    EXPECT_EQ(b->m_iLArg1, values[n]);
    EXPECT_EQ(b->m_dwColor, 0xFFFFFF00u);
  }
  EXPECT_STREQ(m_index.m_apChoiceButtons[1]->m_szText, "Combat");
}

// The chapter button closes its own window from inside its click: the
// buttons stay until the click has been passed on, then go.
int32_t g_seenDeferred = -1;
// The callback is a plain function pointer with no room for the test's data, so the probe reports
// through these globals. g_index has to be set before the click.
BCButton* g_clicked = nullptr;
BCTutorialEntryDialog* g_index = nullptr;
// Runs the real chapter callback and then looks at the index while the click is still being
// handled. At that moment the release must be marked as deferred and the button must still be in
// its place.
int32_t ChapterProbe(intptr_t chapter, intptr_t arg2, BCButton* button) {
  const int32_t result = OnTutorialChapterButton(chapter, arg2, button);
  g_seenDeferred = g_index->m_bReleaseDeferred;
  g_clicked = g_index->m_apChoiceButtons[1];
  EXPECT_EQ(g_clicked, button) << "the clicked button still stands";
  return result;
}

TEST_F(TutorialTest, AChapterButtonOpensItsChapterAndClosesTheIndexAfterItsClick) {
  OpenTutorialIndex();
  BCTxtButton* combat = m_index.m_apChoiceButtons[1];
  // The probe takes the place of the button's callback and calls the real one itself, so the click
  // behaves as it would without it.
  combat->m_pfnLCallback = ChapterProbe;
  g_index = &m_index;
  Click(m_index, combat);
  EXPECT_EQ(g_seenDeferred, 1);
  // The index has dropped its buttons by now, so combat serves as an address to compare and must
  // not be read through.
  EXPECT_EQ(g_clicked, combat);
  EXPECT_EQ(m_index.m_bVisible, 0);
  EXPECT_EQ(m_index.ChoiceCount(), 0) << "released right after the click";
  EXPECT_EQ(m_index.m_bReleaseDeferred, 0);
  ASSERT_EQ(m_pages.m_bVisible, 1);
  // The second button opened chapter 2, its value. The five choices come from that chapter's own
  // record, 1798.
  EXPECT_EQ(m_pages.m_iChapter, 2);
  EXPECT_EQ(m_pages.m_iTopic, 0);
  EXPECT_EQ(m_pages.ChoiceCount(), 5);
  EXPECT_STREQ(m_pages.m_aszRows[0], "Combat");
  ASSERT_NE(m_pages.m_pPagePicture, nullptr);
  // The list button goes back to the index.
  Click(m_pages, ImageButton(TUTORIAL_BUTTON_LIST));
  // The pages give up their buttons after the list click in the same way, and the index builds its
  // three again from the table.
  EXPECT_EQ(m_pages.m_bVisible, 0);
  EXPECT_EQ(m_pages.ChoiceCount(), 0);
  EXPECT_EQ(m_index.m_bVisible, 1);
  EXPECT_EQ(m_index.ChoiceCount(), 3);
}

// Topic 0 of chapter 4 has four pages. Four steps forward from page 1 read 2, 3, 4 and then 1
// again, and one step back from page 1 lands on 4.
TEST_F(TutorialTest, TheArrowsLeafThroughATopicAndWrap) {
  m_pages.OpenWith(4);
  ASSERT_EQ(m_pages.m_iPageCount, 4);
  EXPECT_EQ(ImageButton(TUTORIAL_BUTTON_PREV)->m_bShown, 1);
  EXPECT_EQ(ImageButton(TUTORIAL_BUTTON_NEXT)->m_bShown, 1);
  std::string seen = Pages();
  for (int i = 0; i < 4; ++i) {
    Click(m_pages, ImageButton(TUTORIAL_BUTTON_NEXT));
    seen += Pages();
  }
  EXPECT_EQ(seen, "12341");
  Click(m_pages, ImageButton(TUTORIAL_BUTTON_PREV));
  EXPECT_EQ(Pages(), "4");
  // Choosing the shown topic keeps the page; another starts at its first.
  m_pages.SelectTopic(0);
  EXPECT_EQ(Pages(), "4");
  m_pages.SelectTopic(1);
  EXPECT_EQ(Pages(), "1");
  EXPECT_EQ(m_pages.m_iPageCount, 1);
  // A topic with a single page has nowhere to leaf to, so both arrows are hidden.
  EXPECT_EQ(ImageButton(TUTORIAL_BUTTON_PREV)->m_bShown, 0);
  EXPECT_EQ(ImageButton(TUTORIAL_BUTTON_NEXT)->m_bShown, 0);
  EXPECT_EQ(m_pages.m_pPagePicture, nullptr) << "t_store2 has no file: its place stays empty";
}

TEST_F(TutorialTest, TheGoThereButtonStandsOnlyOnTheFirstPageOfTheThirdCombatTopic) {
  struct Case {
    // nexts is the number of steps forward after choosing the topic. The third combat topic has
    // two pages, so one step hides the button and the second wraps to page 1 and shows it again.
    int chapter, topic, nexts, shown;
  } cases[] = {{2, 2, 0, 1}, {2, 2, 1, 0}, {2, 2, 2, 1}, {2, 1, 0, 0}, {0, 2, 0, 0}, {4, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chapter << "/" << c.topic << "+" << c.nexts);
    m_pages.OpenWith(c.chapter);
    m_pages.SelectTopic(c.topic);
    for (int i = 0; i < c.nexts; ++i) m_pages.NextPage();
    EXPECT_EQ(ImageButton(TUTORIAL_BUTTON_GO_THERE)->m_bShown, c.shown);
  }
}

TEST_F(TutorialTest, GoingThereWalksTheRaceToItsPlaceAndClosesThePages) {
  // A definition made outside any manager, used just for its race in m_byKind.
  BCVoUnitDef def{nullptr, 10000};
  m_me.m_pUnitDef = &def;
  struct Case {
    int race;
    float x, z;
  } cases[] = {{0, 25664, 4800}, {1, 7360, 9664}, {3, 7744, 28992}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.race);
    def.m_byKind = uint8_t(c.race);
    // Cleared for each race, so a target left from the row before cannot pass for this one's.
    g_FollowTable = FollowTable{};
    m_pages.OpenWith(2);
    m_pages.SelectTopic(2);
    Click(m_pages, ImageButton(TUTORIAL_BUTTON_GO_THERE));
    EXPECT_EQ(g_FollowTable.fTargetX, c.x);
    EXPECT_EQ(g_FollowTable.fTargetZ, c.z);
    EXPECT_EQ(m_pages.m_bVisible, 0);
  }
  // An unknown race or no player: nothing walks and the window stays.
  def.m_byKind = 7;
  g_FollowTable = FollowTable{};
  m_pages.OpenWith(2);
  // The callback is called directly, so the topic that shows the button need not be chosen. It
  // returns 0 and must leave both the window and the follow target alone.
  EXPECT_EQ(OnTutorialGoThereButton(0, 0, nullptr), 0);
  EXPECT_EQ(m_pages.m_bVisible, 1);
  EXPECT_EQ(g_FollowTable.fTargetX, 0.0f);
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(OnTutorialGoThereButton(0, 0, nullptr), 0);
  EXPECT_EQ(m_pages.m_bVisible, 1);
  // def is local to this test while m_me belongs to the fixture, so the pointer is taken back
  // before def goes out of scope.
  m_me.m_pUnitDef = nullptr;
}

// Race 2 (kind 14000) with three controlled units: the player walks toward
// the point on the mesh nearest its training place (3006) and the two
// others toward two further points of the ring around it (10001 each with
// its own id), three different points in all.
TEST_F(TutorialTest, Race2SendsEachControlledUnitToItsOwnPointAroundThePlace) {
  // These hide the window position of the same names: here they are the place in the world that
  // race 2 walks to.
  constexpr float kX = 26944, kZ = 29632;
  map_writer::MapSpec spec;
  spec.tiles = 256;  // 32768 units: the place lies inside
  ASSERT_EQ(map_writer::WriteMapFolder(m_dir, "tutorial", map_writer::MakeMap(spec)), 1);
  // The order matters: the navigation mesh is loaded for the map just read, and the path finder is
  // then set up on that terrain.
  ASSERT_EQ(g_bcTerrain.LoadForInterface("tutorial"), 1);
  ASSERT_EQ(g_bcTerrain.LoadNavMesh(nullptr), 1);  // the mesh over the whole map
  ASSERT_EQ(_G_InitAStarNav(&g_bcTerrain), 1);
  GameConnCapture capture;
  ASSERT_EQ(capture.Open(), 1);
  g_bcInstMgr.Init();
  BCVoUnitDef def{nullptr, 14000};
  def.m_byKind = 2;
  m_me.m_pUnitDef = &def;
  // The player stands 40 units short of the place on both axes, so there is a way to walk.
  m_me.SetPosF(kX - 40, 0, kZ - 40);
  m_me.m_bInWorld = 1;
  // The player comes first, and the order of the expected commands follows this array. The other
  // two places are null until the loop fills them.
  BCVoUnit* units[3] = {&m_me};
  for (int k = 1; k < 3; ++k) {
    units[k] = new BCVoUnit;  // owned by the registry
    units[k]->InitFromDef(nullptr);
    units[k]->SetPosF(kX + 40 * k, 0, kZ + 40);
    units[k]->m_bInWorld = 1;
    // The ids become 501 and 502, and the commands for these two units must carry them in
    // m_iParam2.
    ASSERT_NE(g_bcInstMgr.AddWithServerId(units[k], 500 + k), 0);
  }
  g_bcControlUnitSel.SelectMany(units, 3);
  ASSERT_EQ(g_bcControlUnitSel.m_iCount, 3);
  m_pages.OpenWith(2);
  m_pages.SelectTopic(2);
  Click(m_pages, ImageButton(TUTORIAL_BUTTON_GO_THERE));
  EXPECT_EQ(m_pages.m_bVisible, 0);
  // One flat mesh: each request's waypoint is its unit's point itself. A
  // creature's walk steps every followed creature again, so the first one
  // is asked twice.
  std::vector<std::pair<float, float>> points;
  std::vector<uint32_t> codes, ids;
  // The first wait uses the default time and the later ones 100 ms. An id of -1 means that nothing
  // more came and ends the loop.
  for (SentPacket packet = capture.Next(); packet.iMsgId != -1; packet = capture.Next(100)) {
    ASSERT_EQ(packet.iMsgId, 201);
    // Checked before the read, which takes a whole record from the body whatever its length.
    ASSERT_EQ(packet.body.size(), size_t(UNIT_CMD_SIZE));
    BSUnitCmd cmd = {};
    ReadUnitCmd(reinterpret_cast<const uint8_t*>(packet.body.data()), &cmd);
    // The record is packed: its fields are read by value.
    const uint32_t code = +cmd.m_iCmdCode, id = +cmd.m_iParam2;
    const float x = +cmd.m_fX, z = +cmd.m_fZ;
    // Drops a command just when it equals the one kept before it in code, id and point. A repeat
    // that came later, after another unit's command, would still break the expected lists.
    if (!codes.empty() && code == codes.back() && id == ids.back() && std::make_pair(x, z) == points.back()) continue;
    codes.push_back(code);
    ids.push_back(id);
    points.emplace_back(x, z);
  }
  EXPECT_EQ(codes, (std::vector<uint32_t>{3006, 10001, 10001}));
  EXPECT_EQ(ids, (std::vector<uint32_t>{0, 501, 502}));
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], std::make_pair(kX, kZ)) << "the player to the place";
  for (size_t a = 0; a < points.size(); ++a) {
    // The ring points may lie up to 16 units away on each axis, while the player's own point was
    // compared exactly above.
    EXPECT_LE(std::abs(points[a].first - kX), 16.0f) << a;
    EXPECT_LE(std::abs(points[a].second - kZ), 16.0f) << a;
    for (size_t b = a + 1; b < points.size(); ++b) EXPECT_NE(points[a], points[b]) << a << " " << b;
  }
  // The selection lets go of the units before the registry that owns two of them is cleared, and
  // the path finder goes before the terrain it was set up on.
  g_bcControlUnitSel.ReleaseAll();
  g_bcControlUnitSel.Clear();
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  capture.Close();
  FreeNavPathFinder();
  g_bcTerrain.FreeMap();
  m_me.m_pUnitDef = nullptr;
}

TEST_F(TutorialTest, ChaptersAndTopicsOutsideTheTablesOpenNothingAndLogOneLine) {
  // Chapters run from 0 to 8, so these are the value just below, the value just above and one far
  // outside.
  for (int chapter : {-1, 9, 1000}) {
    SCOPED_TRACE(chapter);
    ResetErrorLogs();
    m_pages.OpenWith(chapter);
    EXPECT_EQ(m_pages.m_bVisible, 0);
    EXPECT_EQ(ReadErrorLogs().size(), 1u);
    EXPECT_TRUE(ErrorLogged("no chapter " + std::to_string(chapter))) << JoinedErrorLogs();
  }
  struct Case {
    // Each topic lies just outside its chapter: chapter 2 has topics 0 to 4, chapter 1 has topic 0
    // alone and chapter 8 ends at 2.
    int chapter, topic;
  } topics[] = {{2, 5}, {2, -1}, {1, 1}, {8, 3}};
  for (const Case& c : topics) {
    SCOPED_TRACE(testing::Message() << c.chapter << "/" << c.topic);
    ResetErrorLogs();
    m_pages.OpenWith(c.chapter);
    m_pages.SelectTopic(c.topic);
    // The refused choice leaves the window on topic 0, where OpenWith had put it, with that
    // topic's page count.
    EXPECT_EQ(m_pages.m_iTopic, 0);
    EXPECT_EQ(m_pages.m_iPageCount, GetTutorialPageCount(c.chapter, 0));
    EXPECT_TRUE(ErrorLogged("has no topic")) << JoinedErrorLogs();
  }
  // A chapter button whose value the tables do not have: the index closes,
  // the pages stay shut.
  m_pages.Close();
  // The label is valid and gets its button; it is the value 12 that names no chapter.
  SetRecords({{1796, "Index", {{"Broken", 12}}}});
  OpenTutorialIndex();
  Click(m_index, m_index.m_apChoiceButtons[0]);
  EXPECT_EQ(m_pages.m_bVisible, 0);
}

// The page count comes from the built-in tables and the text and buttons from the script record,
// so a missing record takes away the latter and still leaves one page.
TEST_F(TutorialTest, AChapterWithoutARecordOpensWithoutTextOrButtons) {
  m_pages.OpenWith(1);
  EXPECT_EQ(m_pages.m_bVisible, 1);
  EXPECT_EQ(m_pages.m_aszRows[0][0], 0);
  EXPECT_EQ(m_pages.ChoiceCount(), 0);
  EXPECT_EQ(m_pages.m_iPageCount, 1);
}

TEST_F(TutorialTest, ARecordWithMoreThanTenChoicesShowsItsFirstTen) {
  RecordSpec big{1796, "Many", {}};
  static const char* const kLabels[] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11"};
  // The remainder keeps every value within chapters 0 to 8: c8 holds 8 and c9 starts again at 0.
  for (int i = 0; i < 12; ++i) big.choices.push_back({kLabels[i], i % 9});
  SetRecords({big});
  OpenTutorialIndex();
  ASSERT_EQ(m_index.ChoiceCount(), 10);
  EXPECT_EQ(m_index.m_iVisibleLines, 15);
  EXPECT_STREQ(m_index.m_apChoiceButtons[9]->m_szText, "c9");
}

// Topics and pages count from 0 and the picture names from 1: topic 4 of chapter 0 is t_move5. The
// page number is added just where a topic has several pages, as in t_store1_1. An unknown chapter
// or topic gives 0 pages and a null name.
TEST(TutorialTables, PageCountsAndNames) {
  struct Case {
    int chapter, topic, pages;
    const char* first;
  } cases[] = {{0, 0, 1, "t_move1"},   {0, 4, 1, "t_move5"},   {2, 1, 2, "t_combat2_1"}, {4, 0, 4, "t_store1_1"},
               {8, 2, 1, "t_sohwan3"}, {1, 1, 0, nullptr},     {9, 0, 0, nullptr},       {-1, 0, 0, nullptr},
               {2, 5, 0, nullptr},     {6, 0, 2, "t_jewel1_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chapter << "/" << c.topic);
    EXPECT_EQ(GetTutorialPageCount(c.chapter, c.topic), c.pages);
    const char* name = GetTutorialPictureName(c.chapter, c.topic, 0);
    EXPECT_EQ(name ? std::string(name) : "", c.first ? std::string(c.first) : "");
  }
  EXPECT_STREQ(GetTutorialPictureName(4, 0, 3), "t_store1_4");
  EXPECT_EQ(GetTutorialPictureName(4, 0, 4), nullptr);
  EXPECT_EQ(GetTutorialPictureName(4, 0, 99), nullptr);
  EXPECT_EQ(GetTutorialChapterScript(8), 1801);
  // 0 means that the chapter exists but has no script record, while -1 means that there is no such
  // chapter.
  EXPECT_EQ(GetTutorialChapterScript(3), 0);
  EXPECT_EQ(GetTutorialChapterScript(9), -1);
}

// Stands in for the font's measuring, so that line widths are exact numbers: 42 bytes make 420.
int TenPerByte(const char* text, void*) { return 10 * int(std::strlen(text)); }

TEST(TutorialWrap, BreakTagsInAnyCaseAndTenLines) {
  const TaggedTextWrap wrap{TUTORIAL_TEXT_LINES, TUTORIAL_LINE_WIDTH, 0, TUTORIAL_ROW_SIZE};
  // The buffer is not initialised and is used again for each text, so the check that the rows
  // after the last are empty holds just if WrapTaggedText clears them.
  char rows[TUTORIAL_TEXT_ROWS][TUTORIAL_ROW_SIZE];
  // An empty line comes out as a single space, a tag other than a break stays in the text as it
  // is, and lines after the tenth are dropped.
  struct Case {
    const char* text;
    std::vector<std::string> rows;
  } cases[] = {
      {"a<BR>b<Br>c<bR>d", {"a", "b", "c", "d"}},
      {"a<br><br>b", {"a", " ", "b"}},
      {"say <qo>x", {"say <qo>x"}},
      {"1<br>2<br>3<br>4<br>5<br>6<br>7<br>8<br>9<br>10<br>11<br>12",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int n = WrapTaggedText(c.text, wrap, TenPerByte, nullptr, &rows[0][0], TUTORIAL_TEXT_ROWS);
    ASSERT_EQ(n, int(c.rows.size()));
    for (int i = 0; i < TUTORIAL_TEXT_ROWS; ++i) EXPECT_EQ(rows[i], i < n ? c.rows[size_t(i)] : std::string());
  }
  // 42 bytes fit 426 pixels; the 43rd begins the next line.
  const std::string long43(43, 'x');
  // At ten pixels a byte, 42 bytes take 420 and a 43rd would take 430, more than 426. The text has
  // no space to break at, so it is cut inside the word.
  ASSERT_EQ(WrapTaggedText(long43.c_str(), wrap, TenPerByte, nullptr, &rows[0][0], TUTORIAL_TEXT_ROWS), 2);
  EXPECT_EQ(std::string(rows[0]), std::string(42, 'x'));
  EXPECT_EQ(std::string(rows[1]), "x");
}

}  // namespace
