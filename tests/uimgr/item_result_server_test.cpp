// The item-processing answers against the test server: each window's
// request, sent as bytes, gets the answer the script scripts (its code),
// and the mailbox, the UI event or the request list holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/net_ui_event_list.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/item_result_msg_handlers.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"

namespace {
// Every request's answer carries code 7 where its shape has a code.
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":3,"value_a":4}],)"
    R"("social":{"codes":{"37":7,"158":7,"548":7,"51":7,"57":7,"148":7,"45":7,"329":7,"224":7,"132":7,)"
    R"("226":7,"134":7,"49":7,"53":7,"55":7,"150":7,"510":7,"129":7,"160":7,"163":7}}}])";

// Builds a packet with a fixed four-byte body and hands it to the send path. The ASSERT leaves
// this helper alone, so the calling test runs on and meets the failure at its next poll.
void Send(uint16_t id) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  const uint8_t body[4] = {1, 2, 3, 4};
  out.PutBytes(body, int(sizeof body));
  ASSERT_NE(out.SetHeader(id), 0);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

// Copies the record under its lock, so the code and the value a test compares belong to one answer
// even while the connection writes another.
PanelResult Read(PanelResult& box, std::recursive_mutex* lock) {
  std::lock_guard<std::recursive_mutex> guard(*lock);
  return box;
}

class ItemResultServerTest : public ::testing::Test {
 protected:
  // Order matters here: the locks exist before the worker can take them, and the mailboxes, lists
  // and event queue are emptied before the connection can fill them.
  void SetUp() override {
    // Each test starts a server process of its own, so the send sequence starts again with it.
    g_iSendSeq = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    CreateUILocks();
    for (PanelResult* box : {&g_sohwansuResult, &g_itemCopyResult, &g_eventExchangeResult, &g_itemConvertResult,
                             &g_itemMakeResult, &g_rainbowMakeResult, &g_dalExchangeResult})
      *box = PanelResult{};
    // The scripted answer brings 0, so a start value of -5 shows that the answer really wrote the
    // count.
    g_iDalExchangeValue = -5;
    g_bcNetUIEventList.Init();
    // The events taken here are thrown away; one left by an earlier test would break the count of
    // exactly one per request.
    UIEvent drop[UI_EVENT_QUEUE_SIZE];
    g_bcUI.TakePendingEvents(drop, UI_EVENT_QUEUE_SIZE);
    ASSERT_NE(m_server.Start(kScript), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    // The dispatcher goes in before Connect, so that the first packet to arrive already finds its
    // handler.
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    // The connection closes before its handler is taken away, so that no open connection is left
    // without one.
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    g_bcNetUIEventList.Init();
    g_bZoneActive = 0;
  }
  TestServerProcess m_server;
};

TEST_F(ItemResultServerTest, EachMailboxRequestGetsItsScriptedAnswer) {
  struct Round {
    uint16_t request;
    PanelResult* box;
    // The table is built in the test body, after SetUp has called CreateUILocks, so the lock
    // pointers it copies are current.
    std::recursive_mutex* lock;
  } rounds[] = {
      {37, &g_sohwansuResult, g_csSohwansuResult},  {158, &g_sohwansuResult, g_csSohwansuResult},
      {548, &g_sohwansuResult, g_csSohwansuResult}, {49, &g_sohwansuResult, g_csSohwansuResult},
      {51, &g_itemCopyResult, g_csPanelResult},     {57, &g_eventExchangeResult, g_csPanelResult},
      {148, &g_dalExchangeResult, g_csPanelResult}, {45, &g_itemConvertResult, g_csPanelResult},
      {329, &g_itemConvertResult, g_csPanelResult}, {224, &g_itemConvertResult, g_csPanelResult},
      {132, &g_itemMakeResult, g_csPanelResult},    {226, &g_itemMakeResult, g_csPanelResult},
      {134, &g_rainbowMakeResult, g_csPanelResult},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.request);
    {
      // Several requests share a mailbox (37, 158, 548 and 49), so an old answer would satisfy the
      // next poll. The reset comes before the send; after it, it could wipe the new answer.
      std::lock_guard<std::recursive_mutex> guard(*r.lock);
      r.box->byCode = 0;
      r.box->iValue = PANEL_RESULT_NONE;
    }
    Send(r.request);
    // The value is the sign of arrival: it leaves PANEL_RESULT_NONE when an answer is stored, here
    // for 0. A second read is enough, as no other request is under way.
    ASSERT_TRUE(PollUntil([&] { return Read(*r.box, r.lock).iValue != PANEL_RESULT_NONE; }));
    const PanelResult got = Read(*r.box, r.lock);
    EXPECT_EQ(got.byCode, 7);
    EXPECT_EQ(got.iValue, 0);
  }
  {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    EXPECT_EQ(g_iDalExchangeValue, 0) << "the moon exchange's count came with it";
  }
  // Closing lets the server process end, and its record of bad requests is checked after that
  // exit, when every request has been handled.
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}

TEST_F(ItemResultServerTest, EachEventRequestGetsItsScriptedAnswerAsItsEvent) {
  struct Round {
    uint16_t request;
    int kind;
    int codeInA;  // else in the result bytes
  } rounds[] = {
      {53, UIE_CARD_TRADE_RESULT, 0},    {55, UIE_RESULT153, 1},
      {150, UIE_RESULT501, 1},           {510, UIE_RESULT1654, 1},
      {129, UIE_RESULT434, 1},           {160, UIE_MAKE500_RESULT, 0},
      {163, UIE_MAKE500TO400_RESULT, 0}, {494, UIE_ITEM_TRANSFER_NOTICE, 1},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.request);
    Send(r.request);
    // One request is under way at a time and each round empties the queue, so the first event to
    // show up is this request's answer.
    ASSERT_TRUE(PollUntil([] { return g_bcUI.GetPendingEventCount() > 0; }));
    UIEvent events[UI_EVENT_QUEUE_SIZE];
    ASSERT_EQ(g_bcUI.TakePendingEvents(events, UI_EVENT_QUEUE_SIZE), 1);
    EXPECT_EQ(events[0].kind, r.kind);
    // 494's answer has no code field: its first field stays 0.
    const int code = r.request == 494 ? 0 : 7;
    if (r.codeInA) {
      EXPECT_EQ(events[0].a, code);
    } else {
      EXPECT_EQ(events[0].data()[0], code);
    }
  }
  // 126: the rare-option copy's request box.
  Send(126);
  // This answer goes to the request list instead of the UI event queue, so the poll watches
  // another counter.
  ASSERT_TRUE(PollUntil([] { return g_bcNetUIEventList.GetCount() > 0; }));
  NetUIRequest request{};
  ASSERT_EQ(g_bcNetUIEventList.PopEvent(&request), 1);
  EXPECT_EQ(request.byType, 8);
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_TRUE(m_server.Events("bad_request").empty());
}
}  // namespace
