// The trade between two players on the recording device, every request
// checked byte for byte at a loopback server: the request (33) and the
// invitation's answers (34) with their name fields, the buttons' unit
// actions, the money split, the window's layout, its refresh and
// confirmation boxes, the click rules of the bags, the own grid and the
// hand, the count box, the checked indexes and the placement preview.
#include "windows/trade/p2p_trade_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/le_bytes.h"
#include "support/numbered_texts.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/player_menu_actions.h"
#include "ui/text_input_mgr.h"
#include "ui/toggle_button.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/grid_tooltips.h"
#include "windows/trade/p2p_trade_msg.h"
#include "windows/trade/p2p_trade_requests.h"

namespace {

// The four bytes of the tick all differ, as do those of the actor id, so a field sent in the wrong
// byte order or place cannot pass by chance.
constexpr uint32_t kTick = 0x01020304;
constexpr uint32_t kActor = 0x0A0B0C0D;
constexpr int kSword = 40100;   // 1 x 2, not stackable
constexpr int kArrow = 40200;   // stackable
constexpr int kBound = 40300;   // trade value 1: not tradable
constexpr int kQuest = 40400;   // item class 9
constexpr int kTicket = 40500;  // stackable, item class 32
constexpr int kWide = 40600;    // 2 x 3
constexpr int kDated = 40700;   // stackable, trade value 3: moved whole

// An equipment definition whose trade kind is chosen by the test. The bags' click rules ask for
// that kind, and with it one small class gives tradable, bound and dated items.
class ValueDef : public BCEquipmentDef {
 public:
  ValueDef(int id, int tradeValue) : BCEquipmentDef(&g_bcVoDefMgr, id), m_iTradeValue(tradeValue) {}
  int GetTradeKind() override { return m_iTradeValue; }
  int m_iTradeValue;
};

// Builds the whole user interface, a player unit with two empty bags, a set of item definitions
// and a loopback server that records what is sent. A test changes the shared offers or calls a
// callback, then compares the packet, the chat line or the box that came of it.
class P2PTradeTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    // The text numbers these tests can meet. Each is entered as "text" and its number, so an
    // expected "text 404" names the table entry directly.
    const int texts[] = {45, 47, 48, 49, 389, 390, 404, 446, 735, 1072, 1494, 1495};
    InsertNumberedTexts(texts);
    WriteFile("img/inter/p2ptrade/p2p_my_player.tga",
              WriteTga(240, 232, std::vector<uint32_t>(240 * 232, 0xFF101010u)));
    WriteFile("img/inter/p2ptrade/p2p_other_player.tga",
              WriteTga(240, 232, std::vector<uint32_t>(240 * 232, 0xFF202020u)));
    // The controls' frames, so that a press finds them.
    for (const char* name : {"mark_ok", "mark_ru", "mark_cancel"})
      for (int f = 0; f < 5; ++f)
        WriteFile(std::string("img/inter/common/") + name + std::to_string(f) + ".tga",
                  WriteTga(20, 20, std::vector<uint32_t>(20 * 20, 0xFF808080u)));
    // The edition decides the window's measures, so it is set before the layout is worked out and
    // the interface built.
    g_iNationCode = Nation();
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, Nation()), 1);
    m_win = GetP2PTradePanel();
    ASSERT_NE(m_win, nullptr);
    m_me.InitFromDef(nullptr);
    m_me.m_iDefId = 12000;
    m_me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    m_me.m_wLevel = 60;
    // The unit's server id is the actor that the expected command bodies carry.
    m_me.m_iServerId = int32_t(kActor);
    std::strcpy(m_me.m_szNickName, "Me");
    // The bags live in the player data, so it is made here if the unit came without it.
    if (!m_me.m_unitPD) m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
    // The callbacks find the player through this handle. Tests reset it to see what happens
    // without a player.
    g_bcMyUnit.Set(&m_me);
    // The tick is fixed because it is part of the command bodies, which are compared byte for
    // byte.
    g_iServerTick = kTick;
    Def(kSword, 1, 2, 0, 0);
    Def(kArrow, 1, 1, 1, 0);
    Def(kBound, 1, 1, 0, 0, 1);
    Def(kQuest, 1, 1, 0, 9);
    Def(kTicket, 1, 1, 1, 32);
    Def(kWide, 2, 3, 0, 0);
    Def(kDated, 1, 1, 1, 0, 3);
    // The shared records start empty in every test, also when one process
    // runs several.
    for (BSP2PTradeOffer* offer : {&g_p2pMyOffer, &g_p2pPartnerOffer}) {
      // This lock guards both shared offers, which the network thread writes. The tests take it
      // for each write, as the program's threads must.
      std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
      offer->InitBags();
      for (OfferGridEntry& e : offer->m_aGrid) e = OfferGridEntry{};
      offer->m_pending = PendingItem{};
      offer->m_byConfirm = 0;
      offer->m_i64Money = 0;
    }
    g_bZoneActive = 1;
    g_p2pCountMove = {};
    g_bP2PConfirmSent = 0;
    // Drops the chat lines left by set-up or an earlier test, so that a test reads just its own.
    TakeSystemChatLines();
    m_conn = new GameConnCapture;
    ASSERT_EQ(m_conn->Open(), 1);
  }
  // The player handle is let go before the instance manager is cleared. It points at a member of
  // this fixture and must not outlive it.
  void TearDown() override {
    m_conn->Close();
    delete m_conn;
    g_bZoneActive = 0;
    g_bcMyUnit.Reset();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    UIManagerTest::TearDown();
  }
  // The edition the interface is built for. SetUp calls it, not the constructor, so a derived
  // fixture's override already takes effect.
  virtual int Nation() const { return 0; }

  // Registers one definition with the cell size, stacking, class and trade value that the click
  // rules look at. The defaults make an ordinary tradable item.
  static void Def(int id, int w, int h, int stackable, int itemClass, int tradeValue = 0) {
    auto* def = new ValueDef(id, tradeValue);
    def->m_iDefId = id;
    def->m_byCellWidth = uint8_t(w);
    def->m_byCellHeight = uint8_t(h);
    def->m_iStackable = stackable;
    def->m_iItemClass = itemClass;
    def->m_byFlagT = 1;
    def->m_byInventory = 1;
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  struct Put {
    int cell, id, count;
    int anchor = -1;  // -1: the cell itself
    int32_t expiry = 0;
  };
  // Fills a bag through its own record loader and not cell by cell, so the anchors and counts take
  // the way they take from the server.
  static void Fill(BCInvBag* bag, const std::vector<Put>& items) {
    std::vector<BagRecordFixtureEntry> entries;
    for (const Put& p : items) {
      BagRecordFixtureEntry e;
      // Cells are numbered from 1 in the record, so cell 0 is written as 1.
      e.cellPlusOne = uint8_t(p.cell + 1);
      e.flags = BAG_REC_COUNT;
      e.defId = uint16_t(p.id);
      e.anchor = uint16_t(p.anchor < 0 ? p.cell : p.anchor);
      e.count = p.count;
      // An expiry is written only when it is not zero; the flag tells the loader that the extra
      // fields follow.
      if (p.expiry) {
        e.flags |= BAG_REC_EXPIRY;
        e.expiryKind = 1;
        e.expiryTime = p.expiry;
      }
      entries.push_back(e);
    }
    const std::string bytes = WriteBagRecordList(entries);
    ASSERT_GT(bag->LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  // The next packet, or id -1 when none came within a short wait.
  SentPacket Next(int timeoutMs = 300) { return m_conn->Next(timeoutMs); }
  // Returns the body of the next unit command, or an empty string when nothing arrives within the
  // wait. A case that must send nothing therefore simply expects "".
  std::string NextCmd() {
    const SentPacket p = Next();
    if (p.iMsgId == -1) return "";
    EXPECT_EQ(p.iMsgId, 201);
    return p.body;
  }
  // Parameters left out are zero, so Cmd(1007) also checks that the command carries no stray
  // values.
  static std::string Cmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
    return UnitCmdBody(kTick, code, kActor, p1, p2, p3);
  }
  // A 17-byte name field: the text, then zeros.
  static std::string Name17(const std::string& text) {
    std::string s = text;
    s.resize(17, '\0');
    return s;
  }
  // Opening with both marks set raises the confirmation, so box 0 is closed to give the test a
  // clean start.
  void Open() {
    m_win->Open();
    ASSERT_EQ(m_win->m_bVisible, 1);
    g_bcUI.CloseMsgBox();
  }
  // Screen points inside cells.
  int MainX(int c) const { return m_win->X1() + g_uiLayout.grid13.aiColumns[c] + 5; }
  int MainY(int r) const { return m_win->Y1() + g_uiLayout.grid13.aiRows[r] + 5; }
  int BagX(int c) const { return g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[c] + 5; }
  int BagY(int r) const { return g_rcBagGrid.top + g_uiLayout.grid14.aiRows[r] + 5; }
  // The grid begins 17 pixels right and 51 down from the half's corner, with 26 pixels per cell;
  // the last 5 move the point inside the cell. MyX(2) is the left edge + 17 + 52 + 5. The numbers
  // fit edition 0; the Kel half starts its cells elsewhere.
  int MyX(int c) const { return m_win->m_rcMyGrid[0] + 17 + 26 * c + 5; }
  int MyY(int r) const { return m_win->m_rcMyGrid[1] + 51 + 26 * r + 5; }
  static bool BoxShown() { return g_bcUI.GetMsgBox(0)->m_iState == MENU_STATE_OPEN; }
  static std::string BoxLine() { return g_bcUI.GetMsgBox(0)->m_aszLines[0]; }

  BCP2PTradePanel* m_win = nullptr;
  BCVoUnit m_me;
  GameConnCapture* m_conn = nullptr;
};

class P2PTradeKelTest : public P2PTradeTest {
 protected:
  int Nation() const override { return 3; }
};

// ---- requests and answers ----

TEST_F(P2PTradeTest, TheRequestsYesSendsMessage33WithBothNamesInTheirFields) {
  // The yes callback is given no name, so the partner's name has to reach it through shared state.
  std::strcpy(g_szTradeRequestTo, "ABCDEFGHIJKLMNOP");
  g_bcUI.AskTradeRequest("ABCDEFGHIJKLMNOP");
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 1494ABCDEFGHIJKLMNOPtext 1495text 45");
  EXPECT_EQ(OnP2PRequestYes(0, 0, nullptr), 1);
  EXPECT_FALSE(BoxShown());
  const SentPacket p = Next();
  EXPECT_EQ(p.iMsgId, 33);
  // The body is 8 zero bytes and two 17-byte names, 42 bytes in all. The partner's 16 letters
  // leave room for just the closing zero.
  EXPECT_EQ(p.body, std::string(8, '\0') + Name17("Me") + Name17("ABCDEFGHIJKLMNOP"));
  // With no player there is no own name to send: the callback returns 0 and nothing goes out.
  g_bcMyUnit.Reset();
  EXPECT_EQ(OnP2PRequestYes(0, 0, nullptr), 0);
  EXPECT_EQ(Next().iMsgId, -1);
}

// Every byte after a name's zero goes out as zero, whatever the field held.
TEST_F(P2PTradeTest, TheRequestBodyZeroesEveryByteAfterEachName) {
  uint8_t body[P2P_REQUEST_BODY_SIZE];
  // Filled with 0xAA first, so that a byte the builder does not write shows up as 0xAA in the
  // comparison.
  std::memset(body, 0xAA, sizeof body);
  BuildP2PRequestBody(body, "Ann", "A name far longer than sixteen");
  const std::string got(reinterpret_cast<const char*>(body), sizeof body);
  EXPECT_EQ(got, std::string(8, '\0') + Name17("Ann") + Name17("A name far longe"));
}

// The invitation box, then its yes by edition and state, and its no; the
// inviter's name is kept as at most 16 bytes and a zero.
TEST_F(P2PTradeTest, TheInvitationsAnswersEchoTheValueAndTheName) {
  // In edition 0 the yes is refused while the unit runs command 1015 or while panel 30 is shown;
  // then text 1072 appears and no answer goes out. Edition 3 accepts during the same command.
  struct Case {
    int nation, cmd, shopOpen;
    const char* name;
    int answer;  // -1: none sent, box 1072
  } cases[] = {
      {0, 0, 0, "Inviter", 1},    {0, 1015, 0, "Inviter", -1},          {0, 0, 1, "Inviter", -1},
      {3, 1015, 0, "Inviter", 1}, {0, 0, 0, "AVeryLongInviterName", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nation << " " << c.cmd << " " << c.name);
    // The invitation is shown in a plain state and the case's state is set only afterwards, so the
    // refusal can come from the yes alone and not from showing the box.
    g_iNationCode = 0;
    m_me.m_cmd.m_iCmdCode = 0;
    g_bcUI.ShowTradeInvitation(0x11223344u, c.name);
    ASSERT_TRUE(BoxShown());
    g_iNationCode = c.nation;
    m_me.m_cmd.m_iCmdCode = uint32_t(c.cmd);
    // The panel is merely flagged as shown, which is enough for the check. The flag is cleared
    // right after the call so that the next case starts without it.
    if (c.shopOpen) g_bcUI.GetPanel(30)->m_bVisible = 1;
    EXPECT_EQ(OnP2PInviteYes(0, 0, nullptr), c.answer == -1 ? 0 : 1);
    g_bcUI.GetPanel(30)->m_bVisible = 0;
    const SentPacket p = Next();
    if (c.answer == -1) {
      EXPECT_EQ(p.iMsgId, -1);
      EXPECT_EQ(BoxLine(), "text 1072");
      g_bcUI.CloseMsgBox();
      continue;
    }
    EXPECT_EQ(p.iMsgId, 34);
    // The answer is 22 bytes: one byte for yes or no, the invitation's value with its low byte
    // first (44 33 22 11), then the name field.
    std::string want(1, char(c.answer));
    PutLe32(want, 0x11223344u);
    // "AVeryLongInviterName" goes back as "AVeryLongInviter", its first 16 bytes.
    want += Name17(std::string(c.name).substr(0, 16));
    EXPECT_EQ(p.body, want);
  }
  g_iNationCode = 0;
  m_me.m_cmd.m_iCmdCode = 0;
  // The no answers with 0 in the first byte and otherwise has the same form, so the server can
  // tell which invitation was refused.
  g_bcUI.ShowTradeInvitation(7, "Other");
  EXPECT_EQ(OnP2PInviteNo(0, 0, nullptr), 1);
  EXPECT_FALSE(BoxShown());
  const SentPacket p = Next();
  EXPECT_EQ(p.iMsgId, 34);
  std::string want(1, '\0');
  PutLe32(want, 7);
  EXPECT_EQ(p.body, want + Name17("Other"));
}

// Cancel sends 1007, the confirmation 5044 with 2, and the mark 5028 with its new state.
TEST_F(P2PTradeTest, TheButtonsSendTheirUnitActions) {
  EXPECT_EQ(CancelP2PTrade(), 1);
  EXPECT_EQ(NextCmd(), Cmd(1007));
  EXPECT_EQ(OnP2PConfirmYes(0, 0, nullptr), 1);
  EXPECT_EQ(NextCmd(), Cmd(5044, 2));
  // The callback only raises this flag; the window's next Poll sees it and puts up the waiting
  // box.
  EXPECT_EQ(g_bP2PConfirmSent, 1);
  BCToggleButton toggle;
  for (int check : {1, 0}) {
    // The toggle is set before the callback runs, because the callback sends the state it finds
    // there.
    toggle.SetCheck(check);
    EXPECT_EQ(OnP2PMarkToggled(0, 0, &toggle), 1);
    EXPECT_EQ(NextCmd(), Cmd(5028, uint32_t(check)));
  }
  EXPECT_EQ(OnP2PMarkToggled(0, 0, nullptr), 0);
  // Without a player nothing is sent and the confirmation flag stays down, though cancelling still
  // reports 1. The single NextCmd at the end covers all three calls.
  g_bcMyUnit.Reset();
  g_bP2PConfirmSent = 0;
  EXPECT_EQ(CancelP2PTrade(), 1);
  EXPECT_EQ(OnP2PConfirmYes(0, 0, nullptr), 0);
  EXPECT_EQ(g_bP2PConfirmSent, 0);
  EXPECT_EQ(OnP2PMarkToggled(0, 0, &toggle), 0);
  EXPECT_EQ(NextCmd(), "");
}

// The money split by 4,000,000,000; the player's whole money goes, one
// more is refused.
TEST_F(P2PTradeTest, TheMoneyBoxSendsTheAmountSplitByFourBillion) {
  // The amount can exceed 32 bits, so it travels as two parameters: how many times 4,000,000,000,
  // and the rest. 5,000,000,000 is sent as 1 and 1,000,000,000, while 3,999,999,999 is sent as 0
  // and itself.
  Open();
  struct Case {
    const char* typed;
    int64_t money;
    std::string sent;
  } cases[] = {
      {"5000000000", 5000000000LL, Cmd(7038, 1, 1000000000u)},
      {"3999999999", 5000000000LL, Cmd(7038, 0, 3999999999u)},
      {"12345", 12345, Cmd(7038, 0, 12345)},
      {"12346", 12345, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_me.m_i64Money = c.money;
    OnP2PMoneyButton(0, 0, nullptr);
    ASSERT_EQ(m_win->m_moneyBox.m_bOpen, 1);
    ASSERT_NE(m_win->m_moneyBox.m_pInput1, nullptr);
    m_win->m_moneyBox.m_pInput1->SetText(c.typed);
    OnPlayerTradeMoneyOk(0, 0, nullptr);
    EXPECT_EQ(NextCmd(), c.sent);
    // A refused amount leaves the box open for another try; an accepted one closes it.
    EXPECT_EQ(m_win->m_moneyBox.m_bOpen, c.sent.empty() ? 1 : 0);
    m_win->CloseMoneyBox();
    g_bcUI.CloseMsgBox();
  }
}

// ---- the window ----

TEST_F(P2PTradeTest, TheHalvesAndControlsStandAtTheTopRight) {
  // Both halves are 240 by 232 pixels, the partner's above the own one, placed from the right edge
  // of the screen: 736 - 496 = 240.
  EXPECT_EQ(m_win->m_bVisible, 0);
  const int W = g_iScreenWidth;
  EXPECT_EQ(std::vector<int>(m_win->m_rcPartnerGrid, m_win->m_rcPartnerGrid + 4),
            (std::vector<int>{W - 736, 0, W - 496, 232}));
  EXPECT_EQ(std::vector<int>(m_win->m_rcMyGrid, m_win->m_rcMyGrid + 4), (std::vector<int>{W - 736, 232, W - 496, 464}));
  EXPECT_EQ(m_win->m_rcInvGrid[0], m_win->X1() + 6);
  EXPECT_EQ(m_win->m_rcInvGrid[3], m_win->Y1() + 6 + 469);
  // The corner of the own half, from which its controls are placed. The partner's mark has the
  // same offset from the other half, hence its top of 0 + 182 beside 232 + 182.
  const int l = W - 736, t = 232;
  ASSERT_NE(m_win->m_apButtons[0], nullptr);
  ASSERT_NE(m_win->m_apButtons[1], nullptr);
  EXPECT_EQ(m_win->m_apButtons[0]->m_iLeft, l + 164);
  EXPECT_EQ(m_win->m_apButtons[1]->m_iLeft, l + 207);
  EXPECT_EQ(m_win->m_pMyMark->m_iLeft, l + 187);
  EXPECT_EQ(m_win->m_pMyMark->m_iTop, t + 182);
  EXPECT_EQ(m_win->m_pPartnerMark->m_iTop, 182);
  // The partner's mark only displays what the server reports, so it must not react to a click.
  EXPECT_EQ(m_win->m_pPartnerMark->m_bActive, 0);
  EXPECT_EQ(m_win->m_pMyMark->m_bActive, 1);
}

TEST_F(P2PTradeKelTest, TheKelHalvesAreNarrower) {
  const int W = g_iScreenWidth;
  // In this edition each half is 220 by 212 pixels: 673 - 453 = 220, with the own half starting at
  // 212.
  EXPECT_EQ(std::vector<int>(m_win->m_rcPartnerGrid, m_win->m_rcPartnerGrid + 4),
            (std::vector<int>{W - 673, 0, W - 453, 212}));
  EXPECT_EQ(std::vector<int>(m_win->m_rcMyGrid, m_win->m_rcMyGrid + 4), (std::vector<int>{W - 673, 212, W - 453, 424}));
  EXPECT_EQ(m_win->m_apButtons[0]->m_iLeft, W - 673 + 130);
  int column = 0, row = 0;
  // The first cell begins 7 pixels right and 33 down from the half's corner, not 17 and 51. One
  // pixel further left is already a miss.
  EXPECT_EQ(m_win->GetMyGridCellAt(W - 673 + 7, 212 + 33, &column, &row), 1);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(m_win->GetMyGridCellAt(W - 673 + 6, 212 + 33, &column, &row), 0);
  EXPECT_EQ(column, -1);
}

// The own grid's cells: 25 pixels and a gap; a miss writes -1.
TEST_F(P2PTradeTest, OfferGridCells) {
  const int l = m_win->m_rcMyGrid[0], t = m_win->m_rcMyGrid[1];
  // The grid has 8 columns and 4 rows of 26 pixels. An x offset of 17 + 208 - 1 = 224 is still
  // column 7, as (224 - 17) / 26 rounds down to 7, and 225 is outside. The two axes are judged
  // apart: a point below the last row still reports its column, with row -1.
  struct Case {
    int dx, dy, result, column, row;
  } cases[] = {{17, 51, 1, 0, 0},
               {16, 51, 0, -1, 0},
               {17 + 26 * 8 - 1, 51, 1, 7, 0},
               {17 + 26 * 8, 51, 0, -1, 0},
               {30, 51 + 26 * 4 - 1, 1, 0, 3},
               {30, 51 + 26 * 4, 0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // Starting at 99 shows that both outputs are written on a miss as well.
    int column = 99, row = 99;
    EXPECT_EQ(m_win->GetMyGridCellAt(l + c.dx, t + c.dy, &column, &row), c.result);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}

// Open copies both shared records whole, sets the marks and, with both
// set, asks for the confirmation; the yes turns into the waiting box on the
// next Poll; a changed record reopens the window.
TEST_F(P2PTradeTest, OpenCopiesTheOffersAndPollFollowsTheirChanges) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    g_p2pMyOffer.m_aGrid[3].defId = kSword;
    g_p2pMyOffer.m_i64Money = 77;
    g_p2pMyOffer.m_byConfirm = 1;
    g_p2pPartnerOffer.m_aGrid[9].defId = kArrow;
    g_p2pPartnerOffer.m_aiGridCounts[9] = 12;
    g_p2pPartnerOffer.m_byConfirm = 1;
  }
  // Open takes the newest records itself, so it must also clear the flag; otherwise the next Poll
  // would refresh once more for a change already shown.
  g_bP2PMyOfferChanged.store(1);
  m_win->Open();
  EXPECT_EQ(m_win->m_bVisible, 1);
  EXPECT_EQ(g_bP2PMyOfferChanged.load(), 0);
  EXPECT_EQ(m_win->m_myOffer.m_aGrid[3].defId, kSword);
  EXPECT_EQ(m_win->m_myOffer.m_i64Money, 77);
  EXPECT_EQ(m_win->m_partnerOffer.m_aiGridCounts[9], 12);
  EXPECT_EQ(m_win->m_pMyMark->GetCheck(), 1);
  EXPECT_EQ(m_win->m_pPartnerMark->GetCheck(), 1);
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 389");
  // The yes: 5044, then the waiting box of text 390 whose one button cancels.
  EXPECT_EQ(OnP2PConfirmYes(0, 0, nullptr), 1);
  EXPECT_EQ(NextCmd(), Cmd(5044, 2));
  // Poll uses up the flag set by the yes and replaces the question by the waiting box, so the box
  // appears once and not on each Poll.
  m_win->Poll();
  EXPECT_EQ(g_bP2PConfirmSent, 0);
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 390");
  EXPECT_EQ(g_bcUI.GetMsgBox(0)->m_iType, MESSAGE_TYPE_NO);
  g_bcUI.CloseMsgBox();
  // The partner's mark cleared by the server: the next Poll follows it and
  // asks nothing.
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    g_p2pPartnerOffer.m_byConfirm = 0;
    g_p2pMyOffer.m_i64Money = 99;
  }
  // Only the partner's flag is raised, yet the own money of 99 shows up below: a refresh copies
  // both records, whichever side changed.
  g_bP2PPartnerOfferChanged.store(1);
  // A box left open would refer to the offer before the change, so the refresh must close it.
  m_win->OpenMoneyBox();
  m_win->Poll();
  EXPECT_EQ(g_bP2PPartnerOfferChanged.load(), 0);
  EXPECT_EQ(m_win->m_myOffer.m_i64Money, 99);
  EXPECT_EQ(m_win->m_pPartnerMark->GetCheck(), 0);
  EXPECT_EQ(m_win->m_moneyBox.m_bOpen, 0);
  // With one mark gone there is nothing to confirm, and the question is not asked again.
  EXPECT_FALSE(BoxShown());
  // Hidden: Poll does nothing.
  m_win->Close();
  // The flag stays at 1 because a hidden window leaves it for later.
  g_bP2PConfirmSent = 1;
  m_win->Poll();
  EXPECT_EQ(g_bP2PConfirmSent, 1);
}

// Each call closes one thing: first an open money or count box, and the window only when neither
// is open.
TEST_F(P2PTradeTest, CloseTopmostClosesABoxBeforeTheWindow) {
  Open();
  m_win->OpenMoneyBox();
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_moneyBox.m_bOpen, 0);
  EXPECT_EQ(m_win->m_bVisible, 1);
  m_win->OpenMoneyBox2();
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_countBox.m_bOpen, 0);
  EXPECT_EQ(m_win->m_bVisible, 1);
  m_win->CloseTopmost();
  EXPECT_EQ(m_win->m_bVisible, 0);
}

// A release on an item of the main bag, by button and kind of item.
TEST_F(P2PTradeTest, MainBagReleasesSendOrRefuse) {
  // One item for each rule: a plain one, a stack, a bound one, one of class 9, a stack of class
  // 32, a dated stack and a sword that expires.
  Fill(&g_p2pMyOffer.m_mainBag, {{0, kSword, 1},
                                 {1, kArrow, 30},
                                 {2, kBound, 1},
                                 {3, kQuest, 1},
                                 {4, kTicket, 5},
                                 {5, kDated, 4},
                                 {6, kSword, 1}});
  // The offer's copy of this sword has no expiry; the time stands in the player's own bag at the
  // same cell. The refusal with text 735 shows that the window looks there too.
  Fill(&m_me.m_unitPD->m_mainBag, {{6, kSword, 1, -1, 123456}});
  Open();
  // The left button sends 7029 with cell and count, the right one 8030 with the definition id as
  // well. A stack of arrows asks for its count first. The class 32 stack does not: its five go out
  // at once with a count of 1. Cell 7 is empty and does nothing.
  struct Case {
    int cell, which;
    std::string sent, chat;
    int countBox;
  } cases[] = {
      {0, 0, Cmd(7029, 0, 1), "", 0},
      {0, 1, Cmd(8030, 0, 1, kSword), "", 0},
      {1, 0, "", "", 1},
      {1, 1, "", "", 1},
      {2, 0, "", "text 404", 0},
      {3, 0, "", "text 446", 0},
      {4, 0, Cmd(7029, 4, 1), "", 0},
      {5, 0, "", "text 404", 0},
      {6, 0, "", "text 735", 0},
      {7, 0, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.cell << " button " << c.which);
    // Cells are numbered along rows of eight, so column and row are the remainder and the quotient
    // by 8.
    const int x = MainX(c.cell % 8), y = MainY(c.cell / 8);
    EXPECT_EQ(c.which ? m_win->OnRButtonUp(x, y) : m_win->OnLButtonUp(x, y), 1);
    EXPECT_EQ(NextCmd(), c.sent);
    const std::vector<std::string> chat = TakeSystemChatLines();
    EXPECT_EQ(chat, c.chat.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.chat});
    EXPECT_EQ(m_win->m_countBox.m_bOpen, c.countBox);
    if (c.countBox) {
      // What was clicked is kept here until the OK, since the OK callback is given neither the
      // item nor the place it came from.
      EXPECT_EQ(g_p2pCountMove.iDefId, kArrow);
      EXPECT_EQ(g_p2pCountMove.iIndex, 1);
      EXPECT_EQ(g_p2pCountMove.iSource, P2P_COUNT_FROM_MAIN_BAG);
      EXPECT_EQ(g_p2pCountMove.iMaxCount, 30);
      EXPECT_EQ(m_win->m_iCountButton, c.which);
    }
    // Despite their names, OpenMoneyBox2 and CloseMoneyBox2 work on the count box. It is closed
    // here so that the next case begins without one.
    m_win->CloseMoneyBox2();
  }
}

// The count box's OK by source and button: the count typed, 1 to 99999.
TEST_F(P2PTradeTest, TheCountBoxSendsTheTypedCountByItsSource) {
  // More than 99999 arrows, so that the largest number five digits can hold is still covered by
  // the stack.
  Fill(&g_p2pMyOffer.m_mainBag, {{0, kArrow, 120000}});
  Fill(&g_p2pMyOffer.m_bag2, {{2, kTicket, 8}});
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    // Slot 10 is column 2 of row 1, since 1 * 8 + 2 = 10; MyX(2) and MyY(1) below point at it.
    g_p2pMyOffer.m_aGrid[10].defId = kArrow;
    g_p2pMyOffer.m_aiGridCounts[10] = 40;
  }
  Open();
  // Source and button together choose the command: 7029 or 8030 from the main bag, 7045 or 8032
  // from the second bag, 7030 or 8031 from the own grid. The right-hand commands add the
  // definition id. From the second bag the ticket does ask for its count.
  struct Case {
    int x, y, which;
    const char* typed;
    std::string sent;
  } cases[] = {
      {MainX(0), MainY(0), 0, "99999", Cmd(7029, 0, 99999)},
      {MainX(0), MainY(0), 1, "7", Cmd(8030, 0, 7, kArrow)},
      {MainX(0), MainY(0), 0, "0", ""},
      {BagX(2), BagY(0), 0, "3", Cmd(7045, 2, 3)},
      {BagX(2), BagY(0), 1, "3", Cmd(8032, 2, 3, kTicket)},
      {MyX(2), MyY(1), 0, "40", Cmd(7030, 10, 40)},
      {MyX(2), MyY(1), 1, "1", Cmd(8031, 10, 1, kArrow)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.which << " " << c.typed);
    EXPECT_EQ(c.which ? m_win->OnRButtonUp(c.x, c.y) : m_win->OnLButtonUp(c.x, c.y), 1);
    ASSERT_EQ(m_win->m_countBox.m_bOpen, 1);
    // The click alone must send nothing; the command waits for the OK.
    EXPECT_EQ(NextCmd(), "");
    ASSERT_NE(m_win->m_countBox.m_pInput1, nullptr);
    m_win->m_countBox.m_pInput1->SetText(c.typed);
    OnP2PCountBoxOk(0, 0, nullptr);
    // The OK closes the box even when the count is 0 and nothing is sent.
    EXPECT_EQ(m_win->m_countBox.m_bOpen, 0);
    EXPECT_EQ(NextCmd(), c.sent);
  }
}

// The count limits of the OK itself: the five digits the box holds reach
// 99999 at most; 0 is dropped.
TEST_F(P2PTradeTest, TheCountBoxOkDropsCountsOutsideItsRange) {
  Open();
  struct Case {
    int64_t count;
    bool sent;
  } cases[] = {{1, true}, {99999, true}, {0, false}};
  // The move is set by hand, with no click and no item in the bag, to test the OK alone. The
  // 500000 lies far above the limit, so the stack's size is not what decides.
  g_p2pCountMove = {kArrow, 4, P2P_COUNT_FROM_MAIN_BAG, 500000};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    m_win->OpenMoneyBox2();
    m_win->m_countBox.m_pInput1->SetText(std::to_string(c.count).c_str());
    // Confirms that the box kept the text as typed; without this a field that cut it could make
    // the case pass for the wrong reason.
    ASSERT_EQ(m_win->GetMoneyAmount2(), c.count);
    OnP2PCountBoxOk(0, 0, nullptr);
    EXPECT_EQ(NextCmd(), c.sent ? Cmd(7029, 4, uint32_t(c.count)) : "");
  }
  // A definition that is missing or not stackable sends nothing.
  for (int id : {kSword, 49999}) {
    // The sword has a definition but does not stack, and 49999 has none.
    g_p2pCountMove.iDefId = id;
    m_win->OpenMoneyBox2();
    m_win->m_countBox.m_pInput1->SetText("5");
    OnP2PCountBoxOk(0, 0, nullptr);
    EXPECT_EQ(m_win->m_countBox.m_bOpen, 0);
    EXPECT_EQ(NextCmd(), "");
  }
}

// With an item in hand: the right button does nothing, the own grid places
// it where it fits, the second bag takes it back; the buttons see nothing.
TEST_F(P2PTradeTest, TheHandItemIsPlacedOnlyWhereItFits) {
  // The 1 by 2 sword fits at row 1 and is sent as slot 10, but at row 3 it would need a fifth row.
  // The 2 by 3 item fits at column 6, covering 6 and 7, but at column 7 it would need a ninth.
  // Over the second bag the item is given back with 5022, which names no cell.
  struct Case {
    int hand;
    int x, y, which;
    std::string sent;
  };
  const Case cases[] = {
      {kSword, MyX(2), MyY(1), 0, Cmd(5023, 10)},
      {kSword, MyX(2), MyY(3), 0, ""},
      {kWide, MyX(6), MyY(0), 0, Cmd(5023, 6)},
      {kWide, MyX(7), MyY(0), 0, ""},
      {kSword, MyX(2), MyY(1), 1, ""},
      {kSword, BagX(1), BagY(1), 0, Cmd(5022)},
      {kSword, 5, 760, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hand << " at " << c.x << "," << c.y);
    {
      std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
      g_p2pMyOffer.m_pending.defId = uint16_t(c.hand);
    }
    // The window works on its own copy of the offer, so it is opened again to take over the new
    // hand item.
    Open();
    // The result is 1 whether or not a command goes out, so only the packet tells the cases apart.
    EXPECT_EQ(c.which ? m_win->OnRButtonUp(c.x, c.y) : m_win->OnLButtonUp(c.x, c.y), 1);
    EXPECT_EQ(NextCmd(), c.sent);
  }
}

// Anchors the server reported are checked against the bag before use.
TEST_F(P2PTradeTest, AnAnchorOutsideTheBagSendsNothing) {
  // The clicked cell is a good one; only the anchor stored with it is not. Since a move is sent by
  // its anchor, an unchecked one would reach the server as a cell that does not exist.
  Fill(&g_p2pMyOffer.m_mainBag, {{0, kSword, 1, 200}});
  Open();
  EXPECT_EQ(m_win->OnLButtonUp(MainX(0), MainY(0)), 1);
  EXPECT_EQ(NextCmd(), "");
}

TEST_F(P2PTradeTest, ThePartnersHalfTakesNoClick) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    g_p2pPartnerOffer.m_aGrid[0].defId = kSword;
  }
  Open();
  // A point in the first cell: 22 is 17 + 5 and 56 is 51 + 5. A sword lies there, so a handler
  // that treated both halves alike would send a command.
  const int x = m_win->m_rcPartnerGrid[0] + 22, y = m_win->m_rcPartnerGrid[1] + 56;
  EXPECT_EQ(m_win->OnLButtonUp(x, y), 1);
  EXPECT_EQ(m_win->OnRButtonUp(x, y), 1);
  EXPECT_EQ(NextCmd(), "");
}

// The placement preview: 25-pixel squares over the cells the held item
// would cover, blue where it fits and the cell is free, red otherwise; the
// cells past the grid's edge are not drawn.
TEST_F(P2PTradeTest, ThePlacementPreviewStaysInsideTheGrid) {
  // The two tints need no particular colours: each is its own texture, and the test counts the
  // quads drawn with it.
  auto blank = [] {
    auto* image = new BCImage;
    EXPECT_EQ(image->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    return image;
  };
  g_pRedTex = blank();
  g_pBlueTex = blank();
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    g_p2pMyOffer.m_pending.defId = kWide;
    // The sword blocks slot 9 and, being two cells high, slot 17 below it.
    g_p2pMyOffer.m_aGrid[9].defId = kSword;  // column 1, rows 1 and 2
  }
  Open();
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  // Draw number i belongs to vertex set number i, which is how a texture leads to its rectangle.
  // It holds only while both lists are emptied together, as before each Draw below.
  auto quadsOf = [device](const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture->GetFrameTexture(0);
    const auto& draws = device->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(device->m_vertices[i]));
    return out;
  };
  // The held item is 2 by 3. At column 7 only one column of it is inside, so 3 cells are drawn,
  // all red because it does not fit. Over the sword it does fit, so just the 2 taken cells are red
  // and the other 4 blue. In the last row 2 cells remain, both red.
  struct Case {
    const char* what;
    int column, row, red, blue;
    float firstX;
  } cases[] = {
      {"free cells", 3, 0, 0, 6, float(m_win->m_rcMyGrid[0] + 17 + 26 * 3)},
      {"column 7", 7, 1, 3, 0, float(m_win->m_rcMyGrid[0] + 17 + 26 * 7)},
      {"over the sword", 0, 0, 2, 4, float(m_win->m_rcMyGrid[0] + 17 + 26 * 1)},
      {"last row", 4, 3, 2, 0, float(m_win->m_rcMyGrid[0] + 17 + 26 * 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_wMouseX = uint16_t(MyX(c.column));
    g_wMouseY = uint16_t(MyY(c.row));
    device->ClearRecord();
    device->m_vertices.clear();
    m_win->Draw();
    const std::vector<RecordedQuad> red = quadsOf(g_pRedTex), blue = quadsOf(g_pBlueTex);
    EXPECT_EQ(int(red.size()), c.red);
    EXPECT_EQ(int(blue.size()), c.blue);
    // The first red square is looked at when there is one; over the sword that is column 1, where
    // the taken cells are.
    const std::vector<RecordedQuad>& first = red.empty() ? blue : red;
    ASSERT_FALSE(first.empty());
    // The quads lie half a pixel up and left of the pixel grid, so the half is added back before
    // comparing.
    EXPECT_EQ(first[0].x0 + 0.5f, c.firstX);
    EXPECT_EQ(first[0].x1 - first[0].x0, 25.0f);
  }
  for (BCImage** tint : {&g_pRedTex, &g_pBlueTex}) {
    // The tints are globals that outlive this test, so they are set back to null once deleted.
    delete *tint;
    *tint = nullptr;
  }
}

// The descriptions: the grid item under the pointer at the centre of its
// anchor cell, in either half; none while a box is open.
struct ShownItem {
  int x, y, count, defId;
};
std::vector<ShownItem> g_shown;
// Takes the place of the drawing of an item's description and keeps just the place, the count and
// the definition id, with 0 for no definition.
void RecordItem(int x, int y, BCVoObjectDef* def, int, int count, BCVoObject*, int, int, int, const uint8_t*, int, int,
                int, int, int, int, int, int) {
  g_shown.push_back({x, y, count, def ? def->m_iDefId : 0});
}

TEST_F(P2PTradeTest, TheGridTooltipStandsAtTheAnchorCellsCentre) {
  // The sinks are shared by the whole process, so the old ones are kept and put back at the end.
  const GridTooltipSinks saved = g_gridTooltipSinks;
  g_gridTooltipSinks.pfnShowItem = RecordItem;
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    g_p2pMyOffer.m_aGrid[9].defId = kSword;
    g_p2pMyOffer.m_aiGridCounts[9] = 1;
    g_p2pPartnerOffer.m_aGrid[0].defId = kArrow;
    g_p2pPartnerOffer.m_aiGridCounts[0] = 25;
  }
  Open();
  const int l = m_win->m_rcMyGrid[0], t = m_win->m_rcMyGrid[1];
  g_wMouseX = uint16_t(MyX(1));
  g_wMouseY = uint16_t(MyY(2));  // the sword's second cell
  g_shown.clear();
  m_win->DrawTooltip();
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].defId, kSword);
  // The centre of the anchor cell at column 1, row 1: one cell of 26 pixels plus half a cell, 13.
  // The pointer is on row 2, so a place taken from the pointer's cell would be 26 pixels too low.
  EXPECT_EQ(g_shown[0].x, l + 17 + 26 + 13);
  EXPECT_EQ(g_shown[0].y, t + 51 + 26 + 13);
  // Offsets 20 and 55 lie just inside the first cell, which starts at 17 and 51.
  g_wMouseX = uint16_t(m_win->m_rcPartnerGrid[0] + 20);
  g_wMouseY = uint16_t(m_win->m_rcPartnerGrid[1] + 55);
  g_shown.clear();
  m_win->DrawTooltip();
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].defId, kArrow);
  EXPECT_EQ(g_shown[0].count, 25);
  m_win->OpenMoneyBox2();
  g_shown.clear();
  m_win->DrawTooltip();
  EXPECT_TRUE(g_shown.empty());
  g_gridTooltipSinks = saved;
}

}  // namespace

namespace {

// A new screen width moves the halves, the controls and the marks; nothing
// is made twice.
TEST_F(P2PTradeTest, RelayoutFollowsTheNewWidth) {
  // The controls' addresses are kept to prove that the new layout moves them and does not make new
  // ones.
  BCButton* money = m_win->m_apButtons[0];
  BCToggleButton* mark = m_win->m_pMyMark;
  const int saved = g_iScreenWidth;
  g_iScreenWidth = 1280;
  m_win->Relayout(1, nullptr);
  EXPECT_EQ(m_win->m_rcMyGrid[0], 1280 - 736);
  EXPECT_EQ(m_win->m_rcPartnerGrid[2], 1280 - 496);
  EXPECT_EQ(m_win->m_apButtons[0], money);
  EXPECT_EQ(m_win->m_pMyMark, mark);
  EXPECT_EQ(money->m_iLeft, 1280 - 736 + 164);
  EXPECT_EQ(mark->m_iLeft, 1280 - 736 + 187);
  EXPECT_EQ(m_win->m_pPartnerMark->m_iLeft, 1280 - 736 + 187);
  // The width is a global used by the layout of later tests, so it goes back to its old value.
  g_iScreenWidth = saved;
}

// The money and cancel buttons and the own mark call their actions.
TEST_F(P2PTradeTest, TheControlsCallTheTradesActions) {
  Open();
  BCButton* cancel = m_win->m_apButtons[P2P_CONTROL_CANCEL];
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->m_pfnLCallback, &CancelP2PTrade);
  EXPECT_EQ(m_win->m_apButtons[P2P_CONTROL_MONEY]->m_pfnLCallback, &OnP2PMoneyButton);
  EXPECT_EQ(m_win->m_pMyMark->m_pfnLCallback, &OnP2PMarkToggled);
  // The partner's mark has no callback, so a click on it can never send a state in the partner's
  // name.
  EXPECT_EQ(m_win->m_pPartnerMark->m_pfnLCallback, nullptr);
  // A press and release on the own mark flips it and sends the new state.
  const int x = m_win->m_pMyMark->m_iLeft + 2, y = m_win->m_pMyMark->m_iTop + 2;
  ASSERT_TRUE(m_win->m_pMyMark->HitTest(x, y));
  // The toggle acts on a press and a release at the same place, so both are sent. Its state is
  // flipped before the callback runs, which is why the command carries 1.
  m_win->OnLButtonDown(x, y);
  m_win->OnLButtonUp(x, y);
  EXPECT_EQ(m_win->m_pMyMark->GetCheck(), 1);
  EXPECT_EQ(NextCmd(), Cmd(5028, 1));
}

}  // namespace

namespace {

// A definition with a given size, stacking and icon, so that a test can recognise an item by the
// texture drawn. It keeps the icon's pointer but does not delete the image.
class IconDef : public BCVoObjectDef {
 public:
  IconDef(int id, int w, int h, int stackable, BCImage* icon)
      : BCVoObjectDef(&g_bcVoDefMgr, id), m_w(w), m_h(h), m_iStack(stackable), m_pIcon(icon) {}
  uint8_t GetCellWidth() override { return uint8_t(m_w); }
  uint8_t GetCellHeight() override { return uint8_t(m_h); }
  int IsStackable() override { return m_iStack; }
  BCImage* GetIconTexture(int, int) override { return m_pIcon; }
  int m_w, m_h, m_iStack;
  BCImage* m_pIcon;
};

// An item carrying a summoned creature shows the creature's icon and
// nothing else, in the grids and the hand.
TEST_F(P2PTradeTest, ACarriedCreatureShowsItsIconAndNoCount) {
  auto blank = [] {
    auto* image = new BCImage;
    EXPECT_EQ(image->CreateBlank(25, 25, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    return image;
  };
  std::unique_ptr<BCImage> itemIcon(blank()), creatureIcon(blank());
  ASSERT_EQ(g_bcVoDefMgr.AddDef(new IconDef(40800, 1, 1, 1, itemIcon.get()), 40800), 1);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(new IconDef(10100, 1, 1, 0, creatureIcon.get()), 10100), 1);
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    // Two equal stacks in the own grid, of which only slot 1 carries a creature. Slot 0 shows that
    // the item's own icon is still drawn without one.
    for (int s : {0, 1}) {
      g_p2pMyOffer.m_aGrid[s].defId = 40800;
      g_p2pMyOffer.m_aiGridCounts[s] = 7;
    }
    g_p2pMyOffer.m_aGridCreatures[1].creatureDefId = 10100;
    g_p2pPartnerOffer.m_aGrid[5].defId = 40800;
    g_p2pPartnerOffer.m_aGridCreatures[5].creatureDefId = 10100;
    g_p2pMyOffer.m_pending.defId = 40800;
    g_p2pMyOffer.m_pending.creature.creatureDefId = 10100;
  }
  Open();
  // The pointer is put far from the grids, so the icon in hand gets a position of its own and
  // causes no placement preview.
  g_wMouseX = 5;
  g_wMouseY = 700;
  auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
  device->ClearRecord();
  device->m_vertices.clear();
  m_win->Draw();
  auto quadsOf = [device](const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture->GetFrameTexture(0);
    const auto& draws = device->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(device->m_vertices[i]));
    return out;
  };
  // The item icon once (slot 0 of the own grid); the creature's three times
  // (the own slot 1, the partner's slot 5, the hand at the pointer).
  const std::vector<RecordedQuad> items = quadsOf(itemIcon.get()), creatures = quadsOf(creatureIcon.get());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].x0 + 0.5f, float(m_win->m_rcMyGrid[0] + 17));
  ASSERT_EQ(creatures.size(), 3u);
  std::vector<float> xs;
  for (const RecordedQuad& q : creatures) xs.push_back(q.x0 + 0.5f);
  // Sorted because the order of drawing does not matter here. The pointer's x of 5 comes first,
  // then column 1 of the own grid, then column 5 of the partner's.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{5.0f, float(m_win->m_rcMyGrid[0] + 17 + 26),
                                    float(m_win->m_rcPartnerGrid[0] + 17 + 26 * 5)}));
}

}  // namespace

namespace {

// The trade's end: sub-code 2 shows box 49 and closes a shown window, and
// shows nothing while it is closed; sub-code 3 closes it with notice 48.
TEST_F(P2PTradeTest, TheEndsOfATrade) {
  // The notice arrives while the window is closed and must not raise a box for a trade that is not
  // shown.
  g_bcUI.NotifyP2PTradeWindow();
  EXPECT_FALSE(BoxShown());
  g_bcUI.OpenP2PTradePanel();
  ASSERT_EQ(m_win->m_bVisible, 1);
  g_bcUI.NotifyP2PTradeWindow();
  EXPECT_EQ(m_win->m_bVisible, 0);
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(BoxLine(), "text 49");
  g_bcUI.CloseMsgBox();
  g_bcUI.OpenP2PTradePanel();
  ASSERT_EQ(m_win->m_bVisible, 1);
  g_bcUI.CloseTradeWithNotice();
  EXPECT_EQ(m_win->m_bVisible, 0);
  EXPECT_EQ(BoxLine(), "text 48");
}

// Every refresh with both marks set asks again, over whatever box 0 held;
// Escape on the front-most trade window cancels the trade and leaves the
// window to the server.
TEST_F(P2PTradeTest, BothMarksAskOnEveryRefreshAndEscapeCancels) {
  {
    std::lock_guard<std::recursive_mutex> lock(g_csP2POffers);
    g_p2pMyOffer.m_byConfirm = 1;
    g_p2pPartnerOffer.m_byConfirm = 1;
  }
  g_bcUI.OpenP2PTradePanel();
  ASSERT_EQ(m_win->m_bVisible, 1);
  for (int refresh = 0; refresh < 2; ++refresh) {
    SCOPED_TRACE(refresh);
    // Another box is put up first to show that the question replaces it and does not wait until it
    // is closed.
    g_bcUI.ShowMsgBox("other", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
    // The flag alone makes Poll refresh; the records are the same as before, and still the
    // question comes back.
    g_bP2PMyOfferChanged.store(1);
    m_win->Poll();
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxLine(), "text 389");
    EXPECT_EQ(g_bcUI.GetMsgBox(0)->m_iType, MESSAGE_TYPE_YES_NO);
  }
  g_bcUI.CloseMsgBox();
  // Escape goes to the front-most panel, so the trade window is brought there, after box 0 was
  // closed, which could otherwise take the key.
  g_bcUI.BringPanelToFront(P2P_TRADE_PANEL_INDEX);
  UIOnEscape();
  EXPECT_EQ(NextCmd(), Cmd(1007));
  // Escape only asks for the end of the trade. The window stays until the server's sub-code closes
  // it.
  EXPECT_EQ(m_win->m_bVisible, 1);
}

}  // namespace
