/*
 * Runs a Python server as a child process and learns about it in two ways: the first line of its
 * standard output gives the port, and a log file of JSON lines is read afresh for each query.
 * Start makes a temporary folder for the log and script, and the other methods work on the child
 * and folder it left. A process id of -1 means that no child is held, so Stop and WaitExit can be
 * repeated. The log outlives the child and can still be read after WaitExit.
 */
#include "support/test_server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

std::string SourceDir() {
  if (const char* dir = std::getenv("ORUN_SOURCE_DIR")) return dir;
  // tests/support/<this file> lies two folders below the source tree.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// A text search, not a parser: the first match of the key wins, no space may follow the colon, and
// a string value ends at the next quote, escaped or not. In {"id":201,"ok":true} the key id gives
// 201, cut at the comma.
std::string JsonField(const std::string& line, const std::string& key) {
  std::string pattern = "\"" + key + "\":";
  size_t at = line.find(pattern);
  if (at == std::string::npos) return "";
  at += pattern.size();
  if (at < line.size() && line[at] == '"') {
    size_t end = line.find('"', at + 1);
    return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
  }
  size_t end = line.find_first_of(",}", at);
  return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TestServerProcess::~TestServerProcess() {
  Stop();
  RemoveDir();
}

void TestServerProcess::RemoveDir() {
  if (m_dir.empty()) return;
  std::error_code ec;
  // The error_code overload reports a failed removal without a filesystem exception, which must
  // not leave the destructor.
  if (!std::getenv("ORUN_KEEP_SERVER_LOG")) std::filesystem::remove_all(m_dir, ec);
  m_dir.clear();
}

int TestServerProcess::Start(const std::string& scriptJson, const std::vector<std::string>& extraArgs) {
  Stop();
  RemoveDir();
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "orun-server-XXXXXX").string();
  if (ec) pattern = "/tmp/orun-server-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return 0;
  m_dir = pattern;
  m_logPath = m_dir + "/server.jsonl";
  std::vector<std::string> args = {
      "python3", SourceDir() + "/tests/server/test_server.py", "--log", m_logPath, "--timeout", "60"};
  if (!scriptJson.empty()) {
    std::string scriptPath = m_dir + "/script.json";
    // The temporary stream is flushed and closed at the end of this statement, before the server
    // is started and can read the script.
    std::ofstream(scriptPath) << scriptJson;
    args.push_back("--script");
    args.push_back(scriptPath);
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must not change until the spawn is done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid;
  int rc = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end left open, the read below would never see end of file if the child
  // ended before printing its line.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return 0;
  }
  m_pid = pid;
  // The first line is "PORT <n>".
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  // An early end of the child leaves a short line and fails here too; m_pid is already set, so
  // Stop can end and reap it.
  if (std::sscanf(line.c_str(), "PORT %d", &m_iPort) != 1) {
    Stop();
    return 0;
  }
  return m_iPort;
}

int TestServerProcess::WaitExit(int timeoutMs) {
  if (m_pid < 0) return 1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status;
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      // waitpid has reaped the child, and the system may reuse its id, so it must not be signalled
      // again.
      m_pid = -1;
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Stop();
  return 0;
}

void TestServerProcess::Stop() {
  if (m_pid < 0) return;
  kill(m_pid, SIGTERM);
  int status;
  waitpid(m_pid, &status, 0);
  m_pid = -1;
}

std::vector<std::string> TestServerProcess::LogLines() const {
  std::vector<std::string> lines;
  std::ifstream in(m_logPath);
  std::string line;
  // A line still being written may lack its closing brace; it is left out now and found by a later
  // call.
  while (std::getline(in, line))
    if (!line.empty() && line.back() == '}') lines.push_back(line);
  return lines;
}

std::vector<std::string> TestServerProcess::Events(const std::string& event) const {
  std::vector<std::string> lines;
  for (auto& line : LogLines())
    if (JsonField(line, "event") == event) lines.push_back(line);
  return lines;
}

int TestServerProcess::WaitEvents(const std::string& event, size_t count, int timeoutMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The log is checked at least once, even with a timeout of 0.
  do {
    if (Events(event).size() >= count) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}
