// Drives the scripted test server's control line (a second loopback port,
// one JSON command a line, one JSON answer a line): sends a named server
// message, makes the second player act, changes the world and waits for
// records of the server's log, so that a test can send a message and wait
// for its effect.
#pragma once

#include <string>

class TestServerProcess;

class TestServerControl {
 public:
  TestServerControl() = default;
  ~TestServerControl();
  TestServerControl(const TestServerControl&) = delete;
  TestServerControl& operator=(const TestServerControl&) = delete;

  // Connects to the control port the running server logged ("listening");
  // 1 or 0.
  int Connect(const TestServerProcess& server, int timeoutMs = 5000);
  int ConnectPort(int port);
  void Close();

  // One command (a JSON object) and its answer line, "" when the line broke.
  std::string Command(const std::string& json, int timeoutMs = 15000);
  // Each 1 when the server answered "ok": true.
  int Send(const std::string& msg, const std::string& fieldsJson = "{}");
  int SendRaw(int id, const std::string& hexBody);
  int Act(const std::string& act, const std::string& argsJson = "{}");
  int SetWorld(const std::string& key, const std::string& valueJson);
  // Records of the log whose fields equal every field of matchJson: how
  // many so far, or -1 when the line broke; and a wait until count of them
  // were logged (1) or the time ran out (0).
  int Count(const std::string& matchJson);
  int WaitFor(const std::string& matchJson, int count, int timeoutMs);

  // The last answer line.
  std::string m_lastAnswer;

 private:
  int m_fd = -1;
  std::string m_buffer;
};

// A string as a JSON string literal, quotes included.
std::string JsonQuote(const std::string& text);
