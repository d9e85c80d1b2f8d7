/*
 * Checks how error messages become numbered files: which number a message takes, what happens when
 * the numbers run out, and where long text is cut. A message normally gets a file of its own, but
 * an installed sink takes it instead, and so does a route while a server-caused scope is open on
 * the writing thread. Sink and route are global hooks, so the tests that install one clear it
 * again before they check their results.
 */
#include "core/files/error_log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/files/file_access.h"
#include "support/error_logs.h"
#include "support/temp_dir.h"

// The search position outlives a single test. A new folder lacks the last file made, which sends
// the search back to 000, so the tests do not depend on their order.
class ErrorLogTest : public TempDirTest {};

TEST_F(ErrorLogTest, FillsTheLowestFreeNumberFirst) {
  WriteFile(ErrorLogName(0), "old");
  WriteFile(ErrorLogName(2), "old");
  WriteErrorLog("BCResFile::LocateByKey Error[%d]\n", 7);
  EXPECT_EQ(ReadFile(ErrorLogName(1)), "BCResFile::LocateByKey Error[7]\n");
  // 002 is taken, so the search steps from 001 over it to 003.
  WriteErrorLog("second");
  EXPECT_EQ(ReadFile(ErrorLogName(3)), "second");
  EXPECT_EQ(ReadFile(ErrorLogName(2)), "old");
}

TEST_F(ErrorLogTest, SearchResumesBehindTheLastFileAndWrapsRoundToAGap) {
  // Fills 000 to 997 except 003, which leaves exactly two free numbers: 003 and the last one, 998.
  for (int n = 0; n < MAX_ERROR_FILE_NUMBER - 1; ++n)
    if (n != 3) WriteFile(ErrorLogName(n), "old");
  WriteErrorLog("a");
  EXPECT_EQ(ReadFile(ErrorLogName(3)), "a");
  // A gap opening below the last file is not taken yet: the search goes on
  // behind it, then wraps round.
  std::remove(ErrorLogName(1).c_str());
  WriteErrorLog("b");
  EXPECT_EQ(ReadFile(ErrorLogName(998)), "b");
  EXPECT_FALSE(Exists(ErrorLogName(1)));
  WriteErrorLog("c");
  EXPECT_EQ(ReadFile(ErrorLogName(1)), "c");
  WriteErrorLog("d");
  // "c" took the final gap, so "d" was dropped and a direct create fails as well.
  EXPECT_EQ(CreateErrorLogFile(), INVALID_HANDLE_VALUE);
  // Once the last file made is gone (a cleared folder), 000 is first again.
  for (int n = 0; n < MAX_ERROR_FILE_NUMBER; ++n) std::remove(ErrorLogName(n).c_str());
  WriteErrorLog("e");
  EXPECT_EQ(ReadFile(ErrorLogName(0)), "e");
}

TEST_F(ErrorLogTest, ASinkTakesTheFormattedMessagesInsteadOfFiles) {
  // The sink is a plain function pointer, so its lambda cannot capture. A static vector can be
  // reached without a capture, but it keeps its contents between runs and has to be cleared first.
  static std::vector<std::string> taken;
  taken.clear();
  SetErrorLogSink([](const char* message) { taken.push_back(message); });
  WriteErrorLog("BCResFile::Open Error[%s,%d]", "x", 3);
  WriteErrorCode(12);
  // The sink must go before the file checks and before the next test, or it would go on swallowing
  // messages.
  SetErrorLogSink(nullptr);
  EXPECT_EQ(taken, (std::vector<std::string>{"BCResFile::Open Error[x,3]", "ERROR CODE[12]"}));
  EXPECT_FALSE(Exists(ErrorLogName(0)));
  EXPECT_FALSE(Exists(ErrorLogName(1)));
  // Without the sink the files are made again.
  WriteErrorLog("after");
  EXPECT_EQ(ReadFile(ErrorLogName(0)), "after");
  EXPECT_EQ(taken.size(), 2u);
}

TEST_F(ErrorLogTest, ExistingFileInOtherCaseCountsAsTaken) {
  WriteFile("orun_err000.txt", "old");
  WriteErrorLog("x");
  EXPECT_EQ(ReadFile(ErrorLogName(1)), "x");
}

TEST_F(ErrorLogTest, DropsMessagesOnceAllNumbersExist) {
  for (int n = 0; n < MAX_ERROR_FILE_NUMBER; ++n) WriteFile(ErrorLogName(n), "");
  EXPECT_EQ(CreateErrorLogFile(), INVALID_HANDLE_VALUE);
  WriteErrorLog("lost %d", 1);
  // The numbers end at 998. A full log neither starts a 999 nor overwrites the last file.
  EXPECT_FALSE(Exists(ErrorLogName(999)));
  EXPECT_EQ(ReadFile(ErrorLogName(998)), "");
}

TEST_F(ErrorLogTest, AGapInAFullLogIsFilledByTheNextMessage) {
  for (int n = 0; n < MAX_ERROR_FILE_NUMBER; ++n) WriteFile(ErrorLogName(n), "");
  WriteErrorLog("lost");
  // Two messages are lost first, to show that failed searches do not stop later ones from finding
  // a gap.
  WriteErrorLog("lost too");
  std::remove(ErrorLogName(500).c_str());
  std::remove(ErrorLogName(700).c_str());
  WriteErrorLog("kept");
  EXPECT_EQ(ReadFile(ErrorLogName(500)), "kept");
  WriteErrorLog("kept too");
  EXPECT_EQ(ReadFile(ErrorLogName(700)), "kept too");
  WriteErrorLog("lost again");
  // A name in another case fills no gap.
  std::remove(ErrorLogName(10).c_str());
  WriteFile("orun_err010.txt", "other");
  // 010 is free only in its exact spelling. The lower-case file still holds the number, so the log
  // counts as full until that file is removed.
  WriteErrorLog("lost as well");
  EXPECT_EQ(ReadFile("orun_err010.txt"), "other");
  std::remove("orun_err010.txt");
  WriteErrorLog("last");
  EXPECT_EQ(ReadFile(ErrorLogName(10)), "last");
}

TEST_F(ErrorLogTest, CodesAndLongMessagesAreCut) {
  WriteErrorCode(-5);
  EXPECT_EQ(ReadFile(ErrorLogName(0)), "ERROR CODE[-5]");
  std::string longText(3000, 't');
  WriteErrorCodeText(12, longText.c_str());
  // The text is cut to 2018 characters before the code is appended, so the code survives: 1 + 2018
  // + 16 = 2035 bytes in the file.
  EXPECT_EQ(ReadFile(ErrorLogName(1)), "[" + std::string(2018, 't') + "] ERROR CODE[12]");
  WriteErrorLog("%s", longText.c_str());
  EXPECT_EQ(ReadFile(ErrorLogName(2)).size(), size_t(MAX_ERROR_MSG_LEN));
}

TEST_F(ErrorLogTest, TwoThreadsLoggingGiveWholeSeparateFiles) {
  constexpr int kPerThread = 60;
  auto worker = [](char tag) {
    for (int i = 0; i < kPerThread; ++i) WriteErrorLog("%c-%03d-%s\n", tag, i, std::string(200, tag).c_str());
  };
  std::thread a(worker, 'a');
  std::thread b(worker, 'b');
  a.join();
  b.join();
  std::set<std::string> seen;
  for (int n = 0; n < 2 * kPerThread; ++n) {
    std::string text = ReadFile(ErrorLogName(n));
    // Tag, dash, three digits, dash, 200 tags and a newline make 207 bytes. Any other size means
    // that two messages shared a file or one was torn.
    ASSERT_EQ(text.size(), 1u + 1 + 3 + 1 + 200 + 1) << ErrorLogName(n);
    char tag = text[0];
    EXPECT_EQ(text.substr(6, 200), std::string(200, tag)) << ErrorLogName(n);
    // The first five characters, such as "a-007", identify one message. 120 different ones in 120
    // files prove that none was lost or written twice.
    seen.insert(text.substr(0, 5));
  }
  EXPECT_EQ(seen.size(), size_t(2 * kPerThread));
  EXPECT_FALSE(Exists(ErrorLogName(2 * kPerThread)));
}

namespace {
// The route is a plain function pointer too, so what it receives is kept in a global that the test
// clears first.
std::vector<std::pair<int, std::string>> g_routed;
void RouteAndWriteAgain(int iMsgId, const char* line) {
  g_routed.emplace_back(iMsgId, line);
  // What the route writes itself goes to a file, not back into the route.
  WriteErrorLog("route[%s]", line);
}
}  // namespace

TEST_F(ErrorLogTest, LinesOfAServerCausedScopeGoThroughTheRoute) {
  g_routed.clear();
  g_errorLogHooks.pfnServerCausedLine = RouteAndWriteAgain;
  WriteErrorLog("before %d", 1);
  {
    BCServerCauseScope outer(86);
    WriteErrorLog("notice %d", 5);
    {
      // Scopes nest: the inner id 247 replaces 86 until the block ends, then 86 applies again.
      BCServerCauseScope inner(247);
      WriteErrorLog("answer");
    }
    WriteErrorLog("notice again");
    // WriteErrorLogFile goes straight to a file even inside a scope.
    WriteErrorLogFile("own file");
  }
  // Another thread has a scope of its own: none here.
  std::thread other([] { WriteErrorLog("other thread"); });
  // Joining before the next message fixes the file order that is compared below.
  other.join();
  WriteErrorLog("after");
  g_errorLogHooks = {};
  const std::vector<std::pair<int, std::string>> routed = {{86, "notice 5"}, {247, "answer"}, {86, "notice again"}};
  EXPECT_EQ(g_routed, routed);
  const std::vector<std::string> files = {"before 1", "route[notice 5]", "route[answer]", "route[notice again]",
                                          "own file", "other thread",    "after"};
  EXPECT_EQ(ReadErrorLogs(), files);
}

TEST_F(ErrorLogTest, WithoutARouteAScopeWritesFiles) {
  BCServerCauseScope scope(200);
  WriteErrorLog("line");
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"line"});
}
