/*
 * Checks a logger that appends tab-separated text to a file, by reading the file back and matching
 * it against patterns. Records, field lines and messages end in a time stamp and a line feed; raw
 * text, plain lines and Printf output carry no stamp. Writes before Open or after Close have no
 * effect, and Close returns 1 only if a file was open. One logger may be shared by several
 * threads.
 */
#include "core/util/tab_logger.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {
// The time differs from run to run, so only its shape is matched, as in 03-17:09:05. The line feed
// is part of the pattern.
const char* kStamp = "\\d\\d-\\d\\d:\\d\\d:\\d\\d\n";

// regex_match has to cover the whole text, so a stray character before or after the line fails
// too.
bool Matches(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}
}  // namespace

class TabLoggerTest : public TempDirTest {};

TEST_F(TabLoggerTest, WritesEachLineShape) {
  BCTabLogger log;
  ASSERT_EQ(log.Open("audit.txt"), 1);
  log.WriteRecord("Kim", "Orc", "TK_MO", "hp=%d", 42);
  EXPECT_TRUE(Matches(ReadFile("audit.txt"), std::string("Kim\tOrc\tTK_MO\thp=42\t") + kStamp));

  // Every line is flushed at once; check each shape on its own.
  struct Step {
    // A plain function pointer takes only lambdas without captures, so each step gets the logger
    // as its argument.
    void (*write)(BCTabLogger&);
    std::string pattern;
  } steps[] = {
      {[](BCTabLogger& l) { l.WriteFields("a", nullptr, "c"); }, std::string("a\t\tc\t") + kStamp},
      {[](BCTabLogger& l) { l.WriteFields5("1", "2", "3", "4", "5", "m%s", "sg"); },
       std::string("1\t2 3 4\t5\tmsg\t") + kStamp},
      {[](BCTabLogger& l) { l.WriteMessage("only %d", 7); }, std::string("only 7\t") + kStamp},
      {[](BCTabLogger& l) { l.WriteText("raw\t"); }, "raw\t"},
      {[](BCTabLogger& l) { l.WriteLine("line"); }, "line\n"},
      {[](BCTabLogger& l) { l.Printf("%s=%03d", "x", 5); }, "x=005"},
  };
  for (const Step& s : steps) {
    // Cutting off the earlier length leaves just the text that this step added.
    std::string before = ReadFile("audit.txt");
    s.write(log);
    std::string added = ReadFile("audit.txt").substr(before.size());
    EXPECT_TRUE(Matches(added, s.pattern)) << added;
  }
  EXPECT_EQ(log.Close(), 1);
  EXPECT_EQ(log.Close(), 0);
}

TEST_F(TabLoggerTest, CutsFieldsAndMessages) {
  BCTabLogger log;
  ASSERT_EQ(log.Open("cut.txt"), 1);
  // Both texts exceed their limits: the field keeps 1024 of 3000 characters and the message 4096
  // of 6000. The tabs, the other fields and the stamp must still follow.
  std::string longField(3000, 'f');
  std::string longMsg(6000, 'm');
  log.WriteRecord(longField.c_str(), "t", "c", "%s", longMsg.c_str());
  log.Close();
  std::string line = ReadFile("cut.txt");
  EXPECT_TRUE(Matches(line, std::string("f{1024}\tt\tc\tm{4096}\t") + kStamp)) << line.size();
}

TEST_F(TabLoggerTest, AppendsAndDropsLinesWhileClosed) {
  WriteFile("old.txt", "kept\n");
  BCTabLogger log;
  log.WriteRecord("never", "opened", "X", "lost");  // no file, no effect
  ASSERT_EQ(log.Open("old.txt"), 1);
  log.WriteLine("new");
  log.Close();
  log.WriteLine("after close");
  EXPECT_EQ(ReadFile("old.txt"), "kept\nnew\n");

  EXPECT_EQ(log.Open("missing/folder/x.txt"), 0);
  // The process-wide game log is never opened: its lines go nowhere.
  g_bcGameLog.WriteRecord("a", "b", "SET_S_LV", "%d", 1);
  EXPECT_EQ(g_bcGameLog.Close(), 0);
}

TEST_F(TabLoggerTest, ConcurrentWritersKeepLinesWhole) {
  BCTabLogger log;
  ASSERT_EQ(log.Open("mt.txt"), 1);
  std::vector<std::thread> threads;
  // Four threads with 200 records each give the 800 lines counted below. t is captured by value
  // because the loop changes it while the threads run.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 200; ++i) log.WriteRecord("unit", "target", "AD_PKC", "%d-%d-%s", t, i, "payload");
    });
  for (auto& th : threads) th.join();
  log.Close();
  std::string text = ReadFile("mt.txt");
  std::regex line(std::string("unit\ttarget\tAD_PKC\t[0-3]-\\d+-payload\t") + kStamp);
  int count = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // Stopping here also keeps npos out of the position arithmetic below.
    ASSERT_NE(end, std::string::npos);
    // The piece includes its line feed because the stamp pattern ends in one; two records mixed
    // into each other would not match.
    EXPECT_TRUE(std::regex_match(text.substr(pos, end - pos + 1), line));
    ++count;
    pos = end + 1;
  }
  EXPECT_EQ(count, 800);
}
