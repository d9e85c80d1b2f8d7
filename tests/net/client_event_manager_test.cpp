/*
 * Drives the global g_bcClientEventMgr through a whole cycle: a test queues events with AddEvent,
 * lets Dispatch hand them out, and reads what arrived from the calls recorded by NetDrainFake. The
 * queue, the zone flag, the text list and the new-message mark are globals shared by the tests, so
 * the fixture sets them up again before each one. Contents objects hang on events by raw pointer,
 * and several checks turn on who deletes them: the fixture for those the fake took, the manager
 * for the rest.
 */
#include "net/client_event_manager.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/net_drain_hooks.h"
#include "support/error_logs.h"
#include "support/net_drain_fake.h"
#include "support/temp_dir.h"

namespace {
// The braces zero the whole event first, so pObject is null and iValue7 is 0 unless a test sets
// them afterwards.
ClientEvent Event(int type, int target = 0, int value = 0) {
  ClientEvent e{};
  e.iType = type;
  e.iTarget = target;
  e.iValue = value;
  return e;
}

// Ownership is split here: SetUp empties and initialises the global manager, while TearDown frees
// what the fake collected before it drops anything still queued.
class ClientEventManagerTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    m_fake = &NetDrainFake::Install();
    // The records a test left queued go back to the pools they came from
    // before the pools are made again.
    g_bcClientEventMgr.Reset();
    ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
    // The zone flag found here is put back in TearDown, so forcing it to 1 does not leak into
    // tests of other fixtures.
    m_zoneActive = g_bZoneActive;
    g_bZoneActive = 1;
    g_bNewInstantMsg = 0;
    g_bcTextList.Init(2000);
    g_bcTextList.Insert(TEXT_NEW_INSTANT_MSG, "a new message");
    InitChatQueues();
  }
  void TearDown() override {
    // Contents that reached the fake have left the manager's hands, so Reset would not free them;
    // they have to be deleted here.
    for (InstantMsgBody* body : m_fake->takenContents) delete body;
    g_bcClientEventMgr.Reset();
    g_bZoneActive = m_zoneActive;
    TempDirTest::TearDown();
  }
  NetDrainFake* m_fake = nullptr;
  int m_zoneActive = 0;
};

TEST_F(ClientEventManagerTest, APayloadOverTwoHundredFiftySixBytesIsRefused) {
  std::vector<uint8_t> payload(257, 0xAB);
  EXPECT_EQ(g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_IM_ROW), payload.data(), 257), 0);
  EXPECT_EQ(JoinedErrorLogs(), "BCClientEventManager::AddEvent Error[2]\n");
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), 0);
  // 256 is the largest payload accepted. The refused call before it must have queued nothing, or
  // the count below would be 2.
  EXPECT_EQ(g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_PANEL), payload.data(), 256), 1);
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), 1);
}

TEST_F(ClientEventManagerTest, EventsAreDispatchedInTheOrderAdded) {
  for (int i = 0; i < 120; ++i) {
    // Target and iValue7 differ from the hundredth event on: event 99 has target 0 again but
    // iValue7 99. Checking both shows that order and fields survive, not only the number of
    // events.
    ClientEvent e = Event(CLIENT_EVENT_PANEL, i % 99);
    e.iValue7 = i;
    ASSERT_EQ(g_bcClientEventMgr.AddEvent(e, nullptr, 0), 1);
  }
  EXPECT_EQ(g_bcClientEventMgr.Dispatch(), 1);
  std::vector<DrainCall> out = m_fake->Of("panel");
  ASSERT_EQ(out.size(), 120u);
  for (int i = 0; i < 120; ++i) {
    EXPECT_EQ(out[size_t(i)].a, uint32_t(i));
    EXPECT_EQ(out[size_t(i)].kind, i % 99);
  }
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), 0);
}

TEST_F(ClientEventManagerTest, InstantMessageEventsNeedTheWindowInTheirListMode) {
  uint8_t row[INSTANT_MSG_ROW_SIZE];
  for (int i = 0; i < INSTANT_MSG_ROW_SIZE; ++i) row[i] = uint8_t('a' + i % 26);
  struct Case {
    int listMode;
    // Each row gives list mode, target and whether the events arrive. They do only when the mode
    // equals the target, and -1 stands for no window, so {0, 1} and {1, 0} both reach nothing.
    int target;
    int reaches;
  } cases[] = {{-1, 0, 0}, {0, 0, 1}, {1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.listMode << " " << c.target);
    m_fake->calls.clear();
    m_fake->listMode = c.listMode;
    g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_IM_RESET, c.target), nullptr, 0);
    g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_IM_ROW, c.target), row, sizeof row);
    g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_IM_ROW, c.target), nullptr, 0);  // no row: nothing
    ClientEvent contents = Event(CLIENT_EVENT_IM_CONTENTS, c.target, 1);
    // The object goes over to the manager with AddEvent. In the cases that reach a window it ends
    // up in takenContents; in the others the test keeps no pointer to free.
    contents.pObject = new InstantMsgBody{};
    contents.pObject->abyRecord[0] = 42;
    g_bcClientEventMgr.AddEvent(contents, nullptr, 0);
    g_bcClientEventMgr.Dispatch();
    if (c.reaches) {
      // Four events were added but three calls are expected, because the row event without a
      // payload produces none.
      ASSERT_EQ(m_fake->calls.size(), 3u);
      EXPECT_EQ(m_fake->calls[0].out, "im_reset");
      EXPECT_EQ(m_fake->calls[1].out, "im_row");
      EXPECT_EQ(m_fake->calls[1].text, std::string(reinterpret_cast<char*>(row), sizeof row));
      EXPECT_EQ(m_fake->calls[2].out, "im_contents");
      EXPECT_EQ(m_fake->takenContents.back()->abyRecord[0], 42);
    } else {
      EXPECT_TRUE(m_fake->calls.empty());
    }
  }
}

TEST_F(ClientEventManagerTest, NewMessageMarkIsSetWithItsLineAndClearedByContents) {
  // One arrival event has two effects: it raises the mark and puts the line that SetUp stored
  // under TEXT_NEW_INSTANT_MSG into the system chat queue.
  g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_IM_ARRIVED), nullptr, 0);
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(g_bNewInstantMsg, 1);
  ASSERT_EQ(g_bcSystemChatQueue.GetCount(), 1);
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "a new message");
  // Contents with a non-zero value leave the mark; target 0 and value 0 clear it.
  g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_IM_CONTENTS, 0, 3), nullptr, 0);
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(g_bNewInstantMsg, 1);
  g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_IM_CONTENTS, 0, 0), nullptr, 0);
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(g_bNewInstantMsg, 0);
}

// Bytes currently allocated, as glibc's allocator counts them. Comparing two readings finds a leak
// without hooking the delete of InstantMsgBody.
size_t HeapInUse() { return mallinfo2().uordblks; }

TEST_F(ClientEventManagerTest, ContentsNoWindowTakesAreDeleted) {
  // Warm the pools and the queue up so that only leaked contents grow the heap.
  for (int i = 0; i < 200; ++i) g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_PANEL), nullptr, 0);
  g_bcClientEventMgr.Dispatch();
  size_t before = HeapInUse();
  // Forty rounds of 25 events make the thousand contents. Even rounds use the other list mode and
  // odd ones no window, so both ways of being turned away are covered.
  for (int round = 0; round < 40; ++round) {
    m_fake->listMode = round % 2 ? -1 : 1;  // no window, or the other list mode
    for (int i = 0; i < 25; ++i) {
      ClientEvent e = Event(CLIENT_EVENT_IM_CONTENTS, 0, 1);
      e.pObject = new InstantMsgBody{};
      ASSERT_EQ(g_bcClientEventMgr.AddEvent(e, nullptr, 0), 1);
    }
    // Rounds 3, 7, 11 and so on drop their events through Reset instead of Dispatch, since both
    // paths have to free the attached contents.
    if (round % 4 == 3)
      g_bcClientEventMgr.Reset();
    else
      g_bcClientEventMgr.Dispatch();
  }
  EXPECT_TRUE(m_fake->takenContents.empty());
  // A thousand leaked contents would hold well over half a megabyte.
  EXPECT_LT(HeapInUse(), before + 100 * 1024);
}

// A window that posts an event while it handles one.
void Repost(int, const ClientEvent* event) {
  // Only the number of entries matters to the test, so an empty record is enough to count one run
  // of the handler.
  NetDrainFake::Get().calls.push_back(DrainCall{});
  // The repost carries iValue7 1 and so posts nothing more. Without this condition each dispatch
  // would leave a new event behind and the queue would never become empty.
  if (event->iValue7 == 0) {
    ClientEvent again{};
    again.iType = CLIENT_EVENT_PANEL;
    again.iValue7 = 1;
    g_bcClientEventMgr.AddEvent(again, nullptr, 0);
  }
}

TEST_F(ClientEventManagerTest, AnEventPostedByAHandlerWaitsForTheNextDispatch) {
  g_netDrainHooks.pfnPanelClientEvent = Repost;
  g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_PANEL), nullptr, 0);
  g_bcClientEventMgr.Dispatch();
  // One call with one event still queued shows that Dispatch does not pick up what is added while
  // it runs; a handler that reposts therefore cannot keep it looping.
  EXPECT_EQ(m_fake->calls.size(), 1u);
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), 1);
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(m_fake->calls.size(), 2u);
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), 0);
}

TEST_F(ClientEventManagerTest, ResetDropsEveryQueuedEvent) {
  for (int i = 0; i < 70; ++i) g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_PANEL), nullptr, 0);
  EXPECT_EQ(g_bcClientEventMgr.Reset(), 1);
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), 0);
  g_bcClientEventMgr.Dispatch();
  EXPECT_TRUE(m_fake->calls.empty());
}
}  // namespace

TEST_F(ClientEventManagerTest, TheQueueHoldsAtMostItsBound) {
  // Fills the queue exactly to CLIENT_EVENT_QUEUE_MAX. The next AddEvent returns 0 and leaves the
  // count at the bound, so a full queue refuses the new event rather than dropping an old one.
  for (int i = 0; i < CLIENT_EVENT_QUEUE_MAX; ++i)
    ASSERT_EQ(g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_PANEL), nullptr, 0), 1) << i;
  EXPECT_EQ(g_bcClientEventMgr.AddEvent(Event(CLIENT_EVENT_PANEL), nullptr, 0), 0);
  EXPECT_EQ(g_bcClientEventMgr.GetQueuedCount(), CLIENT_EVENT_QUEUE_MAX);
  // Not a message of a server: nothing is logged.
  EXPECT_EQ(JoinedErrorLogs(), "");
}
