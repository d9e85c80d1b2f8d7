// The OKs of the UI manager's boxes 0, 7, 8, 14 and 15, checked byte for
// byte at the test server: the amount (5042, 5078 with the power-user mode
// and Alt), the material exchanges (152, 154), the password change (10002,
// 10003 with the password from offset 25) and the counted materials (5069,
// 5070) with their throttle.
#include "uimgr/boxes/ui_box_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/input/input_facade.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "rules/npc_actions.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/numbered_texts.h"
#include "support/sdl_event_push.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/npc/ui_npc_actions.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/gm_switches.h"

namespace {
// Presses the OK and cancel handlers of the numbered input boxes and compares what reaches a test
// server process. A test fills a box with Open, calls its handler directly, then checks the return
// value, the open flag and any message box. ExpectPackets closes the connection and compares
// everything received, so it comes last and once per test. The handlers work on globals, which
// SetUp and TearDown reset around each test; the fixed tick and actor id reappear in the expected
// bodies, and a fake clock makes the throttles exact.
constexpr uint32_t kTick = 0x0A0B0C0D, kActor = 0x01020304;
constexpr int kBoxes[] = {0, 1, 7, 8, 14, 15, 24};

// Writes the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01. The
// string may hold zero bytes, so its length counts, not a terminator.
std::string Le32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return out;
}
// Builds the expected body in hex: one zero byte, six 32-bit words and a 12-byte field, 37 bytes
// in all. The field therefore starts at offset 1 + 6 * 4 = 25, and a caller that passes one must
// pad it to 12 bytes.
std::string ActionHex(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, const std::string& field = std::string(12, 0)) {
  return "00" + Hex(Le32(kTick) + Le32(code) + Le32(kActor) + Le32(p1) + Le32(p2) + Le32(0) + field);
}
// The 164-byte item batch: head -1 and the number first.
std::string BatchHex(uint32_t n) { return Hex(Le32(0xFFFFFFFFu) + Le32(n) + std::string(39 * 4, '\0')); }

class BoxConfirmationsServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const int kTexts[] = {506, 507, 633, 634, 760, 761, 762};
    InsertNumberedTexts(kTexts);
    // Time stands still from here and moves only when a test advances it.
    PlatSetFakeClock(50000);
    g_iSendSeq = 0;
    g_iServerTick = kTick;
    g_bGmPowerUser = 0;
    g_iInputBox7Mode = 0;
    g_warehousePasswordSet = BSWarehousePasswordSet{};
    // The throttles outlive a test. Since the clock restarts at 50000 each time, a press left over
    // from an earlier test could otherwise block the first one here.
    g_tenMaterialThrottle.Reset();
    g_fourMaterialThrottle.Reset();
    g_smallCountThrottle.Reset();
    m_me.m_iServerId = int(kActor);
    m_me.m_unitPD = new BSUnitPD;
    m_me.m_unitPD->m_mainBag.Init(8, 18);
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // Both inputs are made for every box because Open writes both, even where the handler needs
    // one number.
    for (int box : kBoxes) {
      g_bcUI.m_inputBox[box].m_pInput1 = new TextInputMgr(16, 120, 212, nullptr, nullptr, nullptr);
      g_bcUI.m_inputBox[box].m_pInput2 = new TextInputMgr(16, 180, 212, nullptr, nullptr, nullptr);
    }
    // The definitions supply the name that the refusal of box 14 puts in front of its text.
    for (int id : {49122, 49123, 48046, 48047}) {
      auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
      def->m_iDefId = id;
      def->m_iStackable = 1;
      def->m_pszName = "Stone";
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    }
    // The order matters: the server must be listening before its port is used, and the message
    // thread must exist before it connects. Waiting for the accept keeps a test from sending too
    // early.
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    // Only a test that called HoldAlt has a keyboard. Destroying it also drops the Alt key, which
    // is never released.
    if (g_pKeyboard) DestroyKeyboard();
    PlatClearFakeClock();
    for (int box : kBoxes) {
      delete g_bcUI.m_inputBox[box].m_pInput1;
      delete g_bcUI.m_inputBox[box].m_pInput2;
      g_bcUI.m_inputBox[box].m_pInput1 = g_bcUI.m_inputBox[box].m_pInput2 = nullptr;
      g_bcUI.m_inputBox[box].m_bOpen = 0;
    }
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    // Some handlers queue events that their test doesn't take. Draining them keeps the exact event
    // counts of later tests right.
    UIEvent events[20];
    g_bcUI.TakePendingEvents(events, 20);
    // The global holder points at m_me, which is destroyed after TearDown, so it must let go
    // first.
    g_bcMyUnit.ClearUnit();
    g_bcVoDefMgr.Clear();
    g_bGmPowerUser = 0;
  }
  // Sets the open flag directly, without the game's own opening code, and overwrites both inputs
  // so that no text stays from an earlier step.
  static void Open(int box, const char* first, const char* second = "") {
    g_bcUI.m_inputBox[box].m_bOpen = 1;
    g_bcUI.m_inputBox[box].m_pInput1->SetText(first);
    g_bcUI.m_inputBox[box].m_pInput2->SetText(second);
  }
  static int IsOpen(int box) { return g_bcUI.m_inputBox[box].m_bOpen; }
  // Writes a one-cell stack straight into the bag's arrays. The cell is its own anchor, and the
  // item, occupancy and count entries must agree.
  void PutStack(int id, int count, int cell) {
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    bag.m_pItemCells[cell].defId = uint16_t(id);
    bag.m_pItemCells[cell].anchor = uint16_t(cell);
    bag.m_pOccupancy[cell].occupied = 1;
    bag.m_pOccupancy[cell].anchor = cell;
    bag.m_piCount[cell] = count;
  }
  // Returns the first line of the message box, or an empty string if none is open. It closes the
  // box afterwards, so the next call can't see an old text.
  static std::string TakeBoxText() {
    BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    std::string text = box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
    g_bcUI.CloseMsgBox();
    return text;
  }
  // Pushes a key-down event and polls once so that the key reads as held. A failed ASSERT leaves
  // only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  static void HoldAlt(uint8_t dik) {
    static HWND window = nullptr;
    if (!PlatIsWindow(window)) window = CreateTestWindow([](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; });
    if (!g_pKeyboard) {
      ASSERT_EQ(CreateKeyboard(nullptr, window, 0), 1);
    }
    PushKey(PlatScancodeFromDik(dik), 0, true);
    PollKeyboard();
    ASSERT_EQ(IsKeyDown(dik), 1);
  }
  void ExpectPackets(const std::vector<std::pair<std::string, std::string>>& want) {
    // With nothing expected there is no event to wait for; the count after the server's exit still
    // shows a packet sent by mistake.
    if (!want.empty()) {
      EXPECT_EQ(m_server.WaitEvents("packet", want.size(), 5000), 1);
    }
    g_bcMsgThread.Close();
    // Events are read after the server has exited, so surplus packets behind the expected ones are
    // counted too.
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::string> packets = m_server.Events("packet");
    ASSERT_EQ(packets.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(JsonField(packets[i], "id"), want[i].first);
      EXPECT_EQ(JsonField(packets[i], "body"), want[i].second);
      EXPECT_EQ(JsonField(packets[i], "checksum_ok"), "true");
    }
  }

  BCVoUnit m_me;
  TestServerProcess m_server;
};

TEST_F(BoxConfirmationsServerTest, AmountBoxSends5042OrWithPowerUserAndAlt5078) {
  // The empty text, zero and 100000 are all refused, and none of them may appear among the packets
  // at the end.
  for (const char* bad : {"", "0", "100000"}) {
    Open(0, bad);
    EXPECT_EQ(ConfirmAmount(0, 0, nullptr), 0) << bad;
    EXPECT_EQ(IsOpen(0), 1) << "a refused number leaves the box open";
  }
  Open(0, "77");
  EXPECT_EQ(ConfirmAmount(0, 0, nullptr), 1);
  EXPECT_EQ(IsOpen(0), 0);
  // Alt alone and the power-user mode alone both keep 5042.
  g_bGmPowerUser = 1;
  Open(0, "78");
  EXPECT_EQ(ConfirmAmount(0, 0, nullptr), 1);
  ASSERT_NO_FATAL_FAILURE(HoldAlt(DIK_LMENU));
  Open(0, "79");
  EXPECT_EQ(ConfirmAmount(0, 0, nullptr), 1);
  // Alt is still held here, so clearing the mode gives the case of Alt alone.
  g_bGmPowerUser = 0;
  Open(0, "80");
  EXPECT_EQ(ConfirmAmount(0, 0, nullptr), 1);
  ExpectPackets({{"201", ActionHex(5042, 77)},
                 {"201", ActionHex(5042, 78)},
                 {"201", ActionHex(5078, 79)},
                 {"201", ActionHex(5042, 80)}});
}

TEST_F(BoxConfirmationsServerTest, MaterialExchangeNeedsItsItemsPerUnit) {
  // Mode 1 with 25 of item 49123: 2 units pass, 3 are refused with box 507.
  g_iInputBox7Mode = 1;
  PutStack(49123, 25, 4);
  Open(7, "3");
  EXPECT_EQ(ConfirmMaterialExchange(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 507");
  EXPECT_EQ(IsOpen(7), 1);
  Open(7, "2");
  EXPECT_EQ(ConfirmMaterialExchange(0, 0, nullptr), 1);
  EXPECT_EQ(IsOpen(7), 0);
  // Mode 0: 30 of item 49122 per unit.
  g_iInputBox7Mode = 0;
  // One short of the 2 * 30 = 60 that two units need, so two are refused and one passes.
  PutStack(49122, 59, 5);
  Open(7, "2");
  EXPECT_EQ(ConfirmMaterialExchange(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 506");
  Open(7, "1");
  EXPECT_EQ(ConfirmMaterialExchange(0, 0, nullptr), 1);
  // Another mode and a zero number: nothing.
  g_iInputBox7Mode = 2;
  EXPECT_EQ(ConfirmMaterialExchange(0, 0, nullptr), 0);
  g_iInputBox7Mode = 0;
  Open(7, "0");
  EXPECT_EQ(ConfirmMaterialExchange(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "");
  ExpectPackets({{"154", BatchHex(2)}, {"152", BatchHex(1)}});
}

TEST_F(BoxConfirmationsServerTest, CountedMaterialsSendOnceASecond) {
  // Both stacks cover exactly two units: 2 * 10 = 20 and 2 * 4 = 8.
  PutStack(48047, 20, 0);
  PutStack(48046, 8, 1);
  // Box 14: 3 units need 30 stones: "'Stone'text 634"; then 2 units go.
  Open(14, "3");
  EXPECT_EQ(ConfirmTenMaterialCount(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "'Stone'text 634");
  // The refused press counts for the throttle: within 1000 ms only closing.
  PlatAdvanceFakeClock(1000);
  Open(14, "2");
  EXPECT_EQ(ConfirmTenMaterialCount(0, 0, nullptr), 1);
  EXPECT_EQ(IsOpen(14), 0);
  // Now 1001 ms after the refused press, this one is sent, though the throttled press was 1 ms
  // ago. A throttled press therefore doesn't restart the interval.
  PlatAdvanceFakeClock(1);
  Open(14, "2");
  EXPECT_EQ(ConfirmTenMaterialCount(0, 0, nullptr), 1);
  UIEvent events[20];
  // Of the three presses on box 14, one leaves an event.
  ASSERT_EQ(g_bcUI.TakePendingEvents(events, 20), 1);
  EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_CLOSE);
  // Box 15: a zero shows box 633; 2 units of 4 go as 5070.
  Open(15, "0");
  EXPECT_EQ(ConfirmFourMaterialCount(0, 0, nullptr), 0);
  EXPECT_EQ(TakeBoxText(), "text 633");
  PlatAdvanceFakeClock(1001);
  Open(15, "2");
  EXPECT_EQ(ConfirmFourMaterialCount(0, 0, nullptr), 1);
  ExpectPackets({{"201", ActionHex(5069, 2)}, {"201", ActionHex(5070, 2)}});
}

TEST_F(BoxConfirmationsServerTest, PasswordChangeChecksBothInputsAndCarriesThePassword) {
  struct Refusal {
    const char *first, *second, *text;
  };
  // The pair "abc" matches but is too short, while "abcd" and "abce" are long enough but differ,
  // so each refusal has a single cause.
  for (const Refusal& r :
       {Refusal{"", "", "text 760"}, Refusal{"abc", "abc", "text 762"}, Refusal{"abcd", "abce", "text 761"}}) {
    Open(8, r.first, r.second);
    EXPECT_EQ(ConfirmWarehousePasswordChange(0, 0, nullptr), 0) << r.first;
    EXPECT_EQ(TakeBoxText(), r.text);
  }
  g_warehousePasswordSet = {0, 47937, 12};
  // The inputs differ only in case and are accepted; the packet carries the first one as typed.
  Open(8, "Secret1", "sECRET1");
  EXPECT_EQ(ConfirmWarehousePasswordChange(0, 0, nullptr), 1);
  EXPECT_EQ(IsOpen(8), 0);
  // The second form: 10003, and the flag is cleared after the send.
  g_warehousePasswordSet = {1, 49323, 5};
  // Thirteen characters are cut to eleven, leaving the last byte of the 12-byte field zero.
  Open(8, "twelvebytes!x", "twelvebytes!x");
  EXPECT_EQ(ConfirmWarehousePasswordChange(0, 0, nullptr), 1);
  EXPECT_EQ(g_warehousePasswordSet.bSecondForm, 0);
  ExpectPackets({{"201", ActionHex(10002, 47937, 12, std::string("Secret1") + std::string(5, '\0'))},
                 {"201", ActionHex(10003, 49323, 5, std::string("twelvebytes") + std::string(1, '\0'))}});
}
TEST_F(BoxConfirmationsServerTest, ChangeAmountSendsTheRememberedQuestWithTheCount) {
  // The quest id and value come from this global state, not from the handler's arguments. They
  // fill the fourth and fifth words of the body.
  g_npcActionState.iQuestId = 312;
  g_npcActionState.iQuestValue = 4;
  for (const char* bad : {"", "0", "100000"}) {
    Open(1, bad);
    EXPECT_EQ(ConfirmChangeAmount(0, 0, nullptr), 0) << bad;
    EXPECT_EQ(IsOpen(1), 1);
  }
  Open(1, "25");
  EXPECT_EQ(ConfirmChangeAmount(0, 0, nullptr), 1);
  EXPECT_EQ(IsOpen(1), 0);
  UIEvent events[20];
  ASSERT_EQ(g_bcUI.TakePendingEvents(events, 20), 1);
  EXPECT_EQ(events[0].kind, UIE_NPC_DIALOG_CLOSE);
  g_npcActionState = NpcActionState{};
  // Built by hand because the count goes in the sixth word, which ActionHex fixes at zero.
  ExpectPackets({{"201", "00" + Hex(Le32(kTick) + Le32(8012) + Le32(kActor) + Le32(312) + Le32(4) + Le32(25)) +
                             std::string(24, '0')}});
}
TEST_F(BoxConfirmationsServerTest, SmallCountSendsTheItemUseOnceInAHundredMilliseconds) {
  // Opened for item 48001 at cell 9 of the main bag (mode 0).
  g_bcUI.OpenItemValueBox(48001, 9, 0, 0);
  g_bcUI.m_inputBox[24].m_pInput1->SetText("0");
  EXPECT_EQ(ConfirmSmallCount(48001, 9, nullptr), 0);
  EXPECT_EQ(IsOpen(24), 1) << "a zero keeps the box open";
  // The clock hasn't moved since the refused zero, yet this press is sent, so a zero doesn't start
  // the throttle.
  Open(24, "3");
  EXPECT_EQ(ConfirmSmallCount(48001, 9, nullptr), 1);
  EXPECT_EQ(IsOpen(24), 0);
  // Within 100 ms the box closes and nothing goes; after it the second bag's
  // mode sends 8016.
  PlatAdvanceFakeClock(100);
  Open(24, "4");
  EXPECT_EQ(ConfirmSmallCount(48001, 9, nullptr), 1);
  EXPECT_EQ(IsOpen(24), 0);
  PlatAdvanceFakeClock(1);
  // The box's stored value picks the bag: 0 sent 8005 above, and 1 makes the next press send 8016.
  g_bcUI.m_inputBox[24].m_iValue1 = 1;
  Open(24, "5");
  EXPECT_EQ(ConfirmSmallCount(48002, 2, nullptr), 1);
  ExpectPackets({{"201", "00" + Hex(Le32(kTick) + Le32(8005) + Le32(kActor) + Le32(48001) + Le32(9) + Le32(3)) +
                             std::string(24, '0')},
                 {"201", "00" + Hex(Le32(kTick) + Le32(8016) + Le32(kActor) + Le32(48002) + Le32(2) + Le32(5)) +
                             std::string(24, '0')}});
}

TEST_F(BoxConfirmationsServerTest, EachCancelClosesItsOwnBox) {
  const struct {
    int box;
    UIButtonCallback cancel;
  } rows[] = {{0, CloseAmountBox},
              {1, CloseChangeAmountBox},
              {7, CloseMaterialExchangeCountBox},
              {8, CloseWarehousePasswordPairBox},
              {14, CloseTenMaterialCountBox},
              {15, CloseFourMaterialCountBox},
              {24, CloseSmallCountBox}};
  for (const auto& row : rows) {
    // All boxes are reopened for each row, so a cancel that closes a wrong or an additional box is
    // noticed.
    for (int box : kBoxes) g_bcUI.m_inputBox[box].m_bOpen = 1;
    EXPECT_EQ(row.cancel(0, 0, nullptr), 1) << row.box;
    for (int box : kBoxes) EXPECT_EQ(IsOpen(box), box == row.box ? 0 : 1) << row.box << " " << box;
  }
  // Cancelling sends nothing to the server.
  ExpectPackets({});
}
}  // namespace
