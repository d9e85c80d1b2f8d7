// Starts the scripted test server and connects the client's connection to
// it, in the main thread's mode, and the steps the window tests against it
// share: the UI manager's frames until an answer shows, a button's left
// callback, and the bodies the server logged.
// Call the connecting helpers through ASSERT_NO_FATAL_FAILURE: a failed
// step ends the test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/wire_format.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "uimgr/ui.h"

// With the message dispatcher installed before the connection is created.
inline void ConnectToTestServer(TestServerProcess& server, BCVoMsgThread& conn, const std::string& script) {
  ASSERT_NE(server.Start(script), 0);
  InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Create(10240, 4096, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
}

// With the client's own ring sizes, the dispatcher installed after the
// connection is created when dispatch is set (a test that only reads what
// the server received goes without), and a wait until the server logged
// the acceptance.
inline void ConnectAndWaitAccepted(TestServerProcess& server, BCVoMsgThread& conn, const std::string& script,
                                   bool dispatch) {
  ASSERT_NE(server.Start(script), 0);
  ASSERT_EQ(conn.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
  if (dispatch) InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(server.WaitEvents("accepted", 1, 5000), 1);
}

// The UI manager's frames (notices drained, windows polled), 10 ms apart,
// until the condition holds; false after 1000 frames without.
template <class Condition>
bool UpdateUiUntil(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    g_bcUI.Update();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// A press of the button as its left callback sees it.
inline void PressButton(BCButton* button) {
  ASSERT_NE(button, nullptr);
  button->m_pfnLCallback(button->m_iLArg1, button->m_iLArg2, button);
}

// The hex bodies of the server's logged packets of an id, in arrival order.
inline std::vector<std::string> LoggedBodies(const TestServerProcess& server, int id) {
  std::vector<std::string> bodies;
  const std::string idField = "\"id\":" + std::to_string(id) + ",";
  for (const std::string& line : server.Events("packet")) {
    if (line.find(idField) == std::string::npos) continue;
    const size_t at = line.find("\"body\":\"");
    if (at == std::string::npos) continue;
    bodies.push_back(line.substr(at + 8, line.find('"', at + 8) - at - 8));
  }
  return bodies;
}

// Waits until the server logged count packets, closes the connection, waits
// for the server's end and answers its logged packets.
inline std::vector<std::string> CloseAndTakePackets(TestServerProcess& server, BCVoMsgThread& conn, size_t count) {
  EXPECT_EQ(server.WaitEvents("packet", count, 5000), 1);
  conn.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
  return server.Events("packet");
}
