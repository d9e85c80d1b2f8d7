// The server-transfer window, made by the test (the UI manager leaves its
// slot empty): its three rows with their edges, each row's own question,
// and the question's yes sending 501 (the 17-byte name, then the row) byte
// for byte at the test server, then closing the window.
#include "windows/social/transfer_server_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "support/server_test_helpers.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"

namespace {

const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}]}])";

// Only the test that sends calls Connect; the question test runs without a server. The message box
// is made here because the panel puts its questions into slot 0.
class TransferServerPanelTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id : {1611, 1612, 1613}) g_bcTextList.Insert(id, id == 1611 ? "Q0" : id == 1612 ? "Q1" : "Q2");
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
  }
  // The connection is closed and its handler removed before the box and the unit go away, so no
  // handler can meet them half gone.
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    TempDirTest::TearDown();
  }
  // The first line of the question, or an empty string when the box is not open, so old text in a
  // closed box does not count.
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  // The dispatcher is installed before connecting, so the first packet already finds its handler.
  // The wait for the server's "accepted" event makes sure the link stands before a test sends.
  void Connect() {
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  BCVoUnit m_me;
  BCTransferServerPanel m_panel;
  TestServerProcess m_server;
};

TEST_F(TransferServerPanelTest, EachRowAsksItsOwnQuestionAndTheEdgesBelongToTheRow) {
  g_bcMyUnit.ClearUnit();
  m_panel.Open();
  EXPECT_EQ(m_panel.m_bVisible, 0) << "no window without the player";
  g_bcMyUnit.Set(&m_me);
  m_panel.Open();
  ASSERT_EQ(m_panel.m_bVisible, 1);
  // Both edges belong to a row: x from 20 to 204, and for row 1 y from 114 to 152. One pixel
  // further, as at 19, 205, 109 or 199, is no row and gives -1.
  const struct Case {
    int x, y, row;
  } cases[] = {{20, 70, 0},   {204, 108, 0}, {19, 80, -1},  {205, 80, -1}, {100, 109, -1},
               {100, 114, 1}, {100, 152, 1}, {100, 160, 2}, {100, 198, 2}, {100, 199, -1}};
  for (const Case& c : cases) EXPECT_EQ(m_panel.RowAt(c.x, c.y), c.row) << c.x << "," << c.y;
  const char* questions[TRANSFER_SERVER_ROWS] = {"Q0", "Q1", "Q2"};
  for (int row = 0; row < TRANSFER_SERVER_ROWS; ++row) {
    m_panel.OnLButtonDown(100, TRANSFER_SERVER_ROW_TOPS[row] + 10);
    m_panel.OnLButtonUp(100, TRANSFER_SERVER_ROW_TOPS[row] + 10);
    EXPECT_EQ(BoxText(), questions[row]);
    // Closed after each row, so the next text can only come from the next click.
    g_bcUI.CloseMsgBox();
  }
  m_panel.OnLButtonUp(100, 111);
  EXPECT_EQ(BoxText(), "") << "between two rows";
}

TEST_F(TransferServerPanelTest, TheYesSendsTheNameAndTheRowThenCloses) {
  Connect();
  m_panel.Open();
  // The first argument is the row and the second the address of the window to close. The calls
  // below pass 0 there and still return 1.
  EXPECT_EQ(OnTransferServerConfirmed(2, reinterpret_cast<intptr_t>(&m_panel), nullptr), 1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  // Without the player nothing leaves.
  g_bcMyUnit.ClearUnit();
  m_panel.Open();
  EXPECT_EQ(OnTransferServerConfirmed(1, 0, nullptr), 1);
  g_bcMyUnit.Set(&m_me);
  std::strcpy(m_me.m_szNickName, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(OnTransferServerConfirmed(0, 0, nullptr), 1);
  // Three confirmations but two packets: the one without a player sent nothing. If it had, its row
  // 1 would appear in the second packet's body.
  ASSERT_EQ(m_server.WaitEvents("packet", 2, 5000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 2u);
  EXPECT_EQ(JsonField(packets[0], "id"), "501");
  // Eighteen bytes: the name padded with zeros to 17, then the row as one byte. The 20-letter name
  // is cut to 16 letters, which keeps the closing zero.
  EXPECT_EQ(JsonField(packets[0], "body"), Hex(FixedField("Hero", 17) + std::string(1, '\2')));
  EXPECT_EQ(JsonField(packets[1], "body"), Hex(FixedField("ABCDEFGHIJKLMNOP", 17) + std::string(1, '\0')));
}

}  // namespace
