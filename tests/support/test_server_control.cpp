/*
 * Turns each request into one line of JSON, sends it over a loopback TCP socket and takes one line
 * back as its answer. Connect reads the port from the server process's log and ConnectPort opens
 * the socket; the requests then go through Command, which does the sending and receiving. They
 * share the descriptor, where -1 means not connected, and a buffer for bytes that arrived after
 * the last answer. Without a connection a request fails at once instead of waiting.
 */
#include "support/test_server_control.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/test_server_process.h"

std::string JsonQuote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof(esc), "\\u%04x", c);
      out += esc;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

TestServerControl::~TestServerControl() { Close(); }

void TestServerControl::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  // Leftover bytes of the old connection would otherwise be taken for the first answer of the next
  // one.
  m_buffer.clear();
}

int TestServerControl::ConnectPort(int port) {
  Close();
  if (port <= 0 || port > 65535) return 0;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    close(fd);
    return 0;
  }
  m_fd = fd;
  return 1;
}

int TestServerControl::Connect(const TestServerProcess& server, int timeoutMs) {
  if (!server.WaitEvents("listening", 1, timeoutMs)) return 0;
  // The wait above guarantees at least one line, so front() is valid. A line without the field
  // gives "", which atoi turns into 0 and ConnectPort refuses.
  std::string port = JsonField(server.Events("listening").front(), "control");
  return ConnectPort(std::atoi(port.c_str()));
}

std::string TestServerControl::Command(const std::string& json, int timeoutMs) {
  m_lastAnswer.clear();
  if (m_fd < 0) return "";
  std::string line = json + "\n";
  size_t sent = 0;
  while (sent < line.size()) {
    // send may take only part of the line, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return; a SIGPIPE would end the whole test process.
    ssize_t n = send(m_fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return "";
    sent += size_t(n);
  }
  // One deadline covers the whole answer, however many pieces it arrives in.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t end;
  while ((end = m_buffer.find('\n')) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd p{m_fd, POLLIN, 0};
    if (poll(&p, 1, int(left.count())) <= 0) return "";
    char chunk[4096];
    ssize_t n = recv(m_fd, chunk, sizeof(chunk), 0);
    if (n <= 0) return "";
    m_buffer.append(chunk, size_t(n));
  }
  m_lastAnswer = m_buffer.substr(0, end);
  m_buffer.erase(0, end + 1);
  return m_lastAnswer;
}

namespace {
// The answer's own "ok" comes before its records (the keys are sorted), so
// the first field of that name is the answer's.
int AnswerOk(const std::string& answer) { return JsonField(answer, "ok") == "true" ? 1 : 0; }
}  // namespace

int TestServerControl::Send(const std::string& msg, const std::string& fieldsJson) {
  return AnswerOk(Command("{\"cmd\":\"send\",\"msg\":" + JsonQuote(msg) + ",\"fields\":" + fieldsJson + "}"));
}

int TestServerControl::SendRaw(int id, const std::string& hexBody) {
  return AnswerOk(
      Command("{\"cmd\":\"send_raw\",\"id\":" + std::to_string(id) + ",\"body\":" + JsonQuote(hexBody) + "}"));
}

// The braces of argsJson are cut off and its inside joined to the command: {"x":5} becomes ,"x":5
// while {} adds nothing.
int TestServerControl::Act(const std::string& act, const std::string& argsJson) {
  // The act's arguments go beside the command's own keys.
  std::string args = argsJson.size() > 2 ? "," + argsJson.substr(1, argsJson.size() - 2) : "";
  return AnswerOk(Command("{\"cmd\":\"act\",\"act\":" + JsonQuote(act) + args + "}"));
}

int TestServerControl::SetWorld(const std::string& key, const std::string& valueJson) {
  return AnswerOk(Command("{\"cmd\":\"world\",\"key\":" + JsonQuote(key) + ",\"value\":" + valueJson + "}"));
}

int TestServerControl::Count(const std::string& matchJson) {
  std::string answer = Command("{\"cmd\":\"log\",\"last\":0,\"match\":" + matchJson + "}");
  // -1 keeps a failed request apart from a true count of 0.
  if (!AnswerOk(answer)) return -1;
  return std::atoi(JsonField(answer, "count").c_str());
}

int TestServerControl::WaitFor(const std::string& matchJson, int count, int timeoutMs) {
  // The server gets the limit in seconds (1500 ms becomes 1.5), and the socket waits 5 seconds
  // longer, so that the server's own timeout answer can still arrive.
  std::string answer = Command("{\"cmd\":\"wait\",\"last\":0,\"count\":" + std::to_string(count) + ",\"timeout\":" +
                                   std::to_string(timeoutMs / 1000.0) + ",\"match\":" + matchJson + "}",
                               timeoutMs + 5000);
  return AnswerOk(answer);
}
