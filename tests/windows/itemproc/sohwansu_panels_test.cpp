// The summoned-creature windows on the item-processing base: what the two
// evolution windows accept and from where, the kind-14000 NPC rule, their
// requests' material and money rules through the real windows, the answer
// texts that empty the slots; the copy-creature-level window's picks,
// refusals, drops, its two routes and their prices (with a level whose
// price passes the 32-bit range), the send that empties it and its answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/sohwansu_evolution.h"
#include "item_window_place.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/obj_handle_hooks.h"
#include "one_request_capture.h"
#include "rules/tables/item_value_set.h"
#include "support/game_conn_capture.h"
#include "support/wire_builder.h"
#include "ui/button.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/copy_sohwansu_level_panel.h"
#include "windows/itemproc/sohwansu_buhwal_panel.h"
#include "windows/itemproc/sohwansu_jinhwa_panels.h"
#include "windows/itemproc/sohwansu_transfer_panel.h"
#include "windows/quest/npc_dialog.h"
#include "windows/trade/equip_page_tables.h"

namespace {
constexpr uint16_t kMarker = 4444;
constexpr int kLeft = 100, kTop = 20;
constexpr int kCarrier = 44200, kCarrierB = 44201;  // creature items
constexpr int kEvolvable = 14102;                   // evolves at level 100, costs 3,000,000
// The number in each name is the stage that SetUp stores in the definition. Id 14999, used in the
// tests below, is left without a definition on purpose.
constexpr int kStage2 = 14190, kStage9 = 14191, kStage16 = 14192, kStage0 = 14193;
constexpr int kStone = 49134, kStoneB = 47836;
constexpr int kMaterial = SOHWANSU_LEVEL_COPY_MATERIAL;

// The windows are locals of the tests. Place registers a window with the UI manager, since the
// requests and button callbacks go through g_bcUI and reach the window from there.
class SohwansuWindowTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    // The creature windows' mailbox starts empty whatever a test before
    // left in it.
    g_sohwansuResult = PanelResult{};
    // Static, and a map, whose elements do not move when others are added: the character pointers
    // given to the text list stay good across tests.
    static std::map<int, std::string> texts;
    for (int id : {54, 55, 143, 153, 154, 365, 515, 516, 517, 577, 578, 832, 1811}) {
      std::string& text = texts[id];
      text = "text " + std::to_string(id);
      g_bcTextList.Insert(id, text.c_str());
    }
    InitUILayout();
    // The second bag's grid on the screen, from which BagX and BagY take their click points.
    g_rcBagGrid = {600, 500, 810, 580};
    InitSohwansuEvolveCosts();
    // Wear adds real equipment instances and hangs them on handles, so the instance manager and
    // the handle hooks have to be ready before a test wears anything.
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    ASSERT_EQ(m_conn.Open(), 1);
    for (int id : {kCarrier, kCarrierB, kStone, kStoneB, kMaterial, 40100}) {
      Def(id);
      auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(id)));
      ASSERT_NE(def, nullptr);
      // One cell by one cell, so that an item covers just the cell it was put in and a click on a
      // neighbouring cell cannot hit it.
      def->m_byCellWidth = 1;
      def->m_byCellHeight = 1;
    }
    // Stages 2 and 9 have a minimum level in the second evolution's rule. Stages 16 and 0 are
    // there to be refused.
    for (auto [id, stage] : {std::pair{kEvolvable, 1}, {kStage2, 2}, {kStage9, 9}, {kStage16, 16}, {kStage0, 0}})
      Creature(id, stage);
  }
  void TearDown() override {
    m_conn.Close();
    g_sohwansuResult = PanelResult{};
    // Only the manager's pointers are cleared. The windows were locals of the test body and no
    // longer exist at this point, so nothing may be called on them.
    for (int id : {SOHWANSU_JINHWA_PANEL_ID, SOHWANSU_RJINHWA_PANEL_ID, COPY_SOHWANSU_LEVEL_PANEL_ID,
                   SOHWANSU_BUHWAL_PANEL_ID, SOHWANSU_TRANSFER_PANEL_ID})
      g_bcUI.SetPanel(id, nullptr);
    // The handles let go of the worn items before ClearAll removes the instances they refer to.
    for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) m_me.m_hEquip[i].Set(nullptr);
    delete g_bcUI.m_apNpcDialogs[0];
    g_bcUI.m_apNpcDialogs[0] = nullptr;
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    // Several tests change the nation. The cost table is filled again after the nation is back at
    // 0, so the next test does not inherit another edition's costs.
    g_iNationCode = 0;
    InitSohwansuEvolveCosts();
    ItemRequestWorld::TearDown();
  }

  static void Creature(int id, int stage) {
    auto* def = new BCVoUnitDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    // The stage lives in this general-purpose value of the definition. The second evolution window
    // judges a creature by it together with its level.
    def->m_wValue2 = uint16_t(stage);
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }

  // Layout fills in the rectangles and buttons the tests click. The panel is registered before it
  // is opened. The last check demands a visible window, so an opening that is meant to be refused
  // has to call OpenWith directly.
  void Place(ItemProcPanel& panel, int arg = 0) {
    PlaceItemWindow(panel, kLeft, kTop);
    panel.Layout(0);
    g_bcUI.SetPanel(panel.Spec().iPanelId, &panel);
    panel.OpenWith(arg);
    ASSERT_EQ(panel.m_bVisible, 1);
  }

  // An item at a cell of the main (or second) bag carrying a creature.
  void PutCreature(int item, int cell, int creature, int level, int hp = 100, bool second = false) {
    CreatureRecord record = {};
    record.creatureDefId = uint32_t(creature);
    // A negative count is stored as its unsigned bit pattern: -5 becomes 4294967291. The windows
    // are expected to read it as below zero, that is, as a dead creature.
    record.hp = uint32_t(hp);
    record.level = uint16_t(level);
    BCInvBag& bag = second ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
    uint8_t options[ITEM_OPTION_COUNT] = {};
    bag.SetCellRecord(item, cell, uint16_t(cell), 1, &record, 0, 0, 0, options, 0, 0, 0, 0);
    ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(item)), cell), 1);
  }
  // Creature 0 means that nothing is carried, which makes a creature item an empty vessel and
  // leaves other items plain.
  void PutItem(int item, int cell, bool second = false) { PutCreature(item, cell, 0, 0, 0, second); }

  // A worn item keeps its creature in fields of the instance, not in a bag record, so the
  // equipment page reads it from a different place than the grids do.
  BCEquipment* Wear(int slot, int item, int creature, int level, int hp = 100) {
    auto* worn = new BCEquipment(static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(item))));
    worn->m_iDefId = item;
    worn->m_iCreatureDefId = creature;
    worn->m_iCreatureLevel = level;
    worn->m_iCreatureHp = hp;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_NE(g_bcInstMgr.Add(worn), 0);
    m_me.m_hEquip[slot].Set(worn);
    return worn;
  }

  // Eight cells to a row: cell 12 is column 4, row 1. The 3 pixels move the point off the cell's
  // edge.
  static int CellX(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 3; }
  static int CellY(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 3; }
  static int BagX(int cell) { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 3; }
  static int BagY(int cell) { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 3; }
  // A point inside the kind-14000 page's row of that kind and slot.
  static bool PageRowPoint(const BCPanel* panel, uint8_t kind, int slot, int* x, int* y) {
    EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
    // The rows come from the kind-14000 table whatever the player's kind is. That lets a test
    // click the same point as another kind and see that nothing is picked.
    const int n = BuildEquipPageTable(EQUIP_TABLE_14000, EquipPageOriginX(panel), EquipPageOriginY(panel),
                                      EQUIP_PAGE_FOR_HOVER, rows);
    for (int i = 0; i < n; ++i) {
      // Both have to match, because an equipment row and a body-part row can carry the same slot
      // number, as 5 does in the tests.
      if (rows[i].bySource != kind || rows[i].iSlot != slot) continue;
      *x = (rows[i].iLeft + rows[i].iRight) / 2;
      *y = (rows[i].iTop + rows[i].iBottom) / 2;
      return true;
    }
    return false;
  }

  // A message id of -1 in the result means that no request was sent; the refusal tests rely on it.
  SentPacket TakeSent() { return TakeOneRequest(m_conn, kMarker); }
  static std::string Line(int id) { return "text " + std::to_string(id); }
  static std::string BoxOf(int id) { return "box:text " + std::to_string(id); }
  static std::vector<std::string> Lines(std::initializer_list<int> ids) {
    std::vector<std::string> lines;
    for (int id : ids) lines.push_back(Line(id));
    return lines;
  }

  GameConnCapture m_conn;
};

// ---- the evolution windows

struct AcceptCase {
  const char* what;
  int window;  // 45 or 97
  int creature;
  int level;
  bool picked;
};

TEST_F(SohwansuWindowTest, EachEvolutionWindowPicksOnlyTheCreaturesItsRuleAccepts) {
  // The two rules run in opposite directions. The first needs at least the step's level, so 100 is
  // picked and 99 is not. The second needs a level under the stage's minimum: 24 is picked and 25
  // refused at stage 2, 599 and 600 likewise at stage 9.
  const AcceptCase cases[] = {
      {"evolution: the step's level reached", 45, kEvolvable, 100, true},
      {"evolution: one level short of the step", 45, kEvolvable, 99, false},
      {"evolution: a creature with no evolution step", 45, 14999, 500, false},
      {"evolution: a vessel without a creature", 45, 0, 100, false},
      {"second: below its stage's minimum", 97, kStage2, 24, true},
      {"second: the stage's minimum reached", 97, kStage2, 25, false},
      {"second: stage 9 below 600", 97, kStage9, 599, true},
      {"second: stage 9 at 600", 97, kStage9, 600, false},
      {"second: a stage the table does not know", 97, kStage16, 1, false},
      {"second: stage 0", 97, kStage0, 1, false},
      {"second: a creature without a definition", 97, 14999, 1, false},
      {"second: a vessel without a creature", 97, 0, 1, false},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.what);
    BCSohwansuJinhwaPanel first;
    BCSohwansuRJinhwaPanel second;
    // One side is cast to the base so that the conditional has a common type and both windows run
    // through the same checks.
    SohwansuJinhwaPanelBase& w = c.window == 45 ? static_cast<SohwansuJinhwaPanelBase&>(first) : second;
    Place(w, 7);
    PutCreature(kCarrier, 9, c.creature, c.level);
    // The result is 1 for a refused creature too, so only the held slot tells whether the pick
    // succeeded.
    EXPECT_EQ(w.OnLButtonUp(CellX(9), CellY(9)), 1);
    if (c.picked) {
      // These windows hold the creature's id where the copy and transfer windows hold the carrying
      // item's.
      EXPECT_EQ(w.m_heldSlot.iItemId, c.creature);
      EXPECT_EQ(w.m_heldSlot.iSecond, c.creature) << "the request reads the creature's cost from here";
      EXPECT_EQ(w.m_heldSlot.iCell, 9);
      EXPECT_EQ(w.m_heldSlot.bySource, 0);
    } else {
      EXPECT_EQ(w.m_heldSlot.iItemId, 0);
    }
    // Init empties the bag for the next case, and the manager drops the window before the loop
    // destroys it.
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    g_bcUI.SetPanel(c.window, nullptr);
  }
}

TEST_F(SohwansuWindowTest, EvolutionPicksFromTheSecondBagAndPlacesOnlyOnSlotB) {
  BCSohwansuJinhwaPanel w;
  Place(w, 7);
  // Level 150 is past the step at 100, so only the place it comes from is in question. Source 3
  // stands for the second bag; a pick from the main bag gives 0.
  PutCreature(kCarrier, 2, kEvolvable, 150, 100, true);
  ASSERT_EQ(w.OnLButtonUp(BagX(2), BagY(2)), 1);
  EXPECT_EQ(w.m_heldSlot.bySource, 3);
  EXPECT_EQ(w.m_heldSlot.iCell, 2);
  // A click elsewhere keeps it held.
  w.OnLButtonUp(w.m_rcCreatureSlotB.right + 5, w.m_rcCreatureSlotB.top);
  EXPECT_EQ(w.m_heldSlot.iItemId, kEvolvable);
  // One pixel inside the lower left corner. Placing moves the record: the held slot is emptied,
  // and the source goes along because the request has to send it.
  w.OnLButtonUp(w.m_rcCreatureSlotB.left + 1, w.m_rcCreatureSlotB.bottom - 1);
  EXPECT_EQ(w.m_heldSlot.iItemId, 0);
  EXPECT_EQ(w.m_creatureSlotB.iItemId, kEvolvable);
  EXPECT_EQ(w.m_creatureSlotB.bySource, 3);
  EXPECT_EQ(w.m_creatureSlotA.iItemId, 0);
  // The slot lies at the third picture + (41, 17)-(79, 55).
  EXPECT_EQ(w.m_rcCreatureSlotB.left, kLeft + 230 + 41);
  EXPECT_EQ(w.m_rcCreatureSlotB.bottom, kTop + 300 + 55);
}

TEST_F(SohwansuWindowTest, TheKind14000PageGivesWornCreaturesOnlyToThatKind) {
  Wear(5, kCarrier, kEvolvable, 120);
  Wear(6, kCarrierB, 0, 0);  // an empty vessel
  struct Case {
    const char* what;
    int kind;
    uint8_t rowKind;
    int slot;
    int heldCell;  // -1: nothing picked
  };
  // The carrier on slot 5 stays worn throughout. The last case clicks the point of the first, so
  // only the player's kind can make the difference.
  const Case cases[] = {
      {"kind 14000: the worn creature", 14000, EQUIP_PAGE_ROW_EQUIP, 5, 5},
      {"kind 14000: the empty vessel", 14000, EQUIP_PAGE_ROW_EQUIP, 6, -1},
      {"kind 14000: a body-part row", 14000, EQUIP_PAGE_ROW_BODY, 5, -1},
      {"kind 12000: the same point", 12000, EQUIP_PAGE_ROW_EQUIP, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_me.m_iDefId = c.kind;
    BCSohwansuJinhwaPanel w;
    Place(w, 7);
    int x = 0, y = 0;
    ASSERT_TRUE(PageRowPoint(&w, c.rowKind, c.slot, &x, &y));
    w.OnLButtonUp(x, y);
    if (c.heldCell < 0) {
      EXPECT_EQ(w.m_heldSlot.iItemId, 0);
    } else {
      EXPECT_EQ(w.m_heldSlot.iItemId, kEvolvable);
      // For a worn creature the cell is the equipment slot's number and the source is 1.
      EXPECT_EQ(w.m_heldSlot.iCell, c.heldCell);
      EXPECT_EQ(w.m_heldSlot.bySource, 1);
    }
    g_bcUI.SetPanel(45, nullptr);
  }
}

TEST_F(SohwansuWindowTest, Npc18302OpensItsDialogForOtherKindsAndTheWindowForKind14000) {
  g_bcUI.m_apNpcDialogs[0] = new BCNpcDialog;
  BCSohwansuRJinhwaPanel w;
  Place(w, 7);
  // Filled by hand so that the two openings can be told apart: the refused one must leave this
  // record, the accepted one must clear it.
  w.m_creatureSlotB = {kStage2, kStage2, 4, 0};
  w.Close();
  m_me.m_iDefId = 12000;
  w.OpenWith(SOHWANSU_KEMU_NPC);
  EXPECT_EQ(w.m_bVisible, 0);
  EXPECT_EQ(g_bcUI.m_apNpcDialogs[0]->m_iNpcKind, SOHWANSU_KEMU_NPC);
  EXPECT_EQ(g_bcUI.m_apNpcDialogs[0]->m_iScriptId, SOHWANSU_KEMU_NPC_SCRIPT);
  EXPECT_EQ(w.m_creatureSlotB.iItemId, kStage2) << "a refused opening leaves the slots";
  m_me.m_iDefId = 14000;
  // Set back to 0 so that the last check can show the accepted opening left the dialog alone.
  g_bcUI.m_apNpcDialogs[0]->m_iScriptId = 0;
  w.OpenWith(SOHWANSU_KEMU_NPC);
  EXPECT_EQ(w.m_bVisible, 1);
  EXPECT_EQ(w.m_iOpenArg, SOHWANSU_KEMU_NPC);
  EXPECT_EQ(w.m_creatureSlotB.iItemId, 0);
  EXPECT_EQ(g_bcUI.m_apNpcDialogs[0]->m_iScriptId, 0);
}

struct MoneyCase {
  const char* what;
  int nation;
  int stone;      // in the main bag, 0 none
  int64_t money;  // the evolution costs 3,000,000
  int sent;       // 158, or 0
  int refusal;    // the text of a refusal
};

TEST_F(SohwansuWindowTest, EvolutionMaterialAndMoneyByEdition) {
  // Text 12 stands for too little money and 514 for a missing stone. At nation 3 the stone decides
  // about the money: 47836 is enough with an empty purse, while 49134 still asks for the cost. The
  // case without a stone has a huge purse, so money cannot be what refuses it.
  const MoneyCase cases[] = {
      {"nation 3, 47836 alone, money short: sent", 3, kStoneB, 0, 158, 0},
      {"nation 0, 47836 alone, money short: text 12", 0, kStoneB, 0, 0, 12},
      {"nation 0, 47836, the cost paid", 0, kStoneB, 3000000, 158, 0},
      {"nation 3, 49134, money short: text 12", 3, kStone, 0, 0, 12},
      {"no stone: text 514", 0, 0, 1LL << 40, 0, 514},
      {"nation 5 never asks for money", 5, kStone, 0, 158, 0},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(c.what);
    g_iNationCode = c.nation;
    // Filled again after the nation has changed and before a window opens, so that the case runs
    // on its own edition's costs.
    InitSohwansuEvolveCosts();
    // A request that went out in the case before would otherwise hold this one back through the
    // resend throttle.
    g_bcUI.m_itemRequestThrottles = {};
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    BCSohwansuJinhwaPanel w;
    Place(w, 7);
    m_me.m_i64Money = c.money;
    if (c.stone) PutItem(c.stone, 30);
    PutCreature(kCarrier, 9, kEvolvable, 100);
    w.OnLButtonUp(CellX(9), CellY(9));
    w.OnLButtonUp(w.m_rcCreatureSlotB.left + 1, w.m_rcCreatureSlotB.top + 1);
    ASSERT_EQ(w.m_creatureSlotB.iItemId, kEvolvable);
    // Drops whatever the clicks may have written to the chat, so that the check below sees the
    // request's own line alone.
    TakeSystemChatLines();
    g_bcUI.RequestSohwansuJinhwa();
    const SentPacket sent = TakeSent();
    EXPECT_EQ(sent.iMsgId, c.sent ? c.sent : -1);
    if (c.sent) {
      EXPECT_EQ(sent.body, WordBytes({0, 0, 0, uint32_t(kEvolvable), 9, 0, 0, 0, 0}));
      EXPECT_EQ(w.m_creatureSlotB.iItemId, kEvolvable) << "the answer empties the slot, not the send";
      EXPECT_EQ(TakeBox(), "");
    } else {
      EXPECT_EQ(TakeSystemChatLines(), Lines({c.refusal}));
      EXPECT_EQ(TakeBox(), BoxOf(c.refusal));
    }
    g_bcUI.SetPanel(45, nullptr);
  }
}

TEST_F(SohwansuWindowTest, TheSecondEvolutionSends548AndAlwaysAsksForTheMoney) {
  BCSohwansuRJinhwaPanel w;
  Place(w, 7);
  // Level 10 is under the stage 2 minimum of 25, so the pick succeeds. This test puts no stone
  // into the bag.
  PutCreature(kCarrier, 11, kStage2, 10);
  w.OnLButtonUp(CellX(11), CellY(11));
  w.OnLButtonUp(w.m_rcCreatureSlotB.left + 1, w.m_rcCreatureSlotB.top + 1);
  // Taken from the cost table, not written out, so that one below and exactly the cost stay the
  // two sides of the limit if the table changes.
  const int64_t cost = GetSohwansuEvolveCost(kStage2);
  ASSERT_GT(cost, 0);
  m_me.m_i64Money = cost - 1;
  g_bcUI.RequestSohwansuRJinhwa();
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), BoxOf(12));
  m_me.m_i64Money = cost;
  // Goes out directly after the refusal with no throttle reset between them: a refused request
  // does not use up the throttle.
  g_bcUI.RequestSohwansuRJinhwa();
  const SentPacket sent = TakeSent();
  EXPECT_EQ(sent.iMsgId, 548);
  EXPECT_EQ(sent.body, WordBytes({0, 0, 0, uint32_t(kStage2), 11, 0, 0, 0, 0}));
}

TEST_F(SohwansuWindowTest, AnswersShowTheirTextAndEmptyBothCreatureSlots) {
  struct Case {
    int code;
    int first, second;  // the texts of windows 45 and 97
  };
  // Only success, code 0, has a text for each window. Code 9 is not a known answer and falls back
  // to 55, the text of code 3.
  const Case cases[] = {{0, 515, 1811}, {1, 516, 516}, {2, 12, 12}, {3, 55, 55}, {4, 517, 517}, {9, 55, 55}};
  for (const Case& c : cases) {
    for (int window : {45, 97}) {
      SCOPED_TRACE("code " + std::to_string(c.code) + " window " + std::to_string(window));
      BCSohwansuJinhwaPanel first;
      BCSohwansuRJinhwaPanel second;
      SohwansuJinhwaPanelBase& w = window == 45 ? static_cast<SohwansuJinhwaPanelBase&>(first) : second;
      Place(w, 7);
      w.m_creatureSlotA = {kStage2, kStage2, 1, 0};
      w.m_creatureSlotB = {kStage2, kStage2, 2, 0};
      // Held at the pointer and not yet placed. The answer empties the two slots but must leave
      // this one.
      w.m_heldSlot = {kStage9, kStage9, 3, 0};
      w.Poll();
      EXPECT_EQ(w.m_creatureSlotB.iItemId, kStage2) << "nothing pending: nothing changes";
      {
        std::lock_guard<std::recursive_mutex> guard(*g_csSohwansuResult);
        g_sohwansuResult.byCode = uint8_t(c.code);
        // Any value but PANEL_RESULT_NONE counts as pending, so 0 is an answer and not an empty
        // mailbox.
        g_sohwansuResult.iValue = 0;
      }
      TakeSystemChatLines();
      w.Poll();
      const int text = window == 45 ? c.first : c.second;
      EXPECT_EQ(TakeSystemChatLines(), Lines({text}));
      EXPECT_EQ(TakeBox(), BoxOf(text));
      EXPECT_EQ(w.m_creatureSlotA.iItemId, 0);
      EXPECT_EQ(w.m_creatureSlotB.iItemId, 0);
      EXPECT_EQ(w.m_heldSlot.iItemId, kStage9);
      // Poll takes the answer out of the mailbox. Without that the next Poll would show the same
      // text again.
      EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE);
      w.Poll();
      EXPECT_TRUE(TakeSystemChatLines().empty()) << "shown once";
      g_bcUI.SetPanel(window, nullptr);
    }
  }
}

// ---- the copy-creature-level window

TEST_F(SohwansuWindowTest, CopyLevelPicksLivingCreaturesAndTheMaterialFromTheMainGrid) {
  struct Case {
    const char* what;
    int item;
    int creature;
    int hp;
    int heldItem;  // 0: nothing held
    int answer;    // OnLButtonUp's result
    int line;      // a chat line, 0 none
  };
  const Case cases[] = {
      {"a living creature", kCarrier, kStage2, 1, kCarrier, 1, 0}, {"a dead creature", kCarrier, kStage2, 0, 0, 0, 578},
      {"hit points below zero", kCarrier, kStage2, -5, 0, 0, 578}, {"an empty vessel", kCarrier, 0, 0, 0, 1, 0},
      {"the material", kMaterial, 0, 0, kMaterial, 1, 0},          {"another item", 40100, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    BCCopySohwansuLevelPanel w;
    Place(w);
    PutCreature(c.item, 12, c.creature, 40, c.hp);
    TakeSystemChatLines();
    EXPECT_EQ(w.OnLButtonUp(CellX(12), CellY(12)), c.answer);
    EXPECT_EQ(w.m_heldSlot.iItemId, c.heldItem);
    if (c.heldItem) {
      // The held record names the carrying item, with the creature as its second id. For the
      // material that second id is 0.
      EXPECT_EQ(w.m_heldSlot.iSecond, c.creature);
      EXPECT_EQ(w.m_heldSlot.iCell, 12);
    }
    EXPECT_EQ(TakeSystemChatLines(), c.line ? Lines({c.line}) : std::vector<std::string>{});
    g_bcUI.SetPanel(52, nullptr);
  }
}

TEST_F(SohwansuWindowTest, CopyLevelDropsEachItemOnlyWhereItBelongs) {
  BCCopySohwansuLevelPanel w;
  Place(w);
  PutCreature(kCarrier, 0, kStage2, 35);
  PutItem(kMaterial, 3);
  // Two pixels inside input slot i, read from the rectangles that Place laid out.
  auto in = [&](int i) { return std::pair{w.m_rcInputSlots[i].left + 2, w.m_rcInputSlots[i].top + 2}; };
  const int mx = w.m_rcMainSlot.left + 2, my = w.m_rcMainSlot.top + 2;
  // The material stays held over a creature slot, then drops on its own.
  w.OnLButtonUp(CellX(3), CellY(3));
  w.OnLButtonUp(in(0).first, in(0).second);
  EXPECT_EQ(w.m_heldSlot.iItemId, kMaterial);
  EXPECT_EQ(w.m_inputSlots[0].iItemId, 0);
  w.OnLButtonUp(mx, my);
  EXPECT_EQ(w.m_mainSlot.iItemId, kMaterial);
  // A creature stays held over the material, then drops on slot 0.
  w.OnLButtonUp(CellX(0), CellY(0));
  w.OnLButtonUp(mx, my);
  EXPECT_EQ(w.m_heldSlot.iItemId, kCarrier);
  EXPECT_EQ(w.m_mainSlot.iItemId, kMaterial);
  w.OnLButtonUp(in(0).first, in(0).second);
  EXPECT_EQ(w.m_inputSlots[0].iItemId, kCarrier);
  // The same item dropped on slot 1 moves there.
  w.OnLButtonUp(CellX(0), CellY(0));
  // The carrier was still on slot 0 when it was picked from the bag again. Dropping it on slot 1
  // clears slot 0, so one item cannot be both creatures of a copy.
  w.OnLButtonUp(in(1).first, in(1).second);
  EXPECT_EQ(w.m_inputSlots[0].iItemId, 0);
  EXPECT_EQ(w.m_inputSlots[1].iItemId, kCarrier);
  EXPECT_EQ(w.m_inputSlots[1].iSecond, kStage2);
  EXPECT_EQ(w.IsInInputSlot(in(1).first, in(1).second, 2), 0) << "slot 2 has no rectangle";
}

TEST_F(SohwansuWindowTest, CopyLevelRefusesAWornCreatureOnTheKind14000Page) {
  Wear(5, kCarrier, kStage2, 30);
  Wear(6, kCarrierB, 0, 0);
  for (int kind : {14000, 12000}) {
    SCOPED_TRACE(kind);
    m_me.m_iDefId = kind;
    BCCopySohwansuLevelPanel w;
    Place(w);
    int x = 0, y = 0;
    for (int slot : {5, 6}) {
      ASSERT_TRUE(PageRowPoint(&w, EQUIP_PAGE_ROW_EQUIP, slot, &x, &y));
      TakeSystemChatLines();
      w.OnLButtonUp(x, y);
      // The line comes only when the equipment page is open to the player's kind and the worn item
      // really carries a creature. The empty vessel on slot 6 gives no line even for kind 14000.
      const bool refused = kind == 14000 && slot == 5;
      EXPECT_EQ(TakeSystemChatLines(), refused ? Lines({577}) : std::vector<std::string>{});
      EXPECT_EQ(w.m_heldSlot.iItemId, 0);
    }
    g_bcUI.SetPanel(52, nullptr);
  }
}

struct PriceCase {
  const char* what;
  bool fromItem;
  int nation;
  int level0, level1;
  int64_t money;
  int sent;         // 198, 431, or 0
  std::string box;  // the refusal
};

TEST_F(SohwansuWindowTest, CopyLevelPriceByRouteAndEdition) {
  // The price is the higher of the two levels times a rate, whichever slot it is in. At the NPC
  // 120 x 50,000 gives 6,000,000; from the item, or at the NPC for nation 3, 120 x 100,000 gives
  // 12,000,000. A refusal's box names the full price, not the missing part.
  const PriceCase cases[] = {
      {"at the NPC: 6,000,000 short by one", false, 0, 35, 120, 5999999, 0, "box:'6000000'text 309"},
      {"at the NPC: 6,000,000 paid", false, 0, 35, 120, 6000000, 198, ""},
      {"from the item: 12,000,000 short by one", true, 0, 120, 35, 11999999, 0, "box:'12000000'text 309"},
      {"from the item: 12,000,000 paid", true, 0, 120, 35, 12000000, 431, ""},
      {"Kel at the NPC: 12,000,000", false, 3, 35, 120, 6000000, 0, "box:'12000000'text 309"},
      // 21,475 x 100,000 passes the 32-bit range: it must not wrap into a
      // negative price that any purse pays.
      {"from the item: level 21,475 is beyond a large purse", true, 0, 21475, 1, 2000000000, 0,
       "box:'2147500000'text 309"},
  };
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(c.what);
    g_iNationCode = c.nation;
    g_bcUI.m_itemRequestThrottles = {};
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    BCCopySohwansuLevelPanel w;
    Place(w);
    // Place has already opened the window in mode 0, the NPC's. Opening it from the item on top of
    // that changes the mode and with it both the price and the message id.
    if (c.fromItem) w.OpenFromItem();
    EXPECT_EQ(w.m_iMode, c.fromItem ? 1 : 0);
    PutItem(kMaterial, 5);
    PutCreature(kCarrier, 8, kStage2, c.level0);
    PutCreature(kCarrierB, 10, kStage9, c.level1);
    m_me.m_i64Money = c.money;
    // Each round picks an item from its cell and drops it on its own slot: the material from cell
    // 5, then the creatures from cells 8 and 10.
    for (auto [cell, x, y] : {std::tuple{5, w.m_rcMainSlot.left + 1, w.m_rcMainSlot.top + 1},
                              {8, w.m_rcInputSlots[0].left + 1, w.m_rcInputSlots[0].top + 1},
                              {10, w.m_rcInputSlots[1].left + 1, w.m_rcInputSlots[1].top + 1}}) {
      w.OnLButtonUp(CellX(cell), CellY(cell));
      w.OnLButtonUp(x, y);
    }
    ASSERT_EQ(w.m_inputSlots[1].iItemId, kCarrierB);
    g_bcUI.RequestCopySohwansuLevel();
    const SentPacket sent = TakeSent();
    EXPECT_EQ(sent.iMsgId, c.sent ? c.sent : -1);
    EXPECT_EQ(TakeBox(), c.box);
    if (c.sent) {
      EXPECT_EQ(sent.body,
                WordBytes({uint32_t(kMaterial), 5, 0, uint32_t(kCarrier), 8, 0, uint32_t(kCarrierB), 10, 0, 0}));
      EXPECT_EQ(w.m_mainSlot.iItemId, 0) << "the send empties the window at once";
      EXPECT_EQ(w.m_inputSlots[0].iItemId, 0);
      EXPECT_EQ(w.m_inputSlots[1].iItemId, 0);
    } else {
      // The player can find the money and press again without placing the three items anew.
      EXPECT_EQ(w.m_inputSlots[0].iItemId, kCarrier) << "a refusal keeps the slots";
    }
    g_bcUI.SetPanel(52, nullptr);
  }
}

TEST_F(SohwansuWindowTest, CopyLevelReopenedAtTheNpcReturnsToMode0) {
  BCCopySohwansuLevelPanel w;
  Place(w);
  w.OpenFromItem();
  EXPECT_EQ(w.m_iMode, 1);
  EXPECT_EQ(w.IsRemoteMode(), 1);
  // Put in by hand to show that opening from the item clears the slots even when the window is
  // already in that mode.
  w.m_inputSlots[0] = {kCarrier, kStage2, 1, 0};
  w.OpenFromItem();
  EXPECT_EQ(w.m_inputSlots[0].iItemId, 0) << "the item route reopens it empty";
  // The manager's way of opening, as opposed to the window's own. It must undo the mode left by
  // the item, or the NPC would charge the item's price.
  g_bcUI.OpenCopySohwansuLevelPanel(0);
  EXPECT_EQ(w.m_iMode, 0);
  EXPECT_EQ(w.m_bVisible, 1);
}

TEST_F(SohwansuWindowTest, CopyLevelAnswersEmptyTheSlotsButKeepTheHeldItem) {
  // Code 7 is not a known answer and falls back to text 55.
  const std::pair<int, int> cases[] = {{0, 153}, {1, 154}, {2, 54}, {3, 12}, {7, 55}};
  for (auto [code, text] : cases) {
    SCOPED_TRACE(code);
    BCCopySohwansuLevelPanel w;
    Place(w);
    w.m_mainSlot = {kMaterial, 0, 5, 0};
    w.m_inputSlots[0] = {kCarrier, kStage2, 8, 0};
    w.m_heldSlot = {kCarrierB, kStage9, 10, 0};
    {
      // This window's answers have their own mailbox and lock, not those of the evolution and
      // revival windows.
      std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
      g_itemCopyResult.byCode = uint8_t(code);
      g_itemCopyResult.iValue = 0;
    }
    TakeSystemChatLines();
    w.Poll();
    EXPECT_EQ(TakeSystemChatLines(), Lines({text}));
    EXPECT_EQ(TakeBox(), BoxOf(text));
    EXPECT_EQ(w.m_mainSlot.iItemId, 0);
    EXPECT_EQ(w.m_inputSlots[0].iItemId, 0);
    EXPECT_EQ(w.m_heldSlot.iItemId, kCarrierB);
    g_bcUI.SetPanel(52, nullptr);
  }
}
// ---- the revival and transfer windows' picks

TEST_F(SohwansuWindowTest, RevivalPicksOnlyDeadCreaturesFromTheBagAndThePage) {
  struct Case {
    const char* what;
    int hp;
    bool picked;
  };
  // Zero and below count as dead, the reverse of the copy window's rule: a creature that one of
  // the two windows takes, the other refuses.
  const Case cases[] = {{"hit points 0", 0, true}, {"below zero", -3, true}, {"hit points 1", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    BCSohwansuBuhwalPanel w;
    Place(w);
    PutCreature(kCarrier, 14, kStage2, 30, c.hp);
    w.OnLButtonUp(CellX(14), CellY(14));
    EXPECT_EQ(w.m_heldSlot.iItemId, c.picked ? kStage2 : 0);
    // The corner itself, with nothing added, shows that the left and bottom edges belong to the
    // slot. For the living creature nothing is held, so this click must leave the slot empty.
    w.OnLButtonUp(w.m_rcCreatureSlotB.left, w.m_rcCreatureSlotB.bottom);
    EXPECT_EQ(w.m_creatureSlotB.iItemId, c.picked ? kStage2 : 0);
    if (c.picked) {
      EXPECT_EQ(w.m_creatureSlotB.iCell, 14);
      EXPECT_EQ(w.m_heldSlot.iItemId, 0);
    }
    g_bcUI.SetPanel(18, nullptr);
  }
  // The page, whatever the player's kind: a dead worn creature, not an
  // empty vessel, nor a body-part row.
  m_me.m_iDefId = 12000;
  Wear(5, kCarrier, kStage9, 40, 0);
  // The vessel has 0 hit points as well, so the hit points alone must not decide: there has to be
  // a creature.
  Wear(6, kCarrierB, 0, 0, 0);
  BCSohwansuBuhwalPanel w;
  Place(w);
  int x = 0, y = 0;
  ASSERT_TRUE(PageRowPoint(&w, EQUIP_PAGE_ROW_EQUIP, 6, &x, &y));
  w.OnLButtonUp(x, y);
  EXPECT_EQ(w.m_heldSlot.iItemId, 0) << "an empty vessel";
  // Slot 5 again, the number of the worn dead creature, but on the body-part row. The kind of row
  // has to be checked along with the number.
  ASSERT_TRUE(PageRowPoint(&w, EQUIP_PAGE_ROW_BODY, 5, &x, &y));
  w.OnLButtonUp(x, y);
  EXPECT_EQ(w.m_heldSlot.iItemId, 0) << "a body-part row";
  ASSERT_TRUE(PageRowPoint(&w, EQUIP_PAGE_ROW_EQUIP, 5, &x, &y));
  w.OnLButtonUp(x, y);
  EXPECT_EQ(w.m_heldSlot.iItemId, kStage9);
  EXPECT_EQ(w.m_heldSlot.iCell, 5);
  EXPECT_EQ(w.m_heldSlot.bySource, 1);
}

TEST_F(SohwansuWindowTest, TransferSortsCarriersOntoSlotAAndEmptyVesselsOntoSlotB) {
  BCSohwansuTransferPanel w;
  Place(w);
  PutCreature(kCarrier, 1, kStage2, 30);
  PutItem(kCarrierB, 2);
  PutItem(40100, 3);
  auto at = [](const ItemProcRect& r) { return std::pair{r.left + 1, r.top + 1}; };
  // The empty vessel stays staged over slot A, then goes onto slot B.
  w.OnLButtonUp(CellX(2), CellY(2));
  EXPECT_EQ(w.m_heldSlot.iItemId, kCarrierB);
  // The second id tells the two sorts apart: 0 is an empty vessel meant for slot B, a creature's
  // id a carrier meant for slot A.
  EXPECT_EQ(w.m_heldSlot.iSecond, 0);
  w.OnLButtonUp(at(w.m_rcCreatureSlotA).first, at(w.m_rcCreatureSlotA).second);
  EXPECT_EQ(w.m_creatureSlotA.iItemId, 0);
  EXPECT_EQ(w.m_heldSlot.iItemId, kCarrierB);
  w.OnLButtonUp(at(w.m_rcCreatureSlotB).first, at(w.m_rcCreatureSlotB).second);
  EXPECT_EQ(w.m_creatureSlotB.iItemId, kCarrierB);
  // The carrier stays staged over slot B, then goes onto slot A.
  w.OnLButtonUp(CellX(1), CellY(1));
  EXPECT_EQ(w.m_heldSlot.iSecond, kStage2);
  w.OnLButtonUp(at(w.m_rcCreatureSlotB).first, at(w.m_rcCreatureSlotB).second);
  // The refused drop must also leave the vessel already in the slot as it was.
  EXPECT_EQ(w.m_creatureSlotB.iItemId, kCarrierB);
  w.OnLButtonUp(at(w.m_rcCreatureSlotA).first, at(w.m_rcCreatureSlotA).second);
  EXPECT_EQ(w.m_creatureSlotA.iItemId, kCarrier);
  EXPECT_EQ(w.m_creatureSlotA.iSecond, kStage2);
  EXPECT_EQ(w.m_creatureSlotA.iCell, 1);
  // Another item is not staged.
  w.OnLButtonUp(CellX(3), CellY(3));
  EXPECT_EQ(w.m_heldSlot.iItemId, 0);
  // A worn carrier on the page, the player of another kind.
  m_me.m_iDefId = 13000;
  // Kind 13000 shows that this window, like the revival, takes worn items from the page without
  // asking for kind 14000.
  Wear(8, kCarrier, kStage9, 10);
  int x = 0, y = 0;
  ASSERT_TRUE(PageRowPoint(&w, EQUIP_PAGE_ROW_EQUIP, 8, &x, &y));
  w.OnLButtonUp(x, y);
  EXPECT_EQ(w.m_heldSlot.iItemId, kCarrier);
  EXPECT_EQ(w.m_heldSlot.iSecond, kStage9);
  EXPECT_EQ(w.m_heldSlot.bySource, 1);
  w.Close();
  // The same point that picked the carrier just now is ignored once the window is closed, and the
  // click is reported as not handled.
  EXPECT_EQ(w.OnLButtonUp(x, y), 0) << "closed";
}

// ---- the revival and transfer windows' buttons, requests and answers

TEST_F(SohwansuWindowTest, RevivalAndTransferButtonsAndSlotsOfBothEditionTables) {
  // The origins of the second and the third picture. The close button is placed from the second,
  // the other two buttons and the slots from the third.
  const int x2 = kLeft + 230, y2 = kTop, x3 = kLeft + 230, y3 = kTop + 300;
  struct Case {
    int window, nation;
    int close[2], action[2], cancel[2];
    ItemProcRect slotA, slotB;  // relative to the third picture; A empty for 18
  };
  // Nation 3 has a table of its own. For window 18, for example, slot B starts at 330 + 41 = 371
  // for nation 0 and at 330 + 28 = 358 for nation 3.
  const Case cases[] = {
      {18, 0, {237, 26}, {17, 62}, {18, 90}, {}, {41, 17, 79, 55}},
      {18, 3, {219, 5}, {12, 49}, {12, 70}, {}, {28, 6, 65, 43}},
      {33, 0, {237, 26}, {32, 59}, {33, 87}, {17, 15, 56, 54}, {93, 15, 132, 54}},
      {33, 3, {219, 5}, {29, 48}, {29, 70}, {7, 6, 44, 43}, {83, 6, 120, 43}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window) + " nation " + std::to_string(c.nation));
    // Set before Place, since the layout it runs chooses the positions by nation.
    g_iNationCode = c.nation;
    BCSohwansuBuhwalPanel revival;
    BCSohwansuTransferPanel transfer;
    ItemProcPanel& w = c.window == 18 ? static_cast<ItemProcPanel&>(revival) : transfer;
    Place(w, 7);
    ASSERT_NE(w.m_apButtons[2], nullptr);
    EXPECT_EQ(w.m_apButtons[3], nullptr);
    EXPECT_EQ(w.m_apButtons[0]->m_iLeft, x2 + c.close[0]);
    EXPECT_EQ(w.m_apButtons[0]->m_iTop, y2 + c.close[1]);
    EXPECT_EQ(w.m_apButtons[1]->m_iLeft, x3 + c.action[0]);
    EXPECT_EQ(w.m_apButtons[1]->m_iTop, y3 + c.action[1]);
    EXPECT_EQ(w.m_apButtons[2]->m_iLeft, x3 + c.cancel[0]);
    EXPECT_EQ(w.m_apButtons[2]->m_iTop, y3 + c.cancel[1]);
    const ItemProcRect& b = c.window == 18 ? revival.m_rcCreatureSlotB : transfer.m_rcCreatureSlotB;
    EXPECT_EQ(b.left, x3 + c.slotB.left);
    EXPECT_EQ(b.bottom, y3 + c.slotB.bottom);
    if (c.window == 33) {
      EXPECT_EQ(transfer.m_rcCreatureSlotA.left, x3 + c.slotA.left);
      EXPECT_EQ(transfer.m_rcCreatureSlotA.right, x3 + c.slotA.right);
      EXPECT_EQ(transfer.m_rcCreatureSlotB.top, y3 + c.slotB.top);
    }
    // Close and cancel both hide the window through the UI manager.
    for (int button : {0, 2}) {
      // Shown again for each button, because the first one has already hidden the window.
      w.StoreVisible(1);
      EXPECT_EQ(w.m_apButtons[button]->m_pfnLCallback(0, 0, w.m_apButtons[button]), 1);
      EXPECT_EQ(w.m_bVisible, 0) << "button " << button;
    }
    g_bcUI.SetPanel(c.window, nullptr);
  }
}

TEST_F(SohwansuWindowTest, RevivalSendsEveryPressAndWaitsWithTheButtonlessBox142) {
  BCSohwansuBuhwalPanel w;
  Place(w);
  // Init comes between two Place calls: the second positions, lays out and opens the window again
  // after it. The button pointer is fetched only after that.
  w.Init(nullptr, 0);
  Place(w);
  BCButton* revive = w.m_apButtons[1];
  ASSERT_NE(revive, nullptr);
  // An empty slot sends nothing and shows nothing.
  EXPECT_EQ(revive->m_pfnLCallback(0, 0, revive), 1);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), "");
  PutCreature(kCarrier, 14, kStage2, 30, 0);
  w.OnLButtonUp(CellX(14), CellY(14));
  w.OnLButtonUp(w.m_rcCreatureSlotB.left + 1, w.m_rcCreatureSlotB.top + 1);
  ASSERT_EQ(w.m_creatureSlotB.iItemId, kStage2);
  // No resend guard: two presses, two requests, each with its waiting box.
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    // Leftovers of an earlier answer. The send has to clear them, or the next Poll would take them
    // for the answer to this request.
    g_sohwansuResult = {4, 4};
    EXPECT_EQ(revive->m_pfnLCallback(0, 0, revive), 1);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(sent.iMsgId, 49);
    EXPECT_EQ(sent.body, WordBytes({0, 0, 0, uint32_t(kStage2), 14, 0, 0, 0, 0}));
    EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE) << "the mailbox waits for this answer";
    EXPECT_EQ(w.m_creatureSlotB.iItemId, kStage2) << "the send keeps the slot";
    EXPECT_TRUE(w.m_bWaitBoxUp);
  }
  // Two presses still leave a single waiting box, since the second takes the place of the first.
  EXPECT_EQ(TakeBox(), "wait:text 142");
}

// The answer to 49 as the network side handles it, then one Poll.
struct RevivalAnswerCase {
  const char* what;
  int code;
  int32_t value;
  const char* line;  // the one system line
  const char* box;   // message box 0 afterwards
  bool slotKept;
};

TEST_F(SohwansuWindowTest, EveryRevivalAnswerClosesTheWaitingBoxAndOthersThanValue1ShowTheirBox) {
  // With value 1 the network side has written the line, and the window only takes down its waiting
  // box and keeps its slots. With other values, 7 and -5 as well as 0, Poll shows the text as line
  // and box and empties both slots. Either way the line must appear once, not twice.
  const RevivalAnswerCase cases[] = {
      {"value 1, code 0: the network's own line, no box", 0, 1, "text 143", "", true},
      {"value 1, code 2", 2, 1, "text 54", "", true},
      {"code 0", 0, 0, "text 143", "box:text 143", false},
      {"code 1", 1, 0, "text 12", "box:text 12", false},
      {"code 2", 2, 7, "text 54", "box:text 54", false},
      {"code 3", 3, 0, "text 55", "box:text 55", false},
      {"code 9", 9, -5, "text 55", "box:text 55", false},
  };
  for (const RevivalAnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    BCSohwansuBuhwalPanel w;
    Place(w);
    w.Init(nullptr, 0);
    Place(w);
    w.m_creatureSlotB = {kStage2, 0, 14, 0};
    w.m_creatureSlotA = {kStage9, 0, 3, 0};
    w.m_apButtons[1]->m_pfnLCallback(0, 0, w.m_apButtons[1]);
    ASSERT_EQ(TakeSent().iMsgId, 49);
    // The waiting box has to be up at this point, or its absence after the answer would prove
    // nothing.
    ASSERT_EQ(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
    TakeSystemChatLines();
    // The body is one byte of code and a 32-bit value under message id 50. It goes through the
    // real dispatcher, so the reading of the packet is tested together with the window.
    const std::string frame = WireBuilder().U8(uint32_t(c.code)).U32(uint32_t(c.value)).Frame(50);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    BCVoMsgThread conn;
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
    w.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(TakeBox(), c.box) << "the waiting box is gone either way";
    EXPECT_EQ(w.m_creatureSlotB.iItemId, c.slotKept ? kStage2 : 0);
    EXPECT_EQ(w.m_creatureSlotA.iItemId, c.slotKept ? kStage9 : 0);
    EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE);
    g_bcUI.SetPanel(18, nullptr);
  }
}

TEST_F(SohwansuWindowTest, ARevivalAnswerLeavesABoxThatReplacedTheWaitingOne) {
  BCSohwansuBuhwalPanel w;
  Place(w);
  w.Init(nullptr, 0);
  Place(w);
  w.m_creatureSlotB = {kStage2, 0, 14, 0};
  w.m_apButtons[1]->m_pfnLCallback(0, 0, w.m_apButtons[1]);
  ASSERT_EQ(TakeSent().iMsgId, 49);
  // Another notice took box 0 before the answer came.
  g_bcUI.ShowMsgBox("text 832", MESSAGE_TYPE_NOTICE, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
  // The window is closed before the answer comes. Poll must still notice the answer and forget its
  // waiting box.
  w.Close();
  {
    std::lock_guard<std::recursive_mutex> guard(*g_csSohwansuResult);
    // Only the count of answers moves; the mailbox stays empty. Poll therefore has no text to show
    // and deals with the waiting box alone.
    ++g_uSohwansuRevivalAnswers;
  }
  w.Poll();
  // Box 0 now belongs to the other notice. Taking it down because an answer came would rob the
  // player of a message that has nothing to do with the revival.
  EXPECT_EQ(TakeBox(), "wait:text 832");
  EXPECT_FALSE(w.m_bWaitBoxUp);
}

TEST_F(SohwansuWindowTest, RevivalTakesNothingFromTheSecondBagAndAWornLivingCreatureStays) {
  m_me.m_iDefId = 14000;
  BCSohwansuBuhwalPanel w;
  Place(w);
  // A dead creature, which the main bag would give up. The refusal is therefore due to the second
  // bag, from which the evolution windows do pick.
  PutCreature(kCarrier, 2, kStage2, 30, 0, true);
  w.OnLButtonUp(BagX(2), BagY(2));
  EXPECT_EQ(w.m_heldSlot.iItemId, 0) << "the second bag is drawn but takes no click";
  Wear(5, kCarrier, kStage9, 40, 1);
  int x = 0, y = 0;
  ASSERT_TRUE(PageRowPoint(&w, EQUIP_PAGE_ROW_EQUIP, 5, &x, &y));
  w.OnLButtonUp(x, y);
  EXPECT_EQ(w.m_heldSlot.iItemId, 0) << "hit points 1";
  // Changes the worn item itself and clicks the same point again, so the hit points are the only
  // difference between the two clicks.
  m_me.m_hEquip[5].Get()->AsEquipment()->m_iCreatureHp = 0;
  w.OnLButtonUp(x, y);
  EXPECT_EQ(w.m_heldSlot.iItemId, kStage9);
  // 18302 opens for kind 14000, and gives its dialog to the others.
  g_bcUI.m_apNpcDialogs[0] = new BCNpcDialog;
  // The creature is still held on closing. The next opening has to start with nothing held.
  w.Close();
  w.OpenWith(SOHWANSU_KEMU_NPC);
  EXPECT_EQ(w.m_bVisible, 1);
  EXPECT_EQ(w.m_heldSlot.iItemId, 0);
  w.Close();
  m_me.m_iDefId = 12000;
  w.OpenWith(SOHWANSU_KEMU_NPC);
  EXPECT_EQ(w.m_bVisible, 0);
  EXPECT_EQ(g_bcUI.m_apNpcDialogs[0]->m_iScriptId, SOHWANSU_KEMU_NPC_SCRIPT);
}

struct TransferCase {
  const char* what;
  int mode;
  int64_t money;
  int slaves;
  int sent;  // 112 or 0
  int line;  // the refusal's line, 0 none
};

TEST_F(SohwansuWindowTest, TransferCostsTheVesselsGradeValueAtTheRateOfTheLinesMode) {
  // Grade value 5: 10,000 at the ordinary rate, 1,000,000 at the premium.
  const TransferCase cases[] = {
      {"mode 0, 10,000 short by one", 0, 9999, 0, 0, 12},      {"mode 0, 10,000 paid", 0, 10000, 0, 112, 0},
      {"mode 2, 1,000,000 short by one", 2, 999999, 0, 0, 12}, {"mode 2, 1,000,000 paid", 2, 1000000, 0, 112, 0},
      {"a creature summoned", 0, 1LL << 40, 1, 0, 832},
  };
  for (const TransferCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The large fee is a decoy: a price taken from it instead of the grade would refuse the cases
    // that pay exactly. Def makes the definition anew, so its cell size has to be set again below.
    Def(kCarrierB, {.grade = 5, .fee = 123456789});
    auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(uint32_t(kCarrierB)));
    def->m_byCellWidth = def->m_byCellHeight = 1;
    m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    BCSohwansuTransferPanel w;
    Place(w);
    // Opened through the manager, which has to pass on both the NPC's argument and the mode. The
    // mode decides the rate.
    g_bcUI.OpenSohwansuTransferPanel(7, c.mode);
    EXPECT_EQ(w.m_iOpenMode, c.mode);
    EXPECT_EQ(w.m_iOpenArg, 7);
    PutCreature(kCarrier, 1, kStage2, 30);
    PutItem(kCarrierB, 2);
    w.OnLButtonUp(CellX(1), CellY(1));
    w.OnLButtonUp(w.m_rcCreatureSlotA.left + 1, w.m_rcCreatureSlotA.top + 1);
    w.OnLButtonUp(CellX(2), CellY(2));
    w.OnLButtonUp(w.m_rcCreatureSlotB.left + 1, w.m_rcCreatureSlotB.top + 1);
    ASSERT_EQ(w.m_creatureSlotB.iItemId, kCarrierB);
    m_me.m_i64Money = c.money;
    m_me.m_iSohwanSlaveCount = c.slaves;
    TakeSystemChatLines();
    g_sohwansuResult = {3, 3};
    w.m_apButtons[1]->m_pfnLCallback(0, 0, w.m_apButtons[1]);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(sent.iMsgId, c.sent ? c.sent : -1);
    EXPECT_EQ(TakeBox(), "") << "refusals are chat lines only";
    if (c.sent) {
      // Slot A's item, cell and source come first, then slot B's. Any mode other than 0 sends the
      // premium mark, as mode 2 shows here.
      EXPECT_EQ(sent.body, WordBytes({uint32_t(kCarrier), 1, 0, uint32_t(kCarrierB), 2, 0,
                                      c.mode ? SOHWANSU_TRANSFER_PREMIUM_MARK : 0u, 0, 0}));
      EXPECT_EQ(w.m_creatureSlotA.iItemId, 0) << "the send empties the slots before any answer";
      EXPECT_EQ(w.m_creatureSlotB.iItemId, 0);
      EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE);
      EXPECT_TRUE(TakeSystemChatLines().empty());
    } else {
      EXPECT_EQ(TakeSystemChatLines(), Lines({c.line}));
      EXPECT_EQ(w.m_creatureSlotA.iItemId, kCarrier) << "a refusal keeps both items";
      EXPECT_EQ(w.m_creatureSlotB.iItemId, kCarrierB);
    }
    // The player belongs to the fixture and not to the case, so a count left at 1 would refuse
    // whatever comes next.
    m_me.m_iSohwanSlaveCount = 0;
    g_bcUI.SetPanel(33, nullptr);
  }
}

TEST_F(SohwansuWindowTest, TransferSendsNothingWithoutALoadedVesselAndItsPollLeavesTheMailbox) {
  BCSohwansuTransferPanel w;
  Place(w);
  w.Init(nullptr, 0);
  EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE) << "Init marks the mailbox empty";
  Place(w);
  // Plenty of money, so that only the vessel can be what stops the request.
  m_me.m_i64Money = 1LL << 40;
  w.m_creatureSlotA = {kCarrier, kStage2, 1, 0};
  // The price comes from the vessel's definition. Without one there is no price, so nothing may be
  // sent and the slots stay as they are.
  w.m_creatureSlotB = {44222, 0, 2, 0};  // no definition loaded
  g_bcUI.RequestSohwansuTransfer();
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(w.m_creatureSlotB.iItemId, 44222);
  w.m_creatureSlotB = {};
  g_bcUI.RequestSohwansuTransfer();
  EXPECT_EQ(TakeSent().iMsgId, -1) << "slot B empty";
  // The mailbox belongs to the other creature windows here.
  g_sohwansuResult = {0, 0};
  w.Poll();
  // Still pending after the Poll. Had this window taken the answer, the evolution or revival
  // window it was meant for would never show it.
  EXPECT_EQ(g_sohwansuResult.iValue, 0);
  EXPECT_EQ(TakeBox(), "");
  // ResetSlots empties the held record too; the mode stays to the next opening.
  w.m_iOpenMode = 1;
  w.m_heldSlot = {kCarrier, kStage2, 1, 0};
  w.ResetSlots();
  EXPECT_EQ(w.m_heldSlot.iItemId, 0);
  EXPECT_EQ(w.m_creatureSlotA.iItemId, 0);
  EXPECT_EQ(w.m_iOpenMode, 1);
  // The opening is what sets the mode, so a premium mode left from the last visit does not carry
  // over to an ordinary one.
  w.OpenAt(7, 0);
  EXPECT_EQ(w.m_iOpenMode, 0);
}
}  // namespace
