// The connection the social windows' server tests share: the scripted test
// server started with its control connection open, then the client's
// connection created with its own ring sizes, the message dispatcher
// installed and connected in the main thread's mode, and a wait until the
// server logged the acceptance. Call it through ASSERT_NO_FATAL_FAILURE: a
// failed step ends the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/wire_format.h"
#include "support/test_server_control.h"
#include "support/test_server_process.h"

inline void ConnectWithControl(TestServerProcess& server, TestServerControl& control, const std::string& script) {
  ASSERT_NE(server.Start(script), 0);
  ASSERT_EQ(control.Connect(server), 1);
  ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
  InstallMsgDispatcher(g_bcMsgThread);
  ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(server.WaitEvents("accepted", 1, 5000), 1);
}
