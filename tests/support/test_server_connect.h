// Starts the scripted test server and connects the client's connection to
// it with the message dispatcher installed, in the main thread's mode.
// Call it through ASSERT_NO_FATAL_FAILURE: a failed step ends the test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "support/test_server_process.h"

inline void ConnectToTestServer(TestServerProcess& server, BCVoMsgThread& conn, const std::string& script) {
  ASSERT_NE(server.Start(script), 0);
  InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Create(10240, 4096, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
}
