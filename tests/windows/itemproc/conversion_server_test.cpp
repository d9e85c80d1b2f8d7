// The rare-jewel, make-rare-jewel and crystal windows against the test
// server: 45 and 329 as the server reads them (28 bytes: the jewel or
// crystal, input slot 0 and the material's id, with a sequence and
// checksum it accepts); a second press within 1000 ms sends nothing; the
// scripted answers 46 and 330 are shown by each window's Poll.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/state/current_zone.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/equipment_def.h"
#include "server_packets.h"
#include "support/test_server_process.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "wait_until.h"
#include "windows/itemproc/conversion_panels.h"
#include "windows/itemproc/crystal_panel.h"
#include "windows/itemproc/grade_panel.h"
#include "windows/itemproc/jewel2item_panel.h"
#include "windows/itemproc/joker_marble_panel.h"
#include "windows/itemproc/make_rainbow_panel.h"

namespace {
constexpr int kRareJewel = 49883, kMakeJewel = 49903, kCrystal = 48325, kMaterial = 47956;
constexpr int kSword = 40100;
constexpr int kOption = 16;

const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"convert_answers":{)"
    R"("45":{"codes":[0,1,9],"before":[7,0,0],"after":[8,0,0]},)"
    R"("329":{"codes":[0,1,2],"before":[3,40000,0],"after":[4,65535,0]},)"
    R"("224":{"codes":[0,3,7],"values":[40100,0,0]}},)"
    R"("rainbow_answers":{"codes":[0,1,9]}}}])";

bool AnswerPending() {
  std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
  return g_itemConvertResult.iValue != PANEL_RESULT_NONE;
}
bool RainbowAnswerPending() {
  std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
  return g_rainbowMakeResult.iValue != PANEL_RESULT_NONE;
}

class ConversionServerTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static std::vector<std::string> texts;
    texts.clear();
    texts.reserve(16);
    for (int id : {12, 54, 55, 63, 64, 468, 469, 632, 1004, 1005, 1006, 1007, 1130, 1131, 1493, 1496}) {
      texts.push_back("text " + std::to_string(id));
      g_bcTextList.Insert(id, texts.back().c_str());
    }
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    g_itemConvertResult = PanelResult{};
    g_rainbowMakeResult = PanelResult{};
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
    g_bcUI.SetPanel(RARE_JEWEL2ITEM_PANEL_ID, &m_rare);
    g_bcUI.SetPanel(MAKE_RARE_JEWEL2ITEM_PANEL_ID, &m_make);
    g_bcUI.SetPanel(CRYSTAL2ITEM_PANEL_ID, &m_crystal);
    g_bcUI.SetPanel(GRADE2ITEM_PANEL_ID, &m_grade);
    g_bcUI.SetPanel(JEWEL2ITEM_PANEL_ID, &m_jewel);
    g_bcUI.SetPanel(JOKER_MARBLE_PANEL_ID, &m_joker);
    g_bcUI.SetPanel(MAKE_RAINBOW_PANEL_ID, &m_rainbow);
    m_me.m_i64Money = int64_t(1) << 40;
    Def(kRareJewel, {.itemClass = 33});
    Def(kMakeJewel, {.itemClass = 34});
    Def(kCrystal, {.itemClass = CRYSTAL_ITEM_CLASS});
    Def(kMaterial, {});
    Def(kSword, {.itemClass = 2});
    static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(kSword)))->m_byProcessFlag = 1;
    // The option is read through the bag's grid: the item covers its cell.
    auto* sword = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(kSword)));
    sword->m_byCellWidth = 1;
    sword->m_byCellHeight = 1;
    Put(kSword, 10);
    m_me.m_unitPD->m_mainBag.m_pOccupancy[10].occupied = 1;
    m_me.m_unitPD->m_mainBag.m_pOccupancy[10].anchor = 10;
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    for (int id : {RARE_JEWEL2ITEM_PANEL_ID, MAKE_RARE_JEWEL2ITEM_PANEL_ID, CRYSTAL2ITEM_PANEL_ID, GRADE2ITEM_PANEL_ID,
                   JEWEL2ITEM_PANEL_ID, JOKER_MARBLE_PANEL_ID, MAKE_RAINBOW_PANEL_ID})
      g_bcUI.SetPanel(id, nullptr);
    ItemRequestWorld::TearDown();
  }
  void SetOption(uint8_t value) { m_me.m_unitPD->m_mainBag.OptionsAt(10)[kOption] = value; }

  // Three answered presses (the first followed by a guarded one, which
  // sends nothing); each answer is shown once with its line and box. The
  // guarded press comes after the first answer is shown: a press resets the
  // window's mailbox before its guard, so one made while the answer may be
  // on its way could wipe it, as a network thread that answers faster than
  // the test thread runs would show now and then.
  void Run(ConversionPanel& panel, int mainId, uint32_t material, int32_t (*press)(intptr_t, intptr_t, BCButton*),
           const std::vector<std::string>& lines, bool itemStays, int itemId = kSword, bool mainStays = false) {
    panel.OpenWith(0);
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      PlatAdvanceFakeClock(1001);
      panel.m_mainSlot = {mainId, 0, 5, 3};
      panel.m_inputSlots[0] = {itemId, 0, 10, 0};
      panel.m_extraSlot = {int(material), 0, 6, 0};
      press(0, 0, nullptr);
      ASSERT_TRUE(WaitUntil(AnswerPending));
      panel.Poll();
      EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{lines[i]});
      EXPECT_EQ(TakeBox(), "box:" + lines[i]);
      EXPECT_EQ(panel.m_mainSlot.iItemId, mainStays ? mainId : 0);
      EXPECT_EQ(panel.m_extraSlot.iItemId, 0);
      EXPECT_EQ(panel.m_inputSlots[0].iItemId, itemStays ? itemId : 0);
      if (i == 0) {
        // The same request again within the guard's second.
        PlatAdvanceFakeClock(999);
        panel.m_mainSlot = {mainId, 0, 5, 3};
        panel.m_inputSlots[0] = {itemId, 0, 10, 0};
        panel.m_extraSlot = {int(material), 0, 6, 0};
        press(0, 0, nullptr);
      }
    }
  }
  void ExpectPackets(size_t count, const char* id, const std::string& body) {
    ExpectServerPackets(m_server, count, id, body, "the guarded press sent nothing");
  }

  TestServerProcess m_server;
  BCRareJewel2ItemPanel m_rare;
  BCMakeRareJewel2ItemPanel m_make;
  BCCrystal2ItemPanel m_crystal;
  BCGrade2ItemPanel m_grade;
  BCJewel2ItemPanel m_jewel;
  BCJokerLuckyMarbleItemPanel m_joker;
  BCMakeRainbowItemPanel m_rainbow;
};

TEST_F(ConversionServerTest, RareJewel45AndItsAnswers) {
  SetOption(9);
  Run(m_rare, kRareJewel, kMaterial, OnRequestRareJewel2Item, {"text 1004", "text 1005", "text 55"}, false);
  ExpectPackets(3, "45", WordBytes({kRareJewel, 5, 3, kSword, 10, 0, kMaterial}));
}

// Without a material its id is 0.
TEST_F(ConversionServerTest, MakeRareJewel45AndItsAnswers) {
  SetOption(0);
  Run(m_make, kMakeJewel, 0, OnRequestMakeRareJewel2Item, {"text 1006", "text 1007", "text 55"}, false);
  ExpectPackets(3, "45", WordBytes({kMakeJewel, 5, 3, kSword, 10, 0, 0}));
}

TEST_F(ConversionServerTest, Crystal329AndItsAnswers) {
  Run(m_crystal, kCrystal, kMaterial, OnRequestCrystal2Item,
      {"text 1130[3 ---> 4]", "text 1131[40000 ---> 65535]", "text 54"}, true);
  ExpectPackets(3, "329", WordBytes({kCrystal, 5, 3, kSword, 10, 0, kMaterial}));
}
// Unit command 8026 as the server reads it: item 45000 at cell 17 with
// materials 48359, none and 48358; the second OK within a second sends
// nothing.
TEST_F(ConversionServerTest, Grade2Item8026) {
  m_me.m_iServerId = 77;
  g_iServerTick = 5;
  g_grade2ItemSendTime.Reset();
  m_grade.OpenWith(0);
  ASSERT_EQ(m_grade.m_bVisible, 1);
  for (int press = 0; press < 2; ++press) {
    m_grade.m_inputSlots[0] = {45000, 0, 17, 0};
    m_grade.m_materials[0] = {48359, 0, 4, 0};
    m_grade.m_materials[2] = {48358, 0, 5, 3};
    EXPECT_EQ(OnRequestGrade2Item(0, 0, nullptr), 1);
    PlatAdvanceFakeClock(500);
  }
  const std::string body = std::string("\x00\x05\x00\x00\x00\x5A\x1F\x00\x00\x4D\x00\x00\x00", 13) +
                           std::string("\xC8\xAF\x11\x00\xE7\xBC\x00\x00\xE6\xBC", 10) + std::string(14, '\0');
  ExpectPackets(1, "201", body);
}
// The jewel-to-item window's 45: jewel 49138 with an item without attack
// range; the answers keep the jewel and the item.
TEST_F(ConversionServerTest, Jewel2Item45AndItsAnswers) {
  constexpr int kJewel = 49138, kItem = 44285;
  Def(kJewel, {.itemClass = 1});
  Def(kItem, {.itemClass = 2});
  Run(m_jewel, kJewel, kMaterial, OnJewel2ItemButton, {"text 63[7 ---> 8]", "text 64[0 ---> 0]", "text 55"}, true,
      kItem, true);
  ExpectPackets(3, "45", WordBytes({kJewel, 5, 3, kItem, 10, 0, kMaterial}));
}

// The joker's 224 ends with 0 (the window has no material); the success
// names the answer's item.
TEST_F(ConversionServerTest, JokerLuckyMarble224AndItsAnswers) {
  constexpr int kMarble = 49716, kItem = 40101;
  Def(kMarble, {});
  Def(kItem, {.itemClass = 3});
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(kItem)))->m_byProcessFlag = 1;
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(kSword)))->m_pszName = "Sword";
  Run(m_joker, kMarble, 0, OnJokerLuckyMarbleAction, {"text 1496Swordtext 1493text 632", "text 12", "text 55"}, false,
      kItem);
  ExpectPackets(3, "224", WordBytes({kMarble, 5, 3, kItem, 10, 0, 0}));
}
// The make-rainbow window's 134: rainbow 49100 (item levels 0 to 9) on a
// grade-400 item with no material (id 0); the second press within 1000 ms
// sends nothing. The answers 135 show their lines and boxes and keep every
// slot.
TEST_F(ConversionServerTest, MakeRainbow134AndItsAnswers) {
  constexpr int kRainbow = 49100, kItem = 40102;
  Def(kRainbow, {.fee = 1000});
  Def(kItem, {.grade = 400});
  static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(kItem)))->m_byProcessFlag = 1;
  Put(kItem, 12);
  m_me.m_wLevel = 500;
  m_rainbow.OpenWith(0);
  ASSERT_EQ(m_rainbow.m_bVisible, 1);
  const std::vector<std::string> lines = {"text 468", "text 469", "text 55"};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    PlatAdvanceFakeClock(1001);
    m_rainbow.m_mainSlot = {kRainbow, 0, 5, 0};
    m_rainbow.m_inputSlots[0] = {kItem, 0, 12, 0};
    OnMakeRainbowItemButton(0, 0, nullptr);
    ASSERT_TRUE(WaitUntil(RainbowAnswerPending));
    m_rainbow.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{lines[i]});
    EXPECT_EQ(TakeBox(), "box:" + lines[i]);
    EXPECT_EQ(m_rainbow.m_mainSlot.iItemId, kRainbow);
    EXPECT_EQ(m_rainbow.m_inputSlots[0].iItemId, kItem);
    // Within the guard's second, once the answer is shown (see Run): sends
    // nothing.
    if (i == 0) {
      PlatAdvanceFakeClock(999);
      OnMakeRainbowItemButton(0, 0, nullptr);
    }
  }
  ExpectPackets(3, "134", WordBytes({kRainbow, 5, 0, kItem, 12, 0, 0}));
}
}  // namespace
