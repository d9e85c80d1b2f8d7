/*
 * Checks a debug console that prints formatted text to standard output only while it is open. The
 * tests redirect standard output into a pipe and compare what arrives there. Only one console can
 * be open at a time, and the tests share g_bcDebugConsole, so each test that opens it must close
 * it again before it ends.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "devtools/debug_console.h"
#include "platform/window/message_box.h"

namespace {
// Captures what is written to standard output while it lives.
class StdoutCapture {
 public:
  StdoutCapture() {
    if (pipe(m_pipe) != 0) return;
    // This process holds the write end itself, so a blocking read on an empty pipe would never
    // return; this way the loop in Take ends.
    fcntl(m_pipe[0], F_SETFL, O_NONBLOCK);
    // The copy has to be made before dup2 replaces the descriptor, or the destructor would have
    // nothing to restore.
    m_saved = dup(STDOUT_FILENO);
    dup2(m_pipe[1], STDOUT_FILENO);
  }
  ~StdoutCapture() {
    dup2(m_saved, STDOUT_FILENO);
    close(m_saved);
    close(m_pipe[0]);
    close(m_pipe[1]);
  }
  // Reading empties the pipe, so a second call returns only what was printed since the first.
  std::string Take() {
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(m_pipe[0], buf, sizeof(buf))) > 0) out.append(buf, size_t(n));
    return out;
  }

 private:
  int m_pipe[2] = {-1, -1};
  int m_saved = -1;
};

TEST(DebugConsoleTest, ClosedConsolePrintsNothing) {
  StdoutCapture capture;
  EXPECT_EQ(g_bcDebugConsole.m_bOpen, 0);
  BCDebugConsole::Print(&g_bcDebugConsole, "loaded %d\n", 3);
  g_bcDebugConsole.Close();
  EXPECT_EQ(capture.Take(), "");
}

TEST(DebugConsoleTest, OpenConsolePrintsFormattedLines) {
  StdoutCapture capture;
  ASSERT_EQ(g_bcDebugConsole.Open(0), 1);
  BCDebugConsole::Print(&g_bcDebugConsole, "pool %s %d\n", "units", 12);
  EXPECT_EQ(capture.Take(), "pool units 12\n");
  g_bcDebugConsole.Close();
  BCDebugConsole::Print(&g_bcDebugConsole, "after close\n");
  EXPECT_EQ(capture.Take(), "");
}

TEST(DebugConsoleTest, OverlongLineIsCutToTheBuffer) {
  StdoutCapture capture;
  ASSERT_EQ(g_bcDebugConsole.Open(0), 1);
  std::string longText(5000, 'x');
  BCDebugConsole::Print(&g_bcDebugConsole, "%s", longText.c_str());
  // One place of the line buffer goes to the terminator.
  EXPECT_EQ(capture.Take(), std::string(DEBUG_CONSOLE_LINE_LEN - 1, 'x'));
  g_bcDebugConsole.Close();
}

TEST(DebugConsoleTest, SecondConsoleIsRefused) {
  // Boxes left by earlier tests would spoil the count of one below.
  PlatClearShownMessageBoxes();
  ASSERT_EQ(g_bcDebugConsole.Open(0), 1);
  BCDebugConsole other;
  EXPECT_EQ(other.Open(1), 0);
  EXPECT_EQ(other.m_bOpen, 0);
  auto boxes = PlatGetShownMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[0].text, "AllocConsole Error!!!");
  g_bcDebugConsole.Close();
  EXPECT_EQ(other.Open(0), 1) << "free again once the first is closed";
  other.Close();
}
}  // namespace
