// The merge, creature-transfer, skill level-up and riding confirmations,
// checked byte for byte at the test server: what each sends, and that a
// refusal shows its line and sends nothing.
#include "uimgr/requests/item_skill_confirmations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "support/numbered_texts.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/plain_panel.h"
#include "uimgr/requests/item_slot_record.h"
#include "uimgr/ui.h"

namespace {
// An item window with its slots as a test fills them.
class SlotPanel : public BCPlainPanel {
 public:
  using BCPlainPanel::BCPlainPanel;
  // Slot A of the transfer is the same record as the main slot, and slot B is the first input, so
  // one class can serve both the merge and the transfer window.
  void* GetMainSlot() override { return &m_main; }
  // Any index outside 0 and 1 gives null and never reaches past the array.
  void* GetInputSlot(int index) override { return index >= 0 && index < 2 ? &m_inputs[index] : nullptr; }
  void* GetCreatureSlotA() override { return &m_main; }
  void* GetCreatureSlotB() override { return &m_inputs[0]; }
  void ResetSlots() override {
    m_main = ItemSlotRecord{};
    m_inputs[0] = m_inputs[1] = ItemSlotRecord{};
    // The count tells an accepted request, which empties the slots, from a refused one, which must
    // leave them as they are.
    ++m_iResets;
  }
  ItemSlotRecord m_main;
  ItemSlotRecord m_inputs[2];
  int m_iResets = 0;
};

// The card-trade window: it fills the body with its values and says
// whether the trade is paid.
class CardTradePanel : public BCPlainPanel, public CardTradeRequestSource {
 public:
  CardTradePanel() : BCPlainPanel(20) {}
  void FillBatchRequest(ItemBatchRequest* request) override {
    // Only values 0, 1 and 39 are written. The zeros expected between them in the packet must
    // therefore come from the request having been cleared before this call.
    request->aiValues[0] = m_iFirst;
    request->aiValues[1] = 7;
    request->aiValues[39] = 0x11223344;
  }
  int IsPaidTrade() override { return m_bPaid; }
  int m_iFirst = 0;
  int m_bPaid = 0;
};

// Little-endian hex of 32-bit values, as the server log prints bodies.
std::string HexWords(std::initializer_list<uint32_t> words) {
  std::string bytes;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) bytes += char((w >> (8 * i)) & 0xFF);
  return Hex(bytes);
}

// Joins the panels, the player and a real connection to a test server process. A test fills slots
// and money, calls a confirmation handler directly, checks its answer and text line, and ends with
// Finish, which returns the packets the server received. The panels and the player are members,
// while the UI and the unit holder are globals that point to them, so TearDown must detach them
// before the fixture is destroyed.
class ConfirmationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const int kTexts[] = {12, 158, 794, 805, 832, 930, 931, 932, 929, 933, 934, 935, 936, 937, 1142, 1143};
    InsertNumberedTexts(kTexts);
    g_bZoneActive = 1;
    TakeSystemChatLines();
    CreateUILocks();
    g_iNationCode = 0;
    g_iSendSeq = 0;
    // The tick and the player's server id are fixed because both appear in the unit action's body.
    // Their four bytes all differ, so a wrong byte order would show.
    g_iServerTick = 0x0A0B0C0D;
    m_me.m_iServerId = 0x01020304;
    m_me.m_wLevel = 300;
    g_bcMyUnit.Set(&m_me);
    g_bcUI.SetPanel(17, &m_merge);
    g_bcUI.SetPanel(33, &m_transfer);
    g_bcUI.SetPanel(20, &m_cards);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    m_cards.m_bVisible = 1;
    m_merge.m_bVisible = m_transfer.m_bVisible = 1;
    // The server must start first, since the connection needs its port. Waiting for "accepted"
    // makes sure the link is up before a handler sends.
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    g_bcUI.SetPanel(17, nullptr);
    g_bcUI.SetPanel(33, nullptr);
    g_bcUI.SetPanel(20, nullptr);
    // SetUp allocated this menu, so it is freed here and the pointer cleared, leaving nothing
    // stale for the next test.
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    g_bcVoDefMgr.Clear();
    g_playerBlockValues.awValues62[0] = 0;
    g_iNationCode = 0;
    g_bZoneActive = 0;
    DeleteUILocks();
  }
  // The grade is stored as the required level, and a first stat of 0 makes a skill without levels.
  // A failed ASSERT here leaves only this helper; the calling test goes on.
  static void Def(int id, int kind, int64_t price, int firstStat = 0, int grade = 0) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_iKindCode = kind;
    def->m_iPriceA = price;
    def->m_iRequiredLevel = grade;
    def->m_aiStats[0] = firstStat;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  }
  // Waits for count packets, closes, and answers every packet the server saw.
  std::vector<std::string> Finish(size_t count) {
    // The wait ends once count packets have arrived, but the list is read only after the
    // connection is closed and the server has exited. An extra packet therefore still shows in the
    // caller's size check. Nothing can be sent afterwards, so this comes last in a test.
    EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    return m_server.Events("packet");
  }
  // The unit action's body: the tick, the code, the actor, three values and
  // a zero position.
  static std::string Action(uint32_t code, uint32_t p1, uint32_t p2) {
    // One zero byte and nine 32-bit words: tick, code, actor, p1, p2, a zero third value and three
    // zeros for the position, 37 bytes in all.
    return "00" + HexWords({0x0A0B0C0D, code, 0x01020304, p1, p2, 0, 0, 0, 0});
  }

  BCVoUnit m_me;
  SlotPanel m_merge{17};
  SlotPanel m_transfer{33};
  CardTradePanel m_cards;
  TestServerProcess m_server;
};

TEST_F(ConfirmationsTest, MergeSendsItsThreeSlotsAndNation4NeedsItsTicket) {
  Def(47001, 1, 100);
  Def(47003, 3, 100);
  m_me.m_i64Money = 100;
  // The records are filled by position: item id, iSecond, then two more values. Only the id and
  // the last two travel, so {48089, 0, 5, 1} becomes 48089, 5, 1 in the body.
  m_merge.m_main = {48089, 0, 5, 1};
  m_merge.m_inputs[0] = {47001, 0, 9, 0};
  m_merge.m_inputs[1] = {47001, 0, 10, 2};
  // Filled with values other than the cleared state, so that a refusal leaving them and a success
  // resetting them can be told apart.
  g_itemCopyResult = {7, 3};

  // Nation 4 without the ticket of the inputs' kind.
  g_iNationCode = 4;
  EXPECT_EQ(OnMergeItemOk(0, 0, nullptr), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(1142));
  // Inputs of kind 3 are refused with 1143 where kind 1 gave 1142, so the line shown depends on
  // the inputs' kind.
  m_merge.m_main.iItemId = 49845;
  m_merge.m_inputs[0].iItemId = m_merge.m_inputs[1].iItemId = 47003;
  EXPECT_EQ(OnMergeItemOk(0, 0, nullptr), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(1143));
  EXPECT_EQ(g_itemCopyResult.byCode, 7) << "a refusal leaves the mailbox";
  g_iNationCode = 0;

  // A kind that does not suit the main item, different inputs, short money.
  m_merge.m_main.iItemId = 48089;
  EXPECT_EQ(OnMergeItemOk(0, 0, nullptr), 0);
  m_merge.m_inputs[0].iItemId = m_merge.m_inputs[1].iItemId = 47001;
  m_merge.m_inputs[1].iItemId = 47003;
  EXPECT_EQ(OnMergeItemOk(0, 0, nullptr), 0);
  m_merge.m_inputs[1].iItemId = 47001;
  // One short of the price. 100 is then enough for two inputs priced at 100 each, so the price is
  // asked once and not per input.
  m_me.m_i64Money = 99;
  EXPECT_EQ(OnMergeItemOk(0, 0, nullptr), 0);
  m_me.m_i64Money = 100;
  EXPECT_EQ(OnMergeItemOk(0, 0, nullptr), 1);
  EXPECT_EQ(g_itemCopyResult.byCode, 0);
  EXPECT_EQ(g_itemCopyResult.iValue, PANEL_RESULT_NONE);
  // A hidden window answers 1 and sends nothing.
  m_merge.m_bVisible = 0;
  // The answer 1 does not mean that something was sent: the packet count of 1 below belongs to the
  // visible call before it.
  EXPECT_EQ(OnMergeItemOk(0, 0, nullptr), 1);

  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "51");
  EXPECT_EQ(JsonField(packets[0], "body"), HexWords({48089, 5, 1, 47001, 9, 0, 47001, 10, 2, 0}));
}

TEST_F(ConfirmationsTest, TransferPriceIsReckonedInSixtyFourBits) {
  // A grade value of 20,000 x 200,000 = 4,000,000,000: past 32 signed
  // bits. The vessel's own price plays no part.
  Def(47100, 0, 7, 0, 20000);
  m_transfer.m_main = {47200, 19001, 3, 0};
  m_transfer.m_inputs[0] = {47100, 0, 4, 1};
  // One short of the price. In signed 32 bits 4,000,000,000 would wrap to -294,967,296, and this
  // amount would wrongly pass.
  m_me.m_i64Money = 3999999999;
  EXPECT_EQ(RequestSohwansuTransfer(1), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(12));
  // A refused transfer keeps the slots filled, so the player can try again without placing the
  // items anew.
  EXPECT_EQ(m_transfer.m_iResets, 0);
  m_me.m_i64Money = 4000000000;
  // With a creature out nothing leaves either.
  m_me.m_iSohwanSlaveCount = 1;
  EXPECT_EQ(RequestSohwansuTransfer(1), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(832));
  m_me.m_iSohwanSlaveCount = 0;
  g_sohwansuResult = {5, 5};
  EXPECT_EQ(RequestSohwansuTransfer(1), 1);
  EXPECT_EQ(g_sohwansuResult.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(m_transfer.m_iResets, 1);
  // Without the premium flag the price is 40,000,000 and the mark is 0.
  m_transfer.m_main = {47200, 19001, 3, 0};
  m_transfer.m_inputs[0] = {47100, 0, 4, 1};
  // 40,000,000 is the grade value 20,000 times 2,000, a hundredth of the premium rate.
  m_me.m_i64Money = 40000000;
  EXPECT_EQ(RequestSohwansuTransfer(0), 1);
  // Slot A needs a creature; a hidden window sends nothing.
  m_transfer.m_main = {47200, 0, 3, 0};
  m_transfer.m_inputs[0] = {47100, 0, 4, 1};
  EXPECT_EQ(RequestSohwansuTransfer(0), 0);
  // The creature is put back so that the hidden window is the only reason left to refuse. Here a
  // hidden window answers 0, while the merge answers 1.
  m_transfer.m_main.iSecond = 19001;
  m_transfer.m_bVisible = 0;
  EXPECT_EQ(RequestSohwansuTransfer(0), 0);

  std::vector<std::string> packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "id"), "112");
  // Each slot sends its id and last two values. The creature's 19001 in iSecond stays out of the
  // body, and 49790 is the mark of the premium transfer.
  EXPECT_EQ(JsonField(packets[0], "body"), HexWords({47200, 3, 0, 47100, 4, 1, 49790, 0, 0}));
  EXPECT_EQ(JsonField(packets[1], "body"), HexWords({47200, 3, 0, 47100, 4, 1, 0, 0, 0}));
}

TEST_F(ConfirmationsTest, SkillLevelUpChecksInOrderAndSends8018) {
  const int kSkill = 42500;
  Def(kSkill, 0, 0, 1);
  Def(42501, 0, 0, 0);  // a skill without levels
  struct Entry {
    int level, exp;
  };
  auto setSkill = [&](Entry e) {
    // One skill entry is six bytes: the id in the first two, low byte first, the level in byte 4
    // and the experience in byte 5. 42500 is 0xA604, stored as 04 A6.
    uint8_t entry[6] = {};
    entry[0] = uint8_t(kSkill & 0xFF);
    entry[1] = uint8_t((kSkill >> 8) & 0xFF);
    entry[4] = uint8_t(e.level);
    entry[5] = uint8_t(e.exp);
    ASSERT_EQ(m_me.SetSkills(1, entry), 1);
  };
  m_me.m_i64Money = 100000000;
  struct Case {
    // The first row fails on everything, yet shows 929, so the level limit is checked before the
    // rest. The next three start from a step that needs player level 300, experience 30 and book
    // 49586, and spoil one value each. The last two have enough of everything but the book.
    const char* what;
    Entry entry;
    int playerLevel;
    int64_t money;
    int offered;
    int line;
  } cases[] = {
      {"level 11: refused first", {11, 0}, 1, 0, 0, 929},
      {"the player's level short", {1, 30}, 299, 100000000, 49586, 930},
      {"the experience short", {1, 29}, 300, 100000000, 49586, 931},
      {"the money short", {1, 30}, 300, 0, 49586, 12},
      {"the wrong book for a 49588 step", {5, 50}, 700, 100000000, 49586, 935},
      {"the wrong book for a 49590 step", {10, 90}, 1200, 100000000000, 0, 937},
  };
  for (const Case& c : cases) {
    setSkill(c.entry);
    m_me.m_wLevel = uint16_t(c.playerLevel);
    m_me.m_i64Money = c.money;
    EXPECT_EQ(OnSkillLevelUpYes(kSkill, c.offered, nullptr), 0) << c.what;
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.line)) << c.what;
  }
  EXPECT_EQ(OnSkillLevelUpYes(42501, 49586, nullptr), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(932));
  // An id without a definition is refused silently: the 0 below stands for no line at all.
  EXPECT_EQ(OnSkillLevelUpYes(42999, 49586, nullptr), 0) << "no definition";
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));

  // Level 3 takes book 49587, and the offered book goes out as the second value of action 8018,
  // after the skill id.
  setSkill({3, 40});
  m_me.m_wLevel = 500;
  m_me.m_i64Money = 100000000;
  EXPECT_EQ(OnSkillLevelUpYes(kSkill, 49587, nullptr), 1);

  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "201");
  EXPECT_EQ(JsonField(packets[0], "body"), Action(8018, uint32_t(kSkill), 49587));
}

TEST_F(ConfirmationsTest, APaidCardTradeCostsTheLevelTimesTenThousandAndSendsHeadMinus4) {
  auto* def = new BCEquipmentDef(&g_bcVoDefMgr, 46001);
  def->m_iDefId = 46001;
  // The price is 12 x 10,000 = 120,000, so 119,999 is refused and 120,000 passes.
  def->m_iRequiredLevel = 12;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(def, 46001u), 1);
  // The panel writes this as the first value of the request, and the handler takes the level for
  // the price from that item's definition.
  m_cards.m_iFirst = 46001;
  m_cards.m_bPaid = 1;
  m_me.m_i64Money = 119999;
  g_cardTradeResult = {3, 3};
  EXPECT_EQ(OnCardTradeRequest(0, 0, nullptr), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(12));
  m_me.m_i64Money = 120000;
  EXPECT_EQ(OnCardTradeRequest(0, 0, nullptr), 1);
  EXPECT_EQ(g_cardTradeResult.iValue, PANEL_RESULT_NONE);
  EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_aszLines[0], std::string("text 158"));
  // An unpaid trade sends even with no money, with head 0.
  m_cards.m_bPaid = 0;
  m_me.m_i64Money = 0;
  EXPECT_EQ(OnCardTradeRequest(0, 0, nullptr), 1);
  m_cards.m_bVisible = 0;
  EXPECT_EQ(OnCardTradeRequest(0, 0, nullptr), 0);

  std::vector<std::string> packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "id"), "53");
  // Two values, 37 zero values and the last one make 40. With the head that is 41 words, or 164
  // bytes, which the log prints as 328 hex digits.
  const std::string values = HexWords({46001, 7}) + std::string(8 * 37, '0') + HexWords({0x11223344});
  EXPECT_EQ(JsonField(packets[0], "body"), HexWords({0xFFFFFFFCu}) + values);
  EXPECT_EQ(JsonField(packets[0], "body").size(), 2u * 164);
  EXPECT_EQ(JsonField(packets[1], "body"), HexWords({0}) + values);
}

TEST(ItemBatchRequestTest, ClearZeroesTheHeadAndEveryValue) {
  ItemBatchRequest request;
  // A head of 4 bytes and 40 values of 4 bytes. The struct's size is the body's size, so padding
  // or an added field would break the message.
  static_assert(sizeof request == 164);
  request.iHead = -4;
  // A pattern that is not zero in any byte, so a value that Clear skips cannot pass unnoticed.
  for (int32_t& v : request.aiValues) v = 0x5A5A5A5A;
  request.Clear();
  EXPECT_EQ(request.iHead, 0);
  for (int32_t v : request.aiValues) EXPECT_EQ(v, 0);
}

TEST_F(ConfirmationsTest, RidingButtonCallsTheMountOrTheCarrier) {
  EXPECT_EQ(OnRidingButton(0, 0, nullptr), 0) << "the mount is not callable";
  // Without this bit the first press was refused; from here on the unit's definition id decides.
  // 12000 sends action 5061, 10000 sends 5062 and 11000 sends nothing.
  g_playerBlockValues.awValues62[0] = 0x80;
  m_me.m_iDefId = 12000;
  EXPECT_EQ(OnRidingButton(0, 0, nullptr), 1);
  m_me.m_iDefId = 10000;
  m_me.m_bStance = 1;
  EXPECT_EQ(OnRidingButton(0, 0, nullptr), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(805));
  m_me.m_bStance = 0;
  EXPECT_EQ(OnRidingButton(0, 0, nullptr), 1);
  m_me.m_iDefId = 11000;
  EXPECT_EQ(OnRidingButton(0, 0, nullptr), 0) << "no mount for this kind";

  std::vector<std::string> packets = Finish(2);
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "body"), Action(5061, 0, 0));
  EXPECT_EQ(JsonField(packets[1], "body"), Action(5062, 0, 0));
}
// A fishing rod in the hand (item class 11 in worn slot 0, through the
// unit's equipment handle) refuses the call with line 794 and sends
// nothing; once it is put away the same press calls the mount.
TEST_F(ConfirmationsTest, RidingButtonWithAFishingRodInTheHandShowsItsLineAndSendsNothing) {
  constexpr int kRod = 40201;
  auto* rodDef = new BCEquipmentDef(&g_bcVoDefMgr, kRod);
  rodDef->m_iDefId = kRod;
  rodDef->m_iItemClass = 11;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(rodDef, uint32_t(kRod)), 1);
  // The hooks and the instance manager must be ready before the rod is added and put into the
  // handle, because the rod check reads the item through that handle.
  InstallObjHandleHooks();  // the handles' equipment view, as start-up installs it
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  auto* rod = new BCEquipment;
  rod->m_pDef = rodDef;
  rod->m_iDefId = kRod;
  ASSERT_NE(g_bcInstMgr.Add(rod), 0);
  m_me.m_hEquip[0].Set(rod);
  g_playerBlockValues.awValues62[0] = 0x80;
  m_me.m_iDefId = 12000;
  // Confirms the setup first, so that the refusal below can be put down to the rod.
  ASSERT_EQ(m_me.HoldsFishingRod(), 1);
  EXPECT_EQ(OnRidingButton(0, 0, nullptr), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(794));

  m_me.m_hEquip[0].Set(nullptr);
  EXPECT_EQ(OnRidingButton(0, 0, nullptr), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  // The rod points to its definition, so the instances are cleared here, before TearDown clears
  // the definitions.
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();

  std::vector<std::string> packets = Finish(1);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "body"), Action(5061, 0, 0));
}
}  // namespace
