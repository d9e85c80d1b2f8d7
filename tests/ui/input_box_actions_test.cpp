// The OK and closing actions of the toolkit's own input boxes, checked byte
// for byte at the test server.
#include "ui/input_box_actions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Share/jup_recipe_table.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_world_fixture.h"
#include "support/map_writer.h"
#include "support/nav_mesh_writer.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "ui/text_input_mgr.h"
#include "uimgr/ui.h"
#include "windows/social/guild_records.h"
#include "windows/social/word_filters.h"
#include "world/terrain.h"

namespace {
// The castle tax window and the alliance window as far as the actions ask
// them: a typed amount, a tax box that closes, a name.
class FakeTaxPanel : public BCPanel {
 public:
  // The amount is 64 bits wide because a withdrawal can exceed what one 32-bit parameter carries.
  int64_t GetTaxAmount() override { return m_iAmount; }
  // Counts instead of closing, so a test can see that the tax box was closed even when nothing was
  // sent.
  void CloseTaxBox() override { ++m_iCloses; }
  const char* GetUnionNameInput() override { return m_pszName; }
  int64_t m_iAmount = 0;
  int m_iCloses = 0;
  const char* m_pszName = nullptr;
};

// Each text is its own id with a T in front, so a test reads straight from the shown text which id
// the action looked up.
const char* const kTexts[][2] = {{"816", "T816"}, {"902", "T902"}, {"903", "T903"},  {"1443", "T1443"},
                                 {"730", "T730"}, {"362", "T362"}, {"363", "T363"},  {"1214", "T1214"},
                                 {"859", "T859"}, {"480", "T480"}, {"1796", "T1796"}};

// Runs each test against a live connection, including those that expect no packet: only then does
// Finish(0) prove that an action kept silent.
class InputBoxActionsTest : public BagWorldTest {
 protected:
  void SetUp() override {
    BagWorldTest::SetUp();
    // The materials and the ticket as stackable items.
    BagItemSpec stack;
    // Stackable, so that PutItems can pile up a whole price, such as 120 stones, in a single cell.
    stack.stackable = 1;
    // The material comes from the recipe table rather than from a constant, so its id has to be
    // looked up before the definitions are written.
    const JupRecipe* recipe = FindJupRecipe(49500);
    ASSERT_NE(recipe, nullptr);
    for (int id : {49138, 49139, 49272, 49417, recipe->aMaterials[0].iMaterialId}) AddItemDef(id, stack);
    ASSERT_EQ(OpenDefs(), 1);
    // A known sequence number and tick make the packet bytes predictable; UnitAction repeats the
    // tick and the actor id set below.
    g_iSendSeq = 0;
    g_iServerTick = 0x0A0B0C0D;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (const auto& row : kTexts) g_bcTextList.Insert(std::atoi(row[0]), row[1]);
    m_me.InitFromDef(nullptr);
    // Both names are sent in the alliance request and are compared there.
    std::strcpy(m_me.m_szNickName, "Hero");
    std::strcpy(m_me.m_szGuildName, "Guild");
    m_me.m_iServerId = 0x01020304;
    m_me.m_unitPD = new BSUnitPD;
    ASSERT_EQ(Bag().Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // These are the boxes whose actions are tested. They start open, so a test can tell an action
    // that closes its box from one that leaves it alone.
    for (int box : {9, 10, 11, 12, 13, 16, 20, 22}) {
      g_bcUI.m_inputBox[box].m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
      g_bcUI.m_inputBox[box].m_pInput2 = new TextInputMgr(16, 180, 212, nullptr, nullptr, nullptr);
      g_bcUI.m_inputBox[box].m_bOpen = 1;
    }
    m_panel.m_bVisible = 1;
    // One fake panel stands in both slots, so the tax tests and the alliance test share its
    // fields.
    g_bcUI.SetPanel(75, &m_panel);
    g_bcUI.SetPanel(59, &m_panel);
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    PlatClearFakeClock();
    // The UI manager and the unit holder outlive the fixture, so their pointers to m_panel and
    // m_me must be cleared before those members are destroyed.
    g_bcUI.SetPanel(75, nullptr);
    g_bcUI.SetPanel(59, nullptr);
    g_bcMyUnit.ClearUnit();
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    BagWorldTest::TearDown();
  }
  BCInvBag& Bag() { return m_me.m_unitPD->m_mainBag; }
  // A stack of n of the item in the cell (added to what lies there).
  void PutItems(int id, int n, int cell = 0) {
    const uint8_t options[ITEM_OPTION_COUNT] = {};
    Bag().SetCellRecord(id, cell, uint16_t(cell), n, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  }
  // Without a second text the second input keeps what it held.
  static void Type(int box, const char* first, const char* second = nullptr) {
    g_bcUI.m_inputBox[box].m_pInput1->SetText(first);
    if (second) g_bcUI.m_inputBox[box].m_pInput2->SetText(second);
  }
  // An empty answer means that no message box is open, as a closed one may still hold its old
  // lines.
  static std::string ShownText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  static std::string NewestChat() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  // With a count of 0 there is no packet to wait for. The server's list is read only after it has
  // ended, so an unexpected packet still fails the size check.
  std::vector<std::string> Finish(size_t count) {
    if (count > 0) {
      EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    }
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::string> packets = m_server.Events("packet");
    EXPECT_EQ(packets.size(), count);
    return packets;
  }

  BCVoUnit m_me;
  FakeTaxPanel m_panel;
  TestServerProcess m_server;
};

// Low byte first, as the packets hold it: 7046 is 0x1B86 and gives "861b0000".
std::string Hex32(uint32_t v) {
  char out[9];
  std::snprintf(out, sizeof(out), "%02x%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24);
  return out;
}
// A unit action of the player: reserved 0, the tick, the code, the actor,
// the three parameters, then three zero floats.
std::string UnitAction(uint32_t code, uint32_t p1, uint32_t p2 = 0, uint32_t p3 = 0) {
  return "00" + Hex32(0x0A0B0C0D) + Hex32(code) + Hex32(0x01020304) + Hex32(p1) + Hex32(p2) + Hex32(p3) +
         std::string(24, '0');
}
// Gives the text as hex, filled with zero bytes to the field's size: "pw" in a field of 17 is
// "7077" and 30 zeros. The text must not be longer than the field, since the filling is an
// unsigned difference.
std::string HexText(const char* text, size_t field) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    char b[3];
    std::snprintf(b, sizeof(b), "%02x", uint8_t(*p));
    out += b;
  }
  return out + std::string(2 * (field - std::strlen(text)), '0');
}

// One row for each exchange: the action, its input box, the material and amount it asks for, and
// the code and first parameter it must send.
struct ExchangeCase {
  int32_t (*action)(intptr_t, intptr_t, BCButton*);
  int box;
  int item;    // the material
  int enough;  // the cells that cover a count of 2
  uint32_t code;
  uint32_t param1;
};

TEST_F(InputBoxActionsTest, CountExchangesSendTheirActionOnlyWithEnoughMaterial) {
  const JupRecipe* recipe = FindJupRecipe(49500);
  ASSERT_NE(recipe, nullptr);
  // ConfirmJupCount takes the item to make from this global rather than from the box, and sends it
  // as the first parameter.
  g_iPendingJupItemId = 49500;
  // The amounts are for a typed count of 2: the triple exchange takes 2 * 3 = 6, the two stone
  // exchanges 2 * 30 = 60 and 2 * 60 = 120. Both stone exchanges send code 7047 and differ in the
  // first parameter.
  const ExchangeCase cases[] = {
      {ConfirmJupCount, 9, recipe->aMaterials[0].iMaterialId, 2 * recipe->aMaterials[0].iCount, 7046, 49500},
      {ConfirmPartExchangeKind1, 10, 49139, 2, 7061, 1},
      {ConfirmTripleExchange, 13, 49272, 6, 7062, 0},
      {ConfirmStoneExchange30, 11, 49138, 60, 7047, 49138},
      {ConfirmStoneExchange60, 12, 49138, 120, 7047, 49550},
  };
  std::vector<std::string> expected;
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(c.code);
    // Empties the bag and closes the message box, so that neither material nor a refusal of the
    // row before can count for this one.
    Bag().Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    g_bcUI.m_pMsgMenu[0]->Close();
    // One short: refused with text 816 in the chat and a box, the input
    // box stays open.
    PutItems(c.item, c.enough - 1);
    Type(c.box, "2");
    EXPECT_EQ(c.action(0, 0, nullptr), 0);
    EXPECT_EQ(ShownText(), "T816");
    EXPECT_EQ(NewestChat(), "T816");
    EXPECT_EQ(g_bcUI.m_inputBox[c.box].m_bOpen, 1);
    // Enough: sent with the count, the box closes.
    PutItems(c.item, 1);
    // The missing item went onto the same stack, so the bag now holds exactly the price. Together
    // with the refusal above this pins the limit to the single item.
    ASSERT_EQ(Bag().CountItem(c.item), c.enough);
    EXPECT_EQ(c.action(0, 0, nullptr), 1);
    EXPECT_EQ(g_bcUI.m_inputBox[c.box].m_bOpen, 0);
    g_bcUI.m_inputBox[c.box].m_bOpen = 1;
    // The second parameter is the typed count, not the amount of material.
    expected.push_back(UnitAction(c.code, c.param1, 2));
  }
  std::vector<std::string> packets = Finish(expected.size());
  for (size_t i = 0; i < packets.size() && i < expected.size(); ++i) {
    EXPECT_EQ(JsonField(packets[i], "id"), "201");
    EXPECT_EQ(JsonField(packets[i], "body"), expected[i]);
  }
}

TEST_F(InputBoxActionsTest, NothingOrZeroTypedSendsNothingAndKeepsTheBoxOpen) {
  // 100 stones would pay for three exchanges of 30, so the refusals below can only come from the
  // typed count.
  PutItems(49138, 100);
  for (const char* typed : {"", "0"}) {
    Type(11, typed);
    EXPECT_EQ(ConfirmStoneExchange30(0, 0, nullptr), 0) << typed;
    EXPECT_EQ(g_bcUI.m_inputBox[11].m_bOpen, 1);
  }
  // An empty or zero count is refused without a message, unlike missing material.
  EXPECT_NE(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
  // 59 stones for one exchange of 60.
  Bag().Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  PutItems(49138, 59);
  Type(12, "1");
  EXPECT_EQ(ConfirmStoneExchange60(0, 0, nullptr), 0);
  EXPECT_EQ(ShownText(), "T816");
  // Without the player's item record: silent.
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(ConfirmStoneExchange60(0, 0, nullptr), 0);
  Finish(0);
}

TEST_F(InputBoxActionsTest, PartExchangeCountsTheExchangeableParts) {
  Type(10, "1");
  // The fixture's bag starts empty, so no part can be exchanged and the action refuses with text
  // 816.
  EXPECT_EQ(ConfirmPartExchange(0, 0, nullptr), Bag().CountExchangeablePartItems() >= 1 ? 1 : 0);
  EXPECT_EQ(ShownText(), "T816");
  Finish(0);
}

TEST_F(InputBoxActionsTest, TaxWithdrawalSplitsTheAmountAndIgnoresASecondPressWithinASecond) {
  PlatSetFakeClock(50000);
  // The amount is sent in two parameters, as whole units of 4000000000 and the rest: 9000000001 is
  // 2 units and 1000000001.
  m_panel.m_iAmount = 9000000001LL;
  EXPECT_EQ(ConfirmTaxWithdraw(0, 0, nullptr), 1);
  EXPECT_EQ(g_dwLastTaxWithdrawTime, 50000u);
  // Exactly 1000 ms after the first press still counts as too soon. The box closes and the answer
  // is 1 all the same, so only the packet count shows the difference.
  PlatSetFakeClock(51000);
  EXPECT_EQ(ConfirmTaxWithdraw(0, 0, nullptr), 1);  // within a second: nothing sent
  EXPECT_EQ(m_panel.m_iCloses, 2);
  m_panel.m_iAmount = 0;
  PlatSetFakeClock(60000);
  // The panel is asked to close before the amount is looked at, so even a refused withdrawal
  // raises the close count.
  EXPECT_EQ(ConfirmTaxWithdraw(0, 0, nullptr), 0);  // closes, refuses
  EXPECT_EQ(m_panel.m_iCloses, 3);
  m_panel.m_iAmount = 5;
  // The clock goes back to 1001 ms after the first press, the earliest moment that sends again.
  // The ignored press at 51000 cannot have restarted the wait, or this one would come just 1 ms
  // after it.
  PlatSetFakeClock(51001);
  EXPECT_EQ(ConfirmTaxWithdraw(0, 0, nullptr), 1);
  std::vector<std::string> packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "body"), UnitAction(7054, 2, 1000000001));
  EXPECT_EQ(JsonField(packets[1], "body"), UnitAction(7054, 0, 5));
}

TEST_F(InputBoxActionsTest, CardIdAndSerialSendTheirFieldsOrNameTheEmptyInput) {
  // The first input is checked before the second, and each has its own text, 902 or 903.
  Type(16, "", "pw");
  EXPECT_EQ(ConfirmCardId(0, 0, nullptr), 0);
  EXPECT_EQ(ShownText(), "T902");
  Type(16, "card", "");
  EXPECT_EQ(ConfirmCardId(0, 0, nullptr), 0);
  EXPECT_EQ(ShownText(), "T903");
  EXPECT_EQ(g_bcUI.m_inputBox[16].m_bOpen, 1);
  // Sixteen characters are the longest id that still leaves a zero byte at the end of its 17-byte
  // field.
  Type(16, "ABCDEFGHIJKLMNOP", "pw");
  EXPECT_EQ(ConfirmCardId(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[16].m_bOpen, 0);

  Type(22, "");
  EXPECT_EQ(ConfirmSerial(0, 0, nullptr), 0);
  EXPECT_EQ(ShownText(), "T1443");
  // The serial has 17 characters, one more than the fixture's inputs were made for, so this box
  // gets an input made with 20.
  delete g_bcUI.m_inputBox[22].m_pInput1;
  g_bcUI.m_inputBox[22].m_pInput1 = new TextInputMgr(20, 120, 212, nullptr, nullptr, nullptr);
  Type(22, "SERIAL-0123456789");
  EXPECT_EQ(ConfirmSerial(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[22].m_bOpen, 0);

  std::vector<std::string> packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "id"), "276");
  // Both fields are sent at their full width of 17 bytes, however short the text is.
  EXPECT_EQ(JsonField(packets[0], "body"), HexText("ABCDEFGHIJKLMNOP", 17) + HexText("pw", 17));
  EXPECT_EQ(JsonField(packets[1], "id"), "435");
  // The serial travels in a field of 21 bytes, so its 17 characters are followed by four zero
  // bytes.
  EXPECT_EQ(JsonField(packets[1], "body"), HexText("SERIAL-0123456789", 21));
}

// A refusal comes either as a message box, in shown, or as a chat line, in told. The empty string
// in the other column demands that nothing appeared there.
struct ZoneMoveCase {
  const char* x;
  const char* y;
  const char* shown;
  const char* told;
};

TEST_F(InputBoxActionsTest, ZoneMoveRefusesBadCellsAndCellsOffTheMesh) {
  // The ticket is in the bag from the start, so the refusals that follow have other reasons.
  PutItems(49417, 1);
  // Outside zone 31: told 730.
  g_iCurrentZone = 5;
  Type(20, "1", "1");
  EXPECT_EQ(ConfirmZoneMove(0, 0, nullptr), 0);
  EXPECT_EQ(NewestChat(), "T730");
  g_iCurrentZone = 31;
  // Cells run from 0 to 255 on both axes. An empty input gets text 362, a number outside the range
  // 363 in a box, and a cell that is in range but not on the mesh 363 in the chat.
  const ZoneMoveCase cases[] = {
      {"", "3", "T362", ""},
      {"256", "0", "T363", ""},
      {"0", "256", "T363", ""},
      {"-1", "0", "T363", ""},
      // A valid cell on a zone without a navigation mesh: told 363.
      {"255", "255", "", "T363"},
  };
  for (const ZoneMoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.x) + "," + c.y);
    // Both outlets are emptied, since a text left from the row before would look like an answer to
    // this one.
    g_bcUI.m_pMsgMenu[0]->Close();
    g_bcSystemChatQueue.Init();
    Type(20, c.x, c.y);
    EXPECT_EQ(ConfirmZoneMove(0, 0, nullptr), 0);
    EXPECT_EQ(ShownText(), c.shown);
    EXPECT_EQ(NewestChat(), c.told);
    EXPECT_EQ(g_bcUI.m_inputBox[20].m_bOpen, 1);
  }
  // The move flag refuses with 1214 before the mesh is asked.
  m_me.m_iZone31MoveFlag = 1;
  Type(20, "3", "4");
  EXPECT_EQ(ConfirmZoneMove(0, 0, nullptr), 0);
  EXPECT_EQ(NewestChat(), "T1214");
  // Without the ticket: silent.
  Bag().Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  // The flag goes back to 0, so that only the missing ticket is left to stop the move.
  m_me.m_iZone31MoveFlag = 0;
  g_bcSystemChatQueue.Init();
  EXPECT_EQ(ConfirmZoneMove(0, 0, nullptr), 0);
  EXPECT_EQ(NewestChat(), "");
  Finish(0);
}

// On a 256-tile zone whose mesh covers only its far corner (two cells),
// the last cell (255, 255) aims at its centre (32704, 32704), x in the low
// half of the third parameter and y in the high half, and closes the box;
// a cell far from the mesh's blocks is told 363 and sends nothing.
TEST_F(InputBoxActionsTest, ZoneMoveAimsAtTheCentreOfTheTypedCell) {
  constexpr int kTiles = 256;
  map_writer::MapSpec spec;
  spec.tiles = kTiles;
  ASSERT_EQ(map_writer::WriteMapFolder(m_dir, "zone31", map_writer::MakeMap(spec)), 1);
  ASSERT_EQ(g_bcTerrain.LoadForInterface("zone31"), 1);
  // Two by two cells of 128 starting at 254 * 128 = 32512 reach to 32768, the far edge of the 256
  // tiles.
  nav_writer::NavFile mesh = nav_writer::GridMesh(2, 2, 128.0f, 254 * 128.0f, 254 * 128.0f);
  // The neighbours and the block index are filled in before NavBytes turns the mesh into the file
  // that LoadNavMesh reads.
  nav_writer::LinkNeighbours(mesh);
  nav_writer::IndexBlocks(mesh, kTiles);
  WriteFile("MAP/zone31.NAM", nav_writer::NavBytes(mesh));
  ASSERT_EQ(g_bcTerrain.LoadNavMesh("zone31"), 1);
  PutItems(49417, 1);
  g_iCurrentZone = 31;

  // Cell (3, 4) has its centre at (448, 576), far from the corner that the mesh covers.
  Type(20, "3", "4");
  EXPECT_EQ(ConfirmZoneMove(0, 0, nullptr), 0);
  EXPECT_EQ(NewestChat(), "T363");
  EXPECT_EQ(g_bcUI.m_inputBox[20].m_bOpen, 1);

  // Clears the refusal of the first try, so that the empty chat below belongs to the second one.
  g_bcSystemChatQueue.Init();
  Type(20, "255", "255");
  EXPECT_EQ(ConfirmZoneMove(0, 0, nullptr), 1);
  EXPECT_EQ(NewestChat(), "");
  EXPECT_EQ(ShownText(), "");
  EXPECT_EQ(g_bcUI.m_inputBox[20].m_bOpen, 0);

  std::vector<std::string> packets = Finish(1);
  // The terrain is global, so its mesh and map are freed before the ASSERT below, which would
  // leave the test early on a failure.
  g_bcTerrain.FreeNavMesh();
  g_bcTerrain.FreeMap();
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "201");
  // The centre of cell 255 is 255 * 128 + 64 = 32704, or 0x7FC0, which fits in 16 bits. The zone
  // goes in the first parameter and the packed pair is 0x7FC07FC0.
  EXPECT_EQ(JsonField(packets[0], "body"), UnitAction(8021, 31, 0, 32704u | (32704u << 16)));
}

TEST_F(InputBoxActionsTest, AllianceNameFillsItsFieldWithTheNulLast) {
  m_panel.m_pszName = "";
  EXPECT_EQ(ConfirmAllianceName(0, 0, nullptr), 0);
  EXPECT_EQ(ShownText(), "T859");
  // The space is the refused character, and the message shows it between the brackets.
  m_panel.m_pszName = "bad name";
  EXPECT_EQ(ConfirmAllianceName(0, 0, nullptr), 0);
  EXPECT_EQ(ShownText(), "[ ] --> T480");
  // The filter finds the word inside the name whatever its case, and the message quotes the word
  // as it was added, not as it was typed.
  g_chatWordFilter.AddWord("evil");
  m_panel.m_pszName = "EvilOnes";
  EXPECT_EQ(ConfirmAllianceName(0, 0, nullptr), 0);
  EXPECT_EQ(ShownText(), "'evil' T1796");
  // The filter is global; left filled, it would also act on later tests.
  g_chatWordFilter.Clear();
  // An answer left in the guild result mailbox is emptied before the request.
  BSGuildResult pending{};
  pending.chCode = 3;
  std::strcpy(pending.szName, "Old");
  StoreGuildResult(pending);
  m_panel.m_pszName = "SixteenCharsName";
  EXPECT_EQ(ConfirmAllianceName(0, 0, nullptr), 1);
  // Were the old code 3 still there after sending, it could be taken for the answer to the new
  // request.
  EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
  EXPECT_STREQ(CopyGuildResult().szName, "");
  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "263");
  // Four zero bytes, then the player, guild and alliance names in 17 bytes each, 55 bytes in all.
  // The alliance name has 16 characters, so its last byte is the closing zero.
  EXPECT_EQ(JsonField(packets[0], "body"),
            "00000000" + HexText("Hero", 17) + HexText("Guild", 17) + HexText("SixteenCharsName", 17));
}

TEST_F(InputBoxActionsTest, ClosingActionsCloseTheirBox) {
  EXPECT_EQ(CloseZoneMoveBox(0, 0, nullptr), 1);
  EXPECT_EQ(CloseCardIdBox(0, 0, nullptr), 1);
  EXPECT_EQ(CloseSerialBox(0, 0, nullptr), 1);
  // The tax box belongs to a panel, so its closing shows in the fake's count; the other three
  // clear the open flag of their input box.
  EXPECT_EQ(CloseTaxWithdrawBox(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[20].m_bOpen, 0);
  EXPECT_EQ(g_bcUI.m_inputBox[16].m_bOpen, 0);
  EXPECT_EQ(g_bcUI.m_inputBox[22].m_bOpen, 0);
  EXPECT_EQ(m_panel.m_iCloses, 1);
  // Closing a box is a local matter and must send no packet.
  Finish(0);
}
}  // namespace
