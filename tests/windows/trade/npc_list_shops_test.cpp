// The NPC skill shop (window 3) and riding-animal shop (window 7) on the
// recording device: which rows an NPC's list gives, the arrows and the thumb
// drags, the kind rules of the NPCs, ids without a definition, and the learn
// and buy buttons checked byte for byte at a loopback server.
#include "windows/trade/npc_list_shops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/defs/npc_trade_list.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "support/game_conn_capture.h"
#include "support/numbered_texts.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/tooltip_box.h"
#include "uimgr/npc/shop_callbacks.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "uimgr/ui_layout.h"
#include "windows/quest/npc_dialog.h"
#include "windows/trade/skill_shop_list.h"

namespace {

// Every byte of the tick and the actor id differs, so swapped or cut fields show up when a sent
// body is compared.
constexpr uint32_t kTick = 0x01020304;
constexpr uint32_t kActor = 0x0A0B0C0D;
constexpr int kSkillNpc = 18002, kAnimalNpc = 18006;
constexpr int kFirstSkill = 42100;   // skill definitions kFirstSkill ...
constexpr int kFirstAnimal = 19600;  // animal definitions kFirstAnimal ...

TEST(ListShopThumb, OffsetIsMinusOneWhileTheListFits) {
  struct Row {
    int first, count, rows, travel, want;
  } rows[] = {
      {0, 0, 8, 345, -1},   {0, 7, 8, 345, -1},   {0, 8, 8, 345, -1}, {0, 9, 8, 345, 0},   {1, 9, 8, 345, 345},
      {4, 12, 8, 345, 345}, {2, 12, 8, 345, 172}, {0, 6, 6, 306, -1}, {3, 9, 6, 306, 306}, {1, 9, 6, 306, 102},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ListShopThumbOffset(r.first, r.count, r.rows, r.travel), r.want) << r.first << " of " << r.count;
}

// The first row is (count - rows) * (y - top) / track + 0.49, cut to a whole number and held
// between 0 and count - rows. The track used for dragging (327 or 297) is not the travel used for
// drawing (345 or 306).
TEST(ListShopThumb, DragGivesARowWithinTheListAndNothingWhenItFits) {
  // A top other than zero shows that y is taken relative to it.
  constexpr int kTop = 100;
  struct Row {
    int y, track, count, rows, want;
  } rows[] = {
      {kTop - 50, 327, 20, 8, 0},     // above the track: row 0
      {kTop + 1000, 327, 20, 8, 12},  // below it: count - rows
      {kTop + 327, 327, 20, 8, 12},   // its bottom
      {kTop + 150, 327, 20, 8, 5},    // 12 * 150 / 327 = 5.50 -> 5.99 -> 5
      {kTop + 147, 327, 20, 8, 5},    // 5.39 + 0.49 = 5.88 -> 5
      {kTop + 136, 327, 20, 8, 5},    // 4.99 + 0.49 = 5.48 -> 5 (the rounding)
      {kTop + 51, 103, 100, 3, 48},   // 97 * 51 / 103 + 0.49 = 48.52
      {kTop + 297, 297, 9, 6, 3},     // the animal track's bottom
      {kTop + 148, 297, 9, 6, 1},     // 3 * 148 / 297 = 1.49 + 0.49 -> 1
      {kTop + 200, 327, 8, 8, -1},    // fits: nothing to drag
      {kTop + 200, 297, 3, 6, -1},    // fits
  };
  for (const Row& r : rows)
    EXPECT_EQ(ListShopDragFirst(r.y, kTop, r.track, r.count, r.rows), r.want) << r.y - kTop << " of " << r.count;
}

// Page 0 means that there is no page to show. For the animal shop that covers both a kind the NPC
// sells to, such as 12000 and 12001 at 18006, and an NPC without a kind rule, such as 18400.
TEST(ListShopKinds, DialogPagesOfTheNpcs) {
  struct Row {
    int npc, page;
  } skills[] = {{18001, 0}, {18002, 7}, {18003, 8}, {18004, 9}, {18005, 10}, {18006, 0}};
  for (const Row& r : skills) EXPECT_EQ(SkillShopDialogPage(r.npc), r.page) << r.npc;
  struct Kind {
    int npc, kind, page;
  } animals[] = {{18006, 12000, 0}, {18006, 12001, 0},   {18006, 10000, 12},  {18006, 14000, 12},
                 {18101, 10000, 0}, {18101, 10010, 0},   {18101, 12000, 503}, {18101, 13000, 503},
                 {18301, 14000, 0}, {18301, 10000, 509}, {18400, 13000, 0},   {18400, 12000, 0}};
  for (const Kind& k : animals) EXPECT_EQ(AnimalShopDialogPage(k.npc, k.kind), k.page) << k.npc << " " << k.kind;
}

// A riding animal: a unit definition with a price and a required level.
class AnimalDef : public BCVoUnitDef {
 public:
  // The id is passed to the base class and also stored in m_iDefId.
  AnimalDef(int id, int64_t price, int level) : BCVoUnitDef(&g_bcVoDefMgr, id), m_price(price), m_level(level) {
    m_iDefId = id;
  }
  int64_t GetPriceA() override { return m_price; }
  int GetRequiredLevel() override { return m_level; }
  int64_t m_price;
  int m_level;
};

// Runs both shops inside the global UI manager, with m_me as the player. Tests fill
// g_bcNpcTradeList through List, open a shop with OpenWith, act through clicks or mouse handlers,
// then read rows, message boxes, chat lines or the captured packets.
class NpcListShopsTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // Each text is registered under its number, so an expectation such as "text 13" names exactly
    // the message that was chosen.
    const int texts[] = {12, 13, 15, 22, 33, 38, 57, 58, 369, 789, 796, 1124, 1137, 1139, 1140};
    InsertNumberedTexts(texts);
    g_iNationCode = 0;
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    // The manager created these panels in InitAs; the fixture only borrows them. The cast also
    // checks that each index holds the right class.
    m_skills = dynamic_cast<BCSkillTradePanel*>(g_bcUI.GetPanel(SKILL_TRADE_PANEL_INDEX));
    m_animals = dynamic_cast<BCAnimalTradePanel*>(g_bcUI.GetPanel(ANIMAL_TRADE_PANEL_INDEX));
    ASSERT_NE(m_skills, nullptr);
    ASSERT_NE(m_animals, nullptr);
    // A dialog is made only if the slot is empty. m_dialog stays null otherwise, which tells
    // TearDown whether there is one to delete.
    if (!g_bcUI.m_apNpcDialogs[0]) {
      m_dialog = new BCNpcDialog;
      g_bcUI.m_apNpcDialogs[0] = m_dialog;
    }
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    // Level and money are enough for every skill these tests define (at most level 29 and price
    // 119, for i = 19) and for the default animal, so refusals come only where a test lowers them.
    m_me.m_wLevel = 30;
    m_me.m_i64Money = 1000;
    m_me.m_iServerId = int32_t(kActor);
    // The skill shop does not open for a player without this record.
    if (!m_me.m_unitPD) m_me.m_unitPD = new BSUnitPD;
    g_bcMyUnit.Set(&m_me);
    g_iServerTick = kTick;
    g_bZoneActive = 1;
    // The throttle is a global, so a purchase in an earlier test could otherwise hold back the
    // first one here.
    g_animalBuyThrottle.Reset();
    // No pick-up option of an earlier test refuses the companion.
    g_playerBlockValues.awValues62[0] = 0;
    // Time stands still unless a test advances it, which makes the limit of the buy throttle exact
    // to the millisecond.
    PlatSetFakeClock(100000);
    g_bcNpcTradeList.Clear();
    // Four records cover the test that gives a list to each of the NPCs 18002 to 18005.
    ASSERT_EQ(g_bcNpcTradeList.Alloc(4), 1);
    // The result is dropped on purpose: lines left over from the setup must not appear in a test's
    // own take.
    TakeSystemChatLines();
  }
  void TearDown() override {
    if (m_conn) m_conn->Close();
    delete m_conn;
    m_skills->Close();
    m_animals->Close();
    if (m_dialog) {
      // The slot is emptied before the dialog is deleted, so that g_bcUI is not left with a
      // pointer to a dead object.
      g_bcUI.m_apNpcDialogs[0] = nullptr;
      delete m_dialog;
    }
    g_bcNpcTradeList.Clear();
    ClearSkillShopList();
    PlatClearFakeClock();
    g_bZoneActive = 0;
    g_iNationCode = 0;
    // m_me dies with the fixture while g_bcMyUnit is global, so the link is cut here.
    g_bcMyUnit.Reset();
    UIManagerTest::TearDown();
  }
  // Skill definitions kFirstSkill .. kFirstSkill + n - 1 (price 100 + i,
  // level 10 + i).
  static void Skills(int n) {
    // Price and level both follow the index, so a wrong row shows up as a wrong number: skill 3
    // costs 103 and needs level 13.
    for (int i = 0; i < n; ++i) {
      auto* def = new BCEquipmentDef(&g_bcVoDefMgr, kFirstSkill + i);
      def->m_iDefId = kFirstSkill + i;
      def->m_iPriceA = 100 + i;
      def->m_iRequiredLevel = 10 + i;
      EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(kFirstSkill + i)), 1);
    }
  }
  static AnimalDef* Animal(int id, int64_t price = 500, int level = 20) {
    auto* def = new AnimalDef(id, price, level);
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    return def;
  }
  // The NPC's first trade list.
  static void List(int index, int npc, const std::vector<int>& ids) {
    // The tests number the records from 0 and use a new index for each further NPC.
    ASSERT_EQ(g_bcNpcTradeList.AddRecord(index, npc), 1);
    BSNpcTradeRecord* list = g_bcNpcTradeList.Find(npc, 0);
    ASSERT_NE(list, nullptr);
    list->iItemCount = int(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) list->aiItems[i] = ids[i];
  }
  static std::vector<int> Range(int first, int n) {
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(first + i);
    return ids;
  }
  // The skill ids the learn buttons name, -1 for a disabled button.
  std::vector<int> LearnRows() const {
    std::vector<int> out;
    // Besides collecting the ids, this checks two rules in each row: the picture and the button
    // are shown or hidden together, and a hidden button carries no id.
    for (int k = 0; k < SKILL_TRADE_ROWS; ++k) {
      const BCButton* b = m_skills->m_apButtons[SKILL_TRADE_FIRST_LEARN + k];
      out.push_back(b->m_bShown ? int(b->m_iLArg1) : -1);
      EXPECT_EQ(m_skills->m_rows[k].m_bVisible, b->m_bShown) << "row " << k;
      if (!b->m_bShown) {
        EXPECT_EQ(b->m_iLArg1, 0) << "row " << k;
      }
    }
    return out;
  }
  std::vector<int> BuyRows() const {
    std::vector<int> out;
    // The same two checks as in LearnRows, for the six animal rows.
    for (int k = 0; k < ANIMAL_TRADE_ROWS; ++k) {
      const BCButton* b = m_animals->m_apButtons[ANIMAL_TRADE_FIRST_BUY + k];
      out.push_back(b->m_bShown ? int(b->m_iLArg1) : -1);
      EXPECT_EQ(m_animals->m_rows[k].m_bVisible, b->m_bShown) << "row " << k;
      if (!b->m_bShown) {
        EXPECT_EQ(b->m_iLArg1, 0) << "row " << k;
      }
    }
    return out;
  }
  // A left click on the window's button: down and up at its corner.
  static void Click(BCPanel* w, int id) {
    const BCButton* b = w->m_apButtons[id];
    ASSERT_NE(b, nullptr);
    // The corner is used because it is a point that still hits when no picture gives the button a
    // size.
    const int x = b->m_iLeft, y = b->m_iTop;
    w->OnLButtonDown(x, y);
    w->OnLButtonUp(x, y);
  }
  void Connect() {
    // Only tests that look at packets connect; TearDown closes and deletes the capture.
    m_conn = new GameConnCapture;
    ASSERT_EQ(m_conn->Open(), 1);
  }
  std::string NextBody(int timeoutMs = 300) {
    const SentPacket p = m_conn->Next(timeoutMs);
    // An empty string stands for nothing arriving in time, so comparing with "" proves that
    // nothing was sent. Tests pass 100 ms for that, since such a call waits out its whole timeout.
    if (p.iMsgId == -1) return "";
    EXPECT_EQ(p.iMsgId, 201);
    return p.body;
  }
  static std::string Cmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0) {
    // The expected body uses the tick and actor set up in SetUp, so a match also covers those
    // fields.
    return UnitCmdBody(kTick, code, kActor, p1, p2, 0);
  }
  static std::string BoxLine() {
    BCMessageMenu* box = g_bcUI.GetMsgBox(0);
    // A box that is not open gives an empty string, so a missing message fails the comparison
    // instead of reading an old line.
    return box && box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }

  // Both panels belong to g_bcUI and are not deleted here.
  BCSkillTradePanel* m_skills = nullptr;
  BCAnimalTradePanel* m_animals = nullptr;
  BCNpcDialog* m_dialog = nullptr;
  BCVoUnit m_me;
  GameConnCapture* m_conn = nullptr;
};

TEST_F(NpcListShopsTest, TenSkillsWithThreeKnownListSevenWithoutAThumb) {
  Skills(10);
  List(0, kSkillNpc, Range(kFirstSkill, 10));
  // Known skills are left out of the list and the later ones move up: 1, 4 and 8 go, seven stay,
  // and the eighth row has nothing to show.
  for (int known : {1, 4, 8}) m_me.AddSkill(kFirstSkill + known, 1, 1);
  m_skills->OpenWith(kSkillNpc);
  ASSERT_EQ(m_skills->m_bVisible, 1);
  EXPECT_EQ(m_skills->m_iCount, 7);
  EXPECT_EQ(g_skillShopCount, 7);
  EXPECT_EQ(m_skills->ThumbOffset(), -1);
  const int f = kFirstSkill;
  EXPECT_EQ(LearnRows(), (std::vector<int>{f, f + 2, f + 3, f + 5, f + 6, f + 7, f + 9, -1}));
  // A list that fits: the arrows and a drag change nothing.
  m_skills->TradeListDown();
  // With no thumb there is nothing to grab, so the flag is set by hand. The move is still answered
  // with 1, but the -1 from the drag calculation must not become the first row.
  m_skills->m_bDragging = 1;
  EXPECT_EQ(m_skills->OnMouseMove(0, m_skills->m_iTop + 2000), 1);
  EXPECT_EQ(m_skills->m_iFirst, 0);
  m_skills->m_bDragging = 0;
  // The rows are rebuilt on every opening.
  m_me.AddSkill(f, 1, 1);
  // Skill f has just been learned. Skill f + 1 was already known, so the list now starts at f + 2
  // and holds six.
  m_skills->Reopen();
  EXPECT_EQ(m_skills->m_iCount, 6);
  EXPECT_EQ(LearnRows()[0], f + 2);
}

TEST_F(NpcListShopsTest, TwelveSkillsScrollRowByRowToTheLastEight) {
  Skills(12);
  List(0, kSkillNpc, Range(kFirstSkill, 12));
  m_skills->OpenWith(kSkillNpc);
  ASSERT_EQ(m_skills->m_bVisible, 1);
  EXPECT_EQ(m_skills->ThumbOffset(), 0);
  // Twelve entries in eight rows leave four steps. Button 3 moves down one row and button 1 moves
  // back up.
  for (int press = 1; press <= 4; ++press) {
    Click(m_skills, 3);
    EXPECT_EQ(m_skills->m_iFirst, press);
  }
  EXPECT_EQ(LearnRows(), Range(kFirstSkill + 4, 8)) << "entries 4 to 11";
  // At the last step the offset is the full travel: 345 * 4 / 4.
  EXPECT_EQ(m_skills->ThumbOffset(), 345);
  Click(m_skills, 3);
  EXPECT_EQ(m_skills->m_iFirst, 4) << "a fifth press changes nothing";
  Click(m_skills, 1);
  EXPECT_EQ(m_skills->m_iFirst, 3);
  EXPECT_EQ(LearnRows(), Range(kFirstSkill + 3, 8));
}

TEST_F(NpcListShopsTest, TheSkillThumbDragsWithinItsTrack) {
  // Twenty skills leave 20 - 8 = 12 steps along the track.
  Skills(20);
  List(0, kSkillNpc, Range(kFirstSkill, 20));
  m_skills->OpenWith(kSkillNpc);
  ASSERT_EQ(m_skills->m_bVisible, 1);
  // This is where the thumb rests at row 0, and the drags below count their distance from the same
  // height.
  const int tx = m_skills->m_iLeft + SKILL_TRADE_THUMB_DX, ty = m_skills->m_iTop + SKILL_TRADE_THUMB_DY;
  EXPECT_EQ(m_skills->m_iThumbX, tx);
  EXPECT_EQ(m_skills->m_iThumbY, ty);
  // Two pixels left of and above the thumb still take it; three do not.
  m_skills->OnLButtonDown(tx - 3, ty + 5);
  EXPECT_EQ(m_skills->m_bDragging, 0);
  m_skills->OnLButtonDown(tx - 2, ty - 2);
  EXPECT_EQ(m_skills->m_bDragging, 1);
  m_skills->OnMouseMove(tx, ty + 136);
  // 4.99 + 0.49 = 5.48 is cut to 5; without the added 0.49 the result would be 4.
  EXPECT_EQ(m_skills->m_iFirst, 5) << "12 x 136 / 327 + 0.49";
  EXPECT_EQ(LearnRows()[0], kFirstSkill + 5);
  m_skills->OnMouseMove(tx, ty + 5000);
  EXPECT_EQ(m_skills->m_iFirst, 12);
  EXPECT_EQ(LearnRows(), Range(kFirstSkill + 12, 8)) << "the last eight";
  // A height above the track gives row 0, not a negative row.
  m_skills->OnMouseMove(tx, 0);
  EXPECT_EQ(m_skills->m_iFirst, 0);
  m_skills->OnLButtonUp(tx, ty);
  EXPECT_EQ(m_skills->m_bDragging, 0);
  // The same move reached row 12 earlier, so only the ended drag keeps the list still.
  m_skills->OnMouseMove(tx, ty + 5000);
  EXPECT_EQ(m_skills->m_iFirst, 0) << "no drag after the release";
  m_skills->Close();
  // The three handlers share one signature, so a single loop can check that a hidden window
  // reports each event as not handled.
  for (auto handler :
       {&BCSkillTradePanel::OnMouseMove, &BCSkillTradePanel::OnLButtonDown, &BCSkillTradePanel::OnLButtonUp})
    EXPECT_EQ((m_skills->*handler)(tx, ty), 0) << "hidden";
}

TEST_F(NpcListShopsTest, OtherKindsMeetTheSkillNpcsDialogPage) {
  Skills(3);
  // Each of these NPCs gets a list, so a shop that stays shut in the cases below is shut by the
  // player's kind and not by a missing list.
  for (int npc = 18002; npc <= 18005; ++npc) List(npc - 18002, npc, Range(kFirstSkill, 3));
  BCNpcDialog* dialog = g_bcUI.m_apNpcDialogs[0];
  // scriptId is the page the dialog should hold afterwards, and -1 means it was left alone. At
  // 18400 a foreign kind gets neither shop nor page, while 12001 is accepted just as 12000 is.
  struct Case {
    int kind, npc;
    int shown, scriptId;
  } cases[] = {{13000, 18003, 0, 8},  {10000, 18002, 0, 7},  {14000, 18005, 0, 10},
               {13001, 18400, 0, -1}, {12001, 18004, 1, -1}, {12000, 18002, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.npc));
    // The dialog is set back to values no page has, so that each case sees only its own change.
    dialog->m_iScriptId = -1;
    dialog->m_iNpcKind = 0;
    m_me.m_iDefId = c.kind;
    m_skills->OpenWith(c.npc);
    EXPECT_EQ(m_skills->m_bVisible, c.shown);
    EXPECT_EQ(dialog->m_iScriptId, c.scriptId);
    if (c.scriptId > 0) {
      EXPECT_EQ(dialog->m_iNpcKind, c.npc);
    }
  }
  // A learner's window open from before closes when another kind opens it.
  m_me.m_iDefId = 12000;
  m_skills->OpenWith(18002);
  ASSERT_EQ(m_skills->m_bVisible, 1);
  m_me.m_iDefId = 13000;
  // The refused opening also has to close what was there, not merely leave it unopened.
  m_skills->OpenWith(18002);
  EXPECT_EQ(m_skills->m_bVisible, 0);
}

TEST_F(NpcListShopsTest, NoListOrNoItemRecordOpensNoSkillShop) {
  Skills(3);
  m_skills->OpenWith(kSkillNpc);
  EXPECT_EQ(m_skills->m_bVisible, 0) << "no trade list";
  // From here on the list exists, so the next two refusals come from the player's side alone.
  List(0, kSkillNpc, Range(kFirstSkill, 3));
  BSUnitPD* pd = m_me.m_unitPD;
  m_me.m_unitPD = nullptr;
  m_skills->OpenWith(kSkillNpc);
  EXPECT_EQ(m_skills->m_bVisible, 0) << "no item record";
  // The record is put back before the next step, so that each step lacks just one thing.
  m_me.m_unitPD = pd;
  g_bcMyUnit.Reset();
  m_skills->OpenWith(kSkillNpc);
  EXPECT_EQ(m_skills->m_bVisible, 0) << "no player";
  g_bcMyUnit.Set(&m_me);
  // With everything in place the same call succeeds, which shows that each missing part was the
  // reason for its refusal.
  m_skills->OpenWith(kSkillNpc);
  EXPECT_EQ(m_skills->m_bVisible, 1);
}

TEST_F(NpcListShopsTest, UndefinedIdsLeaveTheirRowsHiddenAndButtonsOff) {
  Skills(2);
  // An undefined id keeps its place in the list: the second row stays empty and the next skill
  // appears in the third, not in the second.
  List(0, kSkillNpc, {kFirstSkill, 99001, kFirstSkill + 1});
  m_skills->OpenWith(kSkillNpc);
  ASSERT_EQ(m_skills->m_bVisible, 1);
  EXPECT_EQ(LearnRows(), (std::vector<int>{kFirstSkill, -1, kFirstSkill + 1, -1, -1, -1, -1, -1}));
  Animal(kFirstAnimal);
  // A skill (an item definition) is no riding animal either.
  List(1, kAnimalNpc, {kFirstAnimal, 99002, kFirstSkill});
  m_animals->OpenWith(kAnimalNpc);
  ASSERT_EQ(m_animals->m_bVisible, 1);
  EXPECT_EQ(BuyRows(), (std::vector<int>{kFirstAnimal, -1, -1, -1, -1, -1}));
}

TEST_F(NpcListShopsTest, MoreUnknownSkillsThanTheListHoldsAreClipped) {
  // 300 ids are more than SKILL_SHOP_LIST_SIZE, and only the first of them gets a definition.
  // Undefined ids count as well, so the list fills up to its limit.
  std::vector<int> ids = Range(kFirstSkill, 300);
  List(0, kSkillNpc, ids);
  Skills(1);
  m_skills->OpenWith(kSkillNpc);
  ASSERT_EQ(m_skills->m_bVisible, 1);
  EXPECT_EQ(m_skills->m_iCount, SKILL_SHOP_LIST_SIZE);
  // SetFirst keeps the first row between 0 and count - rows, whatever it is given, so the eight
  // rows stay within the list.
  m_skills->SetFirst(100000);
  EXPECT_EQ(m_skills->m_iFirst, SKILL_SHOP_LIST_SIZE - SKILL_TRADE_ROWS);
  m_skills->SetFirst(-5);
  EXPECT_EQ(m_skills->m_iFirst, 0);
}

TEST_F(NpcListShopsTest, LearningSendsTheSkillAndClosesTheShop) {
  Skills(12);
  List(0, kSkillNpc, Range(kFirstSkill, 12));
  Connect();
  m_skills->OpenWith(kSkillNpc);
  ASSERT_EQ(m_skills->m_bVisible, 1);
  // Skill i needs level 10 + i, so level 12 is just enough for row 2 and one short for row 3.
  m_me.m_wLevel = 12;
  // Row 3: skill 3, level 13 is too high.
  Click(m_skills, SKILL_TRADE_FIRST_LEARN + 3);
  EXPECT_EQ(BoxLine(), "text 13");
  EXPECT_EQ(NextBody(100), "");
  // The box is closed so that the next BoxLine reads the next refusal and not this one.
  g_bcUI.CloseMsgBox();
  m_me.m_i64Money = 100;
  // The level is met here (11 against 12), so the price of 101 against 100 is the only reason to
  // refuse.
  Click(m_skills, SKILL_TRADE_FIRST_LEARN + 1);
  EXPECT_EQ(BoxLine(), "text 12") << "price 101";
  g_bcUI.CloseMsgBox();
  m_me.m_i64Money = 1000;
  Click(m_skills, SKILL_TRADE_FIRST_LEARN + 2);
  // The level equals the requirement exactly, and that is enough. The skill id travels as the
  // first parameter and the second is 0.
  EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_SKILL_BUY, kFirstSkill + 2, 0));
  EXPECT_EQ(m_skills->m_bVisible, 0);
}

TEST_F(NpcListShopsTest, TheAnimalShopOpensForItsKindsOnly) {
  for (int i = 0; i < 3; ++i) Animal(kFirstAnimal + i);
  List(0, kAnimalNpc, Range(kFirstAnimal, 3));
  List(1, 18101, Range(kFirstAnimal, 3));
  List(2, 18301, Range(kFirstAnimal, 3));
  struct Case {
    // Page 0 means that the shop opens. Any other number is the dialog page asked for in place of
    // the shop.
    int npc, kind, page;
  } cases[] = {{18101, 10000, 0}, {18101, 10010, 0},  {18101, 12000, 503}, {18101, 14000, 503},
               {18006, 12001, 0}, {18006, 13000, 12}, {18301, 14000, 0},   {18301, 12000, 509}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.npc) + " " + std::to_string(c.kind));
    // A window left open by the case before would look like a success in this one.
    m_animals->Close();
    m_me.m_iDefId = c.kind;
    m_animals->OpenWith(c.npc);
    EXPECT_EQ(m_animals->m_bVisible, c.page == 0 ? 1 : 0);
    // Unlike the skill shop's page, which is read from the dialog itself, this request is read
    // from the UI event queue. There is room for two, so a second event would be noticed.
    UIEvent events[2];
    const int n = g_bcUI.TakePendingEvents(events, 2);
    if (c.page == 0) {
      EXPECT_EQ(n, 0);
      EXPECT_EQ(BuyRows(), (std::vector<int>{kFirstAnimal, kFirstAnimal + 1, kFirstAnimal + 2, -1, -1, -1}));
    } else {
      ASSERT_EQ(n, 1);
      EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_OPEN);
      EXPECT_EQ(events[0].a, c.npc);
      EXPECT_EQ(events[0].c, c.page);
    }
  }
}

TEST_F(NpcListShopsTest, TheAnimalArrowsAndThumbMoveTheRows) {
  for (int i = 0; i < 9; ++i) Animal(kFirstAnimal + i);
  List(0, kAnimalNpc, Range(kFirstAnimal, 9));
  m_animals->OpenWith(kAnimalNpc);
  ASSERT_EQ(m_animals->m_bVisible, 1);
  EXPECT_EQ(m_animals->m_iCount, 9);
  // ListDown moves towards the start of the list and ListUp towards its end. The result is 0 when
  // the list scrolls but is already at that end.
  EXPECT_EQ(m_animals->ListDown(), 0) << "the up arrow at the first row";
  // Nine animals in six rows leave three steps, so the fourth press has no effect.
  for (int press = 1; press <= 4; ++press) Click(m_animals, 3);
  EXPECT_EQ(m_animals->m_iFirst, 3) << "the down arrow stops at the last six";
  EXPECT_EQ(BuyRows(), Range(kFirstAnimal + 3, 6));
  EXPECT_EQ(m_animals->ThumbOffset(), 306);
  Click(m_animals, 1);
  EXPECT_EQ(m_animals->m_iFirst, 2);
  // The thumb (two pixels wider on each side) at offset 204.
  const int tx = m_animals->m_iThumbX, ty = m_animals->m_iThumbY + m_animals->ThumbOffset();
  // The area that takes the click moves with the thumb: ty includes the offset 306 * 2 / 3 = 204.
  // Three pixels past the right edge misses, two still hits.
  m_animals->OnLButtonDown(tx + LIST_SHOP_THUMB_W + 3, ty);
  EXPECT_EQ(m_animals->m_bDragging, 0);
  m_animals->OnLButtonDown(tx + LIST_SHOP_THUMB_W + 2, ty + LIST_SHOP_THUMB_H + 2);
  EXPECT_EQ(m_animals->m_bDragging, 1);
  // The drag is measured from the top of the track and not from where the thumb was taken, so a
  // height above it goes straight to row 0.
  m_animals->OnMouseMove(tx, m_animals->m_iTop + ANIMAL_TRADE_THUMB_DY - 40);
  EXPECT_EQ(m_animals->m_iFirst, 0);
  m_animals->OnMouseMove(tx, m_animals->m_iTop + ANIMAL_TRADE_THUMB_DY + 148);
  // 1.49 + 0.49 = 1.98 is cut to 1.
  EXPECT_EQ(m_animals->m_iFirst, 1) << "3 x 148 / 297 + 0.49";
  m_animals->OnMouseMove(tx, m_animals->m_iTop + 4000);
  EXPECT_EQ(m_animals->m_iFirst, 3);
  m_animals->OnLButtonUp(tx, ty);
  m_animals->Close();
  EXPECT_EQ(m_animals->OnLButtonDown(tx, ty), 0);
  EXPECT_EQ(m_animals->OnMouseMove(tx, ty), 0);
}

TEST_F(NpcListShopsTest, SixAnimalsFitAndTheirDragChangesNothing) {
  // Six is the limit case: as many animals as rows, so nothing scrolls.
  for (int i = 0; i < 6; ++i) Animal(kFirstAnimal + i);
  List(0, kAnimalNpc, Range(kFirstAnimal, 6));
  m_animals->OpenWith(kAnimalNpc);
  ASSERT_EQ(m_animals->m_bVisible, 1);
  EXPECT_EQ(BuyRows(), Range(kFirstAnimal, 6));
  EXPECT_EQ(m_animals->ThumbOffset(), -1);
  // For a list that fits, both arrows return 1 and not the 0 given at the end of a longer list.
  EXPECT_EQ(m_animals->ListUp(), 1);
  EXPECT_EQ(m_animals->ListDown(), 1);
  // No thumb is shown that could be taken, so the drag is started by hand.
  m_animals->m_bDragging = 1;
  m_animals->OnMouseMove(0, m_animals->m_iTop + 1000);
  EXPECT_EQ(m_animals->m_iFirst, 0);
}

TEST_F(NpcListShopsTest, ABuyClickSendsOnceInTwoSecondsAndACompanionRefuses) {
  Animal(kFirstAnimal);
  List(0, kAnimalNpc, {kFirstAnimal});
  Connect();
  m_animals->OpenWith(kAnimalNpc);
  ASSERT_EQ(m_animals->m_bVisible, 1);
  Click(m_animals, ANIMAL_TRADE_FIRST_BUY);
  EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_ANIMAL_BUY, kFirstAnimal));
  EXPECT_EQ(m_animals->m_bVisible, 1) << "the window stays open";
  // Exactly 2,000 ms later is still too early; the click goes through from 2,001 ms on. The
  // refused click does not restart the wait, since the one a millisecond after it is sent.
  PlatAdvanceFakeClock(2000);
  Click(m_animals, ANIMAL_TRADE_FIRST_BUY);
  EXPECT_EQ(NextBody(100), "") << "within 2,000 ms nothing is sent";
  PlatAdvanceFakeClock(1);
  Click(m_animals, ANIMAL_TRADE_FIRST_BUY);
  EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_ANIMAL_BUY, kFirstAnimal));
  // The long wait rules out the throttle, so the refusal below comes from the companion flag
  // alone.
  PlatAdvanceFakeClock(5000);
  m_me.m_dwCompanionFlags |= 0x1u;
  Click(m_animals, ANIMAL_TRADE_FIRST_BUY);
  EXPECT_EQ(BoxLine(), "text 15");
  EXPECT_EQ(NextBody(100), "");
}

TEST_F(NpcListShopsTest, TheGlobalEditionAsksForTheRegionsRidingSkill) {
  Animal(kFirstAnimal);
  List(0, kAnimalNpc, {kFirstAnimal});
  Connect();
  g_iNationCode = 4;
  BCVoUnitDef classDef(nullptr, 30001);
  // classDef is local to this test, so the pointer to it is cleared again at the end, before
  // TearDown uses m_me.
  m_me.m_pUnitDef = &classDef;
  m_animals->OpenWith(kAnimalNpc);
  ASSERT_EQ(m_animals->m_bVisible, 1);
  struct Case {
    int region, skill;
    const char* line;
  } cases[] = {{0, 42356, "text 1137"}, {2, 42961, "text 1140"}, {3, 42621, "text 1139"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    // The region is read from the kind of the player's unit definition, so changing this byte
    // moves the player to the next case.
    classDef.m_byKind = uint8_t(c.region);
    Click(m_animals, ANIMAL_TRADE_FIRST_BUY);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(NextBody(100), "");
    m_me.AddSkill(c.skill, 1, 1);
    // The clock has not moved since the refused click, so this one being sent shows that a refusal
    // does not start the throttle.
    Click(m_animals, ANIMAL_TRADE_FIRST_BUY);
    EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_ANIMAL_BUY, kFirstAnimal));
    // One millisecond past the limit, so that the next region's purchase is not held back by this
    // one.
    PlatAdvanceFakeClock(2001);
  }
  classDef.m_byKind = 1;
  Click(m_animals, ANIMAL_TRADE_FIRST_BUY);
  EXPECT_EQ(NextBody(), Cmd(SHOP_CMD_ANIMAL_BUY, kFirstAnimal)) << "region 1 asks for no skill";
  m_me.m_pUnitDef = nullptr;
}

TEST_F(NpcListShopsTest, ThePointedRowShowsItsPriceAndLevel) {
  Skills(3);
  auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(kFirstSkill + 1));
  ASSERT_NE(def, nullptr);
  // The name is needed because it opens the first tooltip line checked below.
  def->m_pszName = "Fire Bolt";
  List(0, kSkillNpc, Range(kFirstSkill, 3));
  m_skills->OpenWith(kSkillNpc);
  ASSERT_EQ(m_skills->m_bVisible, 1);
  // Without pictures a row is the point at its corner.
  const BCClickImage& row = m_skills->m_rows[1];
  g_tooltipBox.Clear();
  // One pixel to the right is already outside, so no tooltip may appear.
  g_wMouseX = uint16_t(row.m_iLeft + 1);
  g_wMouseY = uint16_t(row.m_iTop);
  m_skills->DrawTooltip();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0) << "off the row";
  g_wMouseX = uint16_t(row.m_iLeft);
  m_skills->DrawTooltip();
  // Skill 1 costs 100 + 1 and needs level 10 + 1, which gives the 101 and the 11.
  EXPECT_EQ(std::string(g_tooltipBox.m_aszText[0][0]), "Fire Bolt - text 57:101text 58 text 33:11");
  EXPECT_EQ(std::string(g_tooltipBox.m_aszText[2][0]), "text 22: 11");

  // Price and level differ from the helper's defaults, so the line must come from this very
  // definition.
  AnimalDef* animal = Animal(kFirstAnimal, 750, 25);
  std::strcpy(animal->m_szName, "Grey Horse");
  List(1, kAnimalNpc, {kFirstAnimal});
  m_animals->OpenWith(kAnimalNpc);
  ASSERT_EQ(m_animals->m_bVisible, 1);
  g_tooltipBox.Clear();
  g_wMouseX = uint16_t(m_animals->m_rows[0].m_iLeft);
  g_wMouseY = uint16_t(m_animals->m_rows[0].m_iTop);
  m_animals->DrawTooltip();
  EXPECT_EQ(std::string(g_tooltipBox.m_aszText[0][0]), "Grey Horse text 38: 750 text 33: 25");
  m_animals->Close();
  // The mouse still points at the row's corner and the box has been emptied, so only a closed
  // window that draws nothing leaves it hidden.
  g_tooltipBox.Clear();
  m_animals->DrawTooltip();
  EXPECT_EQ(g_tooltipBox.m_bVisible, 0) << "hidden: no tooltip";
}

}  // namespace
