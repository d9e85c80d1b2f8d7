// Runs the scripted test server (tests/server/test_server.py) as a child
// process on an ephemeral loopback port and reads the JSON lines it logs.
#pragma once

#include <string>
#include <vector>

class TestServerProcess {
 public:
  TestServerProcess() = default;
  ~TestServerProcess();
  TestServerProcess(const TestServerProcess&) = delete;
  TestServerProcess& operator=(const TestServerProcess&) = delete;

  // Starts the server with a JSON script (a list of steps; empty for none)
  // and extra arguments; answers the port it listens on, or 0. A server
  // started before by this object is stopped and its folder removed.
  int Start(const std::string& scriptJson, const std::vector<std::string>& extraArgs = {});
  // Waits at most timeoutMs for the server to end by itself (it ends when the
  // client has closed and its script is done); then stops it. 1 when it ended
  // by itself.
  int WaitExit(int timeoutMs);
  void Stop();

  // Every line logged so far, and the lines of one event kind.
  std::vector<std::string> LogLines() const;
  std::vector<std::string> Events(const std::string& event) const;
  // Waits until at least count lines of the event were logged; 1 or 0.
  int WaitEvents(const std::string& event, size_t count, int timeoutMs) const;

  int m_iPort = 0;

 private:
  // The server's folder goes (unless ORUN_KEEP_SERVER_LOG is set).
  void RemoveDir();

  int m_pid = -1;
  std::string m_dir;
  std::string m_logPath;
};

// The raw text of a field of one flat JSON log line ("201", "true",
// "\"0102\"" answers as 0102 without quotes), or "" when absent.
std::string JsonField(const std::string& line, const std::string& key);
// The folder of the source tree.
std::string SourceDir();
