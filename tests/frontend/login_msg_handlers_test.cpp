/*
 * Feeds hand-built server packets to the message dispatcher, with no socket, and checks what the
 * handlers leave in the global tables and in the reply fields of g_bcMsgThread. A test builds a
 * body with WireBuilder, frames it with a message id and passes it to Dispatch, which normally
 * runs the handler on the test's own thread, so results can be read right after it. Guild-mark
 * pictures are the exception: a writer thread saves them, so WaitForMarks comes before their files
 * are checked. The globals outlive a test, so each test sets the flags and seeds it depends on.
 */
#include "frontend/login_msg_handlers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "frontend/char_slots.h"
#include "frontend/guild_mark_files.h"
#include "frontend/login_state.h"
#include "frontend/sel_char_menu.h"
#include "net/guild_mark_thread.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/tcp_socket.h"
#include "support/error_logs.h"
#include "support/temp_dir.h"
#include "support/wire_builder.h"

namespace {
class LoginMsgHandlersTest : public TempDirTest {
 protected:
  // The start values are ones a handled answer does not leave: success gives result 0 and status
  // 1, refusal gives status -1. A result still at -1 therefore shows that the handler gave up
  // before it reported.
  void SetUp() override {
    TempDirTest::SetUp();
    g_iNationCode = 0;
    g_bcMsgThread.m_iReplyResult = -1;
    g_bcMsgThread.m_iReplyStatus = 0;
    g_bcMsgThread.m_iReplyCode = 0;
  }

  // The bytes are copied because the dispatcher takes a writable buffer; the caller's frame stays
  // unchanged.
  void Dispatch(const std::string& frame) {
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    DispatchServerPacket(&g_bcMsgThread, packet.data(), int(packet.size()));
  }

  // The mark pictures are written by the guild-mark writer, not by the
  // handler: a check of the files waits for it first.
  void WaitForMarks() { ASSERT_EQ(g_bcGuildMarkThread.WaitMarkFilesWritten(20000), 1); }

  // The handlers find the mark folder through the selected row, so row and folder number are set
  // together. The directory is made here, and making it again in a later round is no error.
  void ChooseServer(int row, int markDir) {
    g_iSelectedServer = row;
    g_aiServerMarkDir[row] = markDir;
    std::filesystem::create_directories(m_dir + "/gmark/" + std::to_string(markDir));
  }
};

// The port is 32 bits wide as on the wire, which lets a test send one that does not fit 16 bits.
struct Row {
  std::string name;
  std::string address;
  uint32_t port, group, load, closed;
};

// The login server's answer (458) with its server list.
WireBuilder ServerListAnswer(const std::vector<Row>& rows, int nation, uint32_t playMode = 0, uint32_t cashValue = 0) {
  WireBuilder w;
  // Result 0 means success. The row count applies to both passes over the rows.
  w.U8(0).U32(uint32_t(rows.size()));
  for (const Row& r : rows) w.Counted(r.name).Counted(r.address).U32(r.port);
  // Edition 1 has one more number between the two passes. A reader that missed it would take every
  // later field four bytes too early.
  if (nation == 1) w.U32(1);
  // The second pass holds the numbers of all rows in the same order, so a row's data is split
  // between two places.
  for (const Row& r : rows) w.U32(r.group).U32(r.load).U32(r.closed);
  // Only the play mode and the cash value are checked by the tests; the four numbers after them
  // fill out the layout.
  w.U32(playMode).U32(cashValue).U32(77).U32(0).U32(0).U32(0);
  return w;
}

TEST_F(LoginMsgHandlersTest, ServerListFoldersByEdition) {
  struct Case {
    int nation;
    // The rows below have groups 4, 5 and 7, so group + 1 gives 5, 6 and 8. By name, osrin gives 1
    // although it is written in lower case, and Velmor-Quorra gives 2.
    int dirs[3];
  } cases[] = {
      {0, {1, 2, 9}},  // named worlds; an unknown name keeps its folder
      {2, {1, 2, 9}},
      {3, {5, 6, 8}},  // group + 1
      {1, {5, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    g_bLoginFromLoginScreen = 1;
    // Seeded in every round, so that a 9 afterwards means the unknown name left the folder alone
    // and is not a leftover of another edition.
    g_aiServerMarkDir[2] = 9;
    g_bcMsgThread.m_iReplyResult = -1;
    std::vector<Row> rows = {{"osrin", "10.0.0.1", 9001, 4, 10, 0},
                             {"Velmor-Quorra", "10.0.0.2", 0x12345, 5, 20, 1},
                             {"Elsewhere", "10.0.0.3", 9003, 7, 30, 0}};
    Dispatch(ServerListAnswer(rows, c.nation, 1, 4321).Frame(MSG_ANS_LOGIN_458));
    ASSERT_EQ(g_bcMsgThread.m_iReplyResult.load(), 0);
    EXPECT_EQ(g_iServerCount, 3);
    EXPECT_STREQ(g_serverTable[1].szName, "Velmor-Quorra");
    EXPECT_STREQ(g_serverTable[1].szAddress, "10.0.0.2");
    // Only the low 16 bits of the port are kept: 0x12345 becomes 0x2345.
    EXPECT_EQ(g_serverTable[1].iPort, 0x2345);
    EXPECT_EQ(g_aiServerGroup[2], 7);
    EXPECT_EQ(g_aiServerLoad[1], 20);
    EXPECT_EQ(g_aiServerClosed[1], 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g_aiServerMarkDir[i], c.dirs[i]) << i;
    EXPECT_EQ(g_iPlayTimeMode.load(), 1);
    EXPECT_EQ(g_iCashTradeAccountValue.load(), 4321);
    EXPECT_EQ(g_bPlayTimeLimited.load(), c.nation == 1 ? 1 : 0);
  }
}

// The folder is group + 1 in signed 32-bit numbers. 0x7FFFFFFF has no successor there and must
// give -1 without the addition, since signed overflow is undefined. 0xFFFFFFFF reads as -1 and
// gives 0, and 0x7FFFFFFE gives the largest number, 0x7FFFFFFF.
TEST_F(LoginMsgHandlersTest, TopGroupNumbersGiveNoFolderWithoutOverflow) {
  g_bLoginFromLoginScreen = 1;
  std::vector<Row> rows = {{"a", "1.1.1.1", 1, 0x7FFFFFFFu, 0, 0},
                           {"b", "1.1.1.2", 2, 0xFFFFFFFFu, 0, 0},
                           {"c", "1.1.1.3", 3, 0x7FFFFFFEu, 0, 0}};
  // The ticket server's list (334), then the login answer of edition 3.
  WireBuilder ticket;
  // The ticket list has the same two passes as the login answer, but no extra number between them
  // and no fields behind them.
  ticket.U8(0).U32(uint32_t(rows.size()));
  for (const Row& r : rows) ticket.Counted(r.name).Counted(r.address).U32(r.port);
  for (const Row& r : rows) ticket.U32(r.group).U32(r.load).U32(r.closed);
  // Nation 0 goes through the ticket list, where the folder comes from the group even in an
  // edition whose login answer goes by name.
  for (int nation : {0, 3}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    g_bcMsgThread.m_iReplyResult = -1;
    if (nation == 0)
      Dispatch(ticket.Frame(MSG_ANS_LOGIN_LIST));
    else
      Dispatch(ServerListAnswer(rows, nation).Frame(MSG_ANS_LOGIN_458));
    ASSERT_EQ(g_bcMsgThread.m_iReplyResult.load(), 0);
    EXPECT_EQ(g_aiServerGroup[0], 0x7FFFFFFF);
    EXPECT_EQ(g_aiServerMarkDir[0], -1);
    EXPECT_EQ(g_aiServerMarkDir[1], 0);
    EXPECT_EQ(g_aiServerMarkDir[2], 0x7FFFFFFF);
  }
}

TEST_F(LoginMsgHandlersTest, ServerRowsAndNamesBeyondTheirFieldsAreCut) {
  g_bLoginFromLoginScreen = 1;
  std::vector<Row> rows;
  // The table holds 255 rows, so 257 are sent and the last two must be dropped.
  for (int i = 0; i < MAX_SERVER_ROWS + 2; ++i)
    rows.push_back({"s" + std::to_string(i), "1.2.3.4", 1, uint32_t(i), 0, 0});
  rows[0].name = std::string(40, 'N');
  // The address has 18 characters and its field keeps 16, so the cut falls right after the fourth
  // dot.
  rows[0].address = "123.123.123.123.99";
  Dispatch(ServerListAnswer(rows, 0, 3).Frame(MSG_ANS_LOGIN_458));
  ASSERT_EQ(g_bcMsgThread.m_iReplyResult.load(), 0);
  EXPECT_EQ(g_iServerCount, MAX_SERVER_ROWS);
  EXPECT_EQ(std::string(g_serverTable[0].szName), std::string(32, 'N'));
  EXPECT_EQ(std::string(g_serverTable[0].szAddress), "123.123.123.123.");
  EXPECT_STREQ(g_serverTable[254].szName, "s254");
  EXPECT_EQ(g_aiServerGroup[254], 254);
  // The fields behind the dropped rows were still found.
  EXPECT_EQ(g_iPlayTimeMode.load(), 3);
  // The log line gives the number of rows sent, not the number kept.
  EXPECT_NE(JoinedErrorLogs().find("MSG_ANS_LOGIN Error[rows 257]"), std::string::npos);
}

TEST_F(LoginMsgHandlersTest, ShortServerListChangesNothing) {
  g_bLoginFromLoginScreen = 1;
  g_iServerCount = 0;
  std::string body = ServerListAnswer({{"Osrin", "1.1.1.1", 1, 0, 0, 0}, {"Tavik", "2.2.2.2", 2, 0, 0, 0}}, 0).Body();
  WireBuilder cut;
  // Result and count take 5 bytes and the two rows at least 32 more, so 20 bytes end inside the
  // list. The count must still be 0 and the result still -1, which means nothing is published
  // until the whole message has been read.
  cut.Bytes(body.substr(0, 20));
  Dispatch(cut.Frame(MSG_ANS_LOGIN_458));
  EXPECT_EQ(g_iServerCount, 0);
  EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), -1);
  EXPECT_NE(JoinedErrorLogs().find("Short message[458] length[20]"), std::string::npos);
}

// One mark on the wire is a length byte, the name, a 32-bit image size and the image. A length
// byte of 0 in place of a name ends the list, which is why the tests add U8(0) after their marks.
// The builder is returned so that calls can be chained.
WireBuilder& Mark(WireBuilder& w, const std::string& name, const std::string& image) {
  return w.U8(uint32_t(name.size())).Bytes(name).U32(uint32_t(image.size())).Bytes(image);
}

TEST_F(LoginMsgHandlersTest, GuildMarksWriteOnlyPlainNames) {
  g_bLoginFromLoginScreen = 0;
  ChooseServer(0, 3);
  WireBuilder w;
  w.U8(0).U32(0);
  Mark(w, "alpha", "BM-alpha");
  // The bad names stand between two good ones: beta arrives only if the image of each refused mark
  // is skipped by its exact size. Names such as c:d are legal on a POSIX file system, so it is the
  // name check that has to refuse them.
  for (const char* bad : {"..\\x", "../y", "a/b", "c:d", "ctl\x01", ".."}) Mark(w, bad, "BM-bad");
  Mark(w, "beta", "BM-beta");
  // The end of the list, no further answers to come, and two versions of 0. With both versions 0
  // no version file is written and the ready flag stays down.
  w.U8(0).U8(0).U32(0).U32(0);
  Dispatch(w.Frame(MSG_ANS_LOGIN));
  EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), 0);
  WaitForMarks();
  EXPECT_EQ(ReadFile("gmark/3/alpha.BMP"), "BM-alpha");
  EXPECT_EQ(ReadFile("gmark/3/beta.BMP"), "BM-beta");
  // Only the two plain names made files, and nothing landed outside the folder.
  size_t files = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(m_dir))
    if (entry.path().extension() == ".BMP") ++files;
  EXPECT_EQ(files, 2u);
  EXPECT_FALSE(Exists("gmark/3/agmthids.b3a"));
  EXPECT_EQ(g_bGuildMarksReady.load(), 0);
  EXPECT_NE(JoinedErrorLogs().find("WriteGuildMarkImage Error[refused name]"), std::string::npos);
}

// A login answer naming thousands of marks writes at most one a server row
// can use, logs the excess once, and still reads the versions behind them.
TEST_F(LoginMsgHandlersTest, GuildMarksPerAnswerAreBounded) {
  g_bLoginFromLoginScreen = 0;
  ChooseServer(0, 3);
  WireBuilder w;
  w.U8(0).U32(0);
  // The names count up from m0, so with a limit of 255 the last file is m254 and the first one
  // missing is m255.
  for (int i = 0; i < 3000; ++i) Mark(w, ("m" + std::to_string(i)).c_str(), "BM");
  // Versions 11 and 12 lie behind all 3000 marks. The version file can only appear if the 2745
  // dropped marks were still read through.
  w.U8(0).U8(0).U32(11).U32(12);
  Dispatch(w.Frame(MSG_ANS_LOGIN));
  EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), 0);
  WaitForMarks();
  size_t files = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(m_dir))
    if (entry.path().extension() == ".BMP") ++files;
  EXPECT_EQ(files, size_t(GUILD_MARKS_PER_ANSWER_MAX));
  EXPECT_TRUE(Exists("gmark/3/m254.BMP"));
  EXPECT_FALSE(Exists("gmark/3/m255.BMP"));
  EXPECT_TRUE(Exists("gmark/3/agmthids.b3a"));
  EXPECT_EQ(g_bGuildMarksReady.load(), 1);
  const std::string logs = JoinedErrorLogs();
  // The whole log is compared, so a line for each dropped mark would fail here.
  EXPECT_EQ(logs, "ReadGuildMarks Error[more than 255 marks]\n");
}

// The handler runs on the network thread: a mark whose file blocks (here a
// named pipe nobody reads yet) must not hold it. The answer is handled and
// its versions written while the mark still waits for the writer, which
// finishes it once the pipe is read.
// The writer's own suite, so the thread runs under ThreadSanitizer too.
using GuildMarkWriterTest = LoginMsgHandlersTest;

TEST_F(GuildMarkWriterTest, GuildMarkFilesAreWrittenOffTheNetworkThread) {
  g_bLoginFromLoginScreen = 0;
  ChooseServer(0, 3);
  const std::string pipe = m_dir + "/gmark/3/slow.BMP";
  // Opening a named pipe for writing blocks until someone opens it for reading, which makes it a
  // disk that hangs for as long as the test likes.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  WireBuilder w;
  w.U8(0).U32(0);
  Mark(w, "slow", "BM-slow");
  Mark(w, "next", "BM-next");
  w.U8(0).U8(0).U32(21).U32(22);
  const std::string frame = w.Frame(MSG_ANS_LOGIN);
  std::atomic<int> handled{0};
  // The handler gets its own thread here. If it did block on the pipe, the test could still time
  // out, read the pipe and report the failure instead of hanging.
  std::thread network([&] {
    Dispatch(frame);
    handled.store(1);
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!handled.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Taken before the pipe is read, because reading it would free a blocked handler too and hide
  // the fault.
  const int handledBeforeRead = handled.load();
  EXPECT_EQ(handledBeforeRead, 1) << "the handler waited for the mark's file";
  // If the handler is still running, its results are not looked at, as it may be writing them.
  if (handledBeforeRead) {
    EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), 0);
    EXPECT_TRUE(Exists("gmark/3/agmthids.b3a"));
    // The mark being written counts as pending, so slow alone makes this at least 1.
    EXPECT_GE(g_bcGuildMarkThread.GetMarkFilesPending(), 1);
  }
  // Reading the pipe lets whichever thread holds it go on.
  std::ifstream in(pipe, std::ios::binary);
  // The read ends when the writer closes its end of the pipe, so the whole image has arrived by
  // then.
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Joined only after the pipe was read; a handler stuck on the pipe would otherwise never return.
  network.join();
  EXPECT_EQ(got, "BM-slow");
  WaitForMarks();
  EXPECT_EQ(ReadFile("gmark/3/next.BMP"), "BM-next");
}

// Marks queue faster than a stuck disk takes them: past the writer's bound
// the server is faulty, so the connection ends with one line.
TEST_F(GuildMarkWriterTest, GuildMarkWritesPastTheBoundEndTheConnection) {
  g_bLoginFromLoginScreen = 0;
  ChooseServer(0, 3);
  const std::string pipe = m_dir + "/gmark/3/stuck.BMP";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  WireBuilder first;
  first.U8(0).U32(0);
  Mark(first, "stuck", "BM");
  first.U8(0).U8(0).U32(0).U32(0);
  // This mark keeps the writer busy on the pipe, so everything queued after it piles up.
  Dispatch(first.Frame(MSG_ANS_LOGIN));
  int answers = 0;
  // The loop allows about twice the answers needed to fill the queue, so it ends even if the
  // connection is never dropped.
  while (!g_bcMsgThread.WasDroppedForFault() && answers < 2 * GUILD_MARK_WRITES_MAX / GUILD_MARKS_PER_ANSWER_MAX) {
    WireBuilder w;
    for (int i = 0; i < GUILD_MARKS_PER_ANSWER_MAX; ++i)
      Mark(w, "a" + std::to_string(answers) + "_" + std::to_string(i), "B");
    // The flag 1 says that more mark answers follow.
    w.U8(0).U8(1).U32(1).U32(2);
    Dispatch(w.Frame(MSG_ANS_GUILD_MARK));
    ++answers;
  }
  EXPECT_EQ(g_bcMsgThread.WasDroppedForFault(), 1);
  // The one on top of the bound is the mark the writer has already taken from the queue.
  EXPECT_LE(g_bcGuildMarkThread.GetMarkFilesPending(), GUILD_MARK_WRITES_MAX + 1)
      << "the queue and the one being written";
  // The pipe has to be read before the wait below, or the writer would stay blocked and the wait
  // would run out.
  std::ifstream in(pipe, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WaitForMarks();
  // The message thread is a global, so the dropped connection is closed before another test uses
  // it.
  g_bcMsgThread.Close();
  const std::string logs = JoinedErrorLogs();
  EXPECT_NE(logs.find("BCGuildMarkThread::QueueMarkFile Error[full]"), std::string::npos) << logs;
}

TEST_F(LoginMsgHandlersTest, GuildMarkVersionsAndReadyFlag) {
  struct Case {
    uint8_t more;
    uint32_t first, second;
    // Ready needs the last answer, with more at 0. Versions 5 and 6 with more at 1 are written to
    // the file but leave the flag at 0, and 0 and 7 count as versions because only one of them is
    // 0.
    int ready;
  } cases[] = {{0, 5, 6, 1}, {1, 5, 6, 0}, {0, 0, 7, 1}};
  for (const Case& c : cases) {
    ChooseServer(1, 2);
    WireBuilder w;
    // This message starts with its marks at once; it has no result byte or number in front as the
    // login answer has.
    Mark(w, "g", "img").U8(0).U8(c.more).U32(c.first).U32(c.second);
    g_bcMsgThread.m_iReplyResult = -1;
    Dispatch(w.Frame(MSG_ANS_GUILD_MARK));
    // A mark answer reports result 1, where a login answer with marks reports 0.
    EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), 1);
    WaitForMarks();
    WireBuilder expected;
    // The version file is just the two numbers as they came, eight bytes, so the builder can make
    // the expected contents.
    expected.U32(c.first).U32(c.second);
    EXPECT_EQ(ReadFile("gmark/2/agmthids.b3a"), expected.Body());
    EXPECT_EQ(g_bGuildMarksReady.load(), c.ready);
  }
}

TEST_F(LoginMsgHandlersTest, MarkLargerThanThePacketIsNotWritten) {
  g_bLoginFromLoginScreen = 0;
  ChooseServer(0, 1);
  WireBuilder w;
  // The mark claims 1000 bytes and 16 follow. The leading result 0 has already been read by then,
  // yet the reply result must stay at -1.
  w.U8(0).U32(0).U8(4).Bytes("huge").U32(1000).Bytes("only a few bytes");
  Dispatch(w.Frame(MSG_ANS_LOGIN));
  // Without the wait, a missing file could merely be one not written yet.
  WaitForMarks();
  EXPECT_FALSE(Exists("gmark/1/huge.BMP"));
  EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), -1);
  EXPECT_NE(JoinedErrorLogs().find("Short message[1]"), std::string::npos);
}

TEST_F(LoginMsgHandlersTest, AccountFieldOfMessage136) {
  g_iNationCodeCopy = 2;
  g_bLoginFromLoginScreen = 1;
  struct Case {
    std::string account;
    int result;
    // The cases depend on their order. 17 characters are accepted and cut to 16, 18 are refused
    // with result 1 although the packet says 0, and the third case then expects the account the
    // second one stored.
    std::string stored;
  } cases[] = {
      {"player", 0, "player"},
      {std::string(17, 'a'), 0, std::string(16, 'a')},
      {std::string(18, 'b'), 1, std::string(16, 'a')},  // refused: the account stays
  };
  for (const Case& c : cases) {
    WireBuilder w;
    w.U8(0).U8(uint32_t(c.account.size())).Bytes(c.account).U32(0);
    g_bcMsgThread.m_iReplyResult = -1;
    Dispatch(w.Frame(MSG_ANS_LOGIN_136));
    EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), c.result);
    EXPECT_EQ(std::string(g_szAccount), c.stored);
  }
}

TEST_F(LoginMsgHandlersTest, LoginNoticeIsKeptWithinItsField) {
  WireBuilder w;
  // Result 9 is passed on as it is. The notice follows five numbers and is cut from 60 characters
  // to the 50 its field keeps.
  w.U8(9).U32(0).U32(0).U32(0).U32(0).U32(0).Counted(std::string(60, 'n'));
  Dispatch(w.Frame(MSG_ANS_LOGIN));
  EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), 9);
  EXPECT_EQ(std::string(g_szLoginNotice), std::string(50, 'n'));
}

// The field looks is only a count; CharBlock makes up the entries themselves.
struct ListedChar {
  std::string name;
  uint32_t slot;
  int looks;
  uint16_t deleteYear;
};

// A character-list block in the list answers' layout.
void CharBlock(WireBuilder& w, const std::vector<ListedChar>& chars, bool deleteTimes) {
  // The block has up to three sections, each in the same character order: the records, the looks,
  // the deletion times. Only the records name a slot, so a reader has to remember the order to
  // place the other two. A 1 stands before each record and each look, and a 0 ends the run.
  for (const ListedChar& c : chars)
    w.U8(1)
        .Counted(c.name)
        .U16(0x102)
        .U16(1)
        .U32(30000 + c.slot)
        .U32(31000 + c.slot)
        .U16(c.slot)
        .U16(40)
        .U16(7)
        .U32(99);
  w.U8(0);
  for (const ListedChar& c : chars) {
    // The id tells slot and row apart: slot 3, row 1 gives 5000 + 300 + 1 = 5301. With the 8 bytes
    // behind it an entry is 12 bytes long.
    for (int i = 0; i < c.looks; ++i) w.U8(1).U32(5000 + c.slot * 100 + i).Bytes(std::string(8, char(c.slot)));
    w.U8(0);
  }
  // The list answer carries these 16 bytes for each character; the answer to a deletion ends after
  // the looks.
  if (deleteTimes)
    for (const ListedChar& c : chars) w.U16(c.deleteYear).U16(1).U16(2).U16(3).U16(4).U16(5).U32(0);
}

// The id is the first four bytes of a look row. Copying them out avoids reading a number through a
// byte pointer that may not be aligned.
uint32_t LookId(int slot, int row) {
  uint32_t v;
  std::memcpy(&v, g_charSlotLooks[slot].abyEntries[row], 4);
  return v;
}

TEST_F(LoginMsgHandlersTest, CharacterListFillsTheirSlots) {
  // Slot 5 is not in the list sent below, so this old entry must be wiped by it.
  g_charSlots[5].bUsed = 1;
  std::strcpy(g_charSlots[5].szName, "stale");
  WireBuilder w;
  w.U8(0);
  CharBlock(w, {{"Knight", 3, 2, 0}, {"Mage", 7, 1, 2024}}, true);
  // The first byte is the second-password flag, where 1 leads to state 2 and 0 to state 1. The
  // second becomes g_bEnterGameRefused.
  w.U8(1).U8(1);
  Dispatch(w.Frame(MSG_ANS_CHAR_LIST));
  ASSERT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 1);
  for (int i = 0; i < CHAR_SLOT_COUNT; ++i) {
    if (i == 3 || i == 7) continue;
    CharSlotInfo zero;
    // The comparison covers every byte of the struct, padding included, so the reference is
    // cleared with memset.
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&g_charSlots[i], &zero, sizeof zero), 0) << i;
  }
  const CharSlotInfo& k = g_charSlots[3];
  EXPECT_STREQ(k.szName, "Knight");
  EXPECT_EQ(k.byClass, 2);  // the low byte
  EXPECT_EQ(k.byVariant, 1);
  EXPECT_EQ(k.bySlot, 3);
  EXPECT_EQ(k.bUsed, 1);
  EXPECT_EQ(k.iEquipment0, 30003);
  EXPECT_EQ(k.iComponent0, 31003);
  EXPECT_EQ(k.iLevel, 40);
  EXPECT_EQ(k.iValueA, 7);
  EXPECT_EQ(k.iValueB, 99);
  EXPECT_EQ(k.aiDeleteTime[0], 0);
  EXPECT_EQ(g_charSlots[7].aiDeleteTime[0], 2024);
  EXPECT_EQ(g_charSlots[7].aiDeleteTime[5], 5);
  EXPECT_EQ(LookId(3, 0), 5300u);
  EXPECT_EQ(LookId(3, 1), 5301u);
  // Two looks were sent for this slot, so its third row must stay empty.
  EXPECT_EQ(LookId(3, 2), 0u);
  EXPECT_EQ(LookId(7, 0), 5700u);
  EXPECT_EQ(g_iSecondPwState.load(), 2);
  EXPECT_EQ(g_bEnterGameRefused.load(), 1);
}

TEST_F(LoginMsgHandlersTest, CharactersAndLooksBeyondTheTablesAreSkipped) {
  WireBuilder w;
  w.U8(0);
  // Lost has a slot outside the table and comes first. Its 3 looks and its year 1999 must still be
  // read and thrown away, or they would land on the character in slot 0.
  CharBlock(w, {{"Lost", 12, 3, 1999}, {std::string(20, 'L'), 0, CHAR_LOOK_ENTRIES + 5, 0}}, true);
  w.U8(0).U8(0);
  Dispatch(w.Frame(MSG_ANS_CHAR_LIST));
  ASSERT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 1);
  EXPECT_EQ(std::string(g_charSlots[0].szName), std::string(16, 'L'));
  // The last row that fits holds its own id, so the five looks too many were dropped and not
  // wrapped round or written over it.
  EXPECT_EQ(LookId(0, CHAR_LOOK_ENTRIES - 1), 5000u + CHAR_LOOK_ENTRIES - 1);
  EXPECT_EQ(g_charSlots[0].aiDeleteTime[0], 0);  // the skipped one's time went nowhere
  EXPECT_EQ(g_iSecondPwState.load(), 1);
  for (int i = 1; i < CHAR_SLOT_COUNT; ++i) EXPECT_EQ(g_charSlots[i].bUsed, 0);
  EXPECT_NE(JoinedErrorLogs().find("MSG_ANS_CHAR_LIST Error[slot 12]"), std::string::npos);
}

TEST_F(LoginMsgHandlersTest, CreateAndDeleteAnswers) {
  g_charSlots[2].bUsed = 1;
  std::strcpy(g_charSlots[2].szName, "Keep");
  WireBuilder fail;
  // A creation answer of 5 is a refusal: the status becomes -1, the code keeps the 5, and the
  // slots are not touched.
  fail.U8(5);
  Dispatch(fail.Frame(MSG_ANS_CREATE_CHAR));
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), -1);
  EXPECT_EQ(g_bcMsgThread.m_iReplyCode.load(), 5);
  EXPECT_STREQ(g_charSlots[2].szName, "Keep");

  WireBuilder del;
  // For a deletion 2 means success, and the list behind it replaces all slots, so Keep disappears
  // although nothing names it.
  del.U8(2);
  CharBlock(del, {{"Rest", 4, 1, 0}}, false);
  Dispatch(del.Frame(MSG_ANS_DELETE_CHAR));
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 1);
  EXPECT_EQ(g_charSlots[2].bUsed, 0);
  EXPECT_STREQ(g_charSlots[4].szName, "Rest");
}

TEST_F(LoginMsgHandlersTest, DeletionTimeSetAndCancelled) {
  g_charSlots[6].bUsed = 1;
  std::strcpy(g_charSlots[6].szName, "Target");
  WireBuilder set;
  // The name sits in a fixed field of 17 bytes and is matched without regard to case, TARGET
  // finding Target. As with deletion, 2 means success.
  set.U8(2).Field("TARGET", 17).U16(2030).U16(12).U16(31).U16(23).U16(59).U16(58).U32(0);
  Dispatch(set.Frame(MSG_ANS_DELETE_CHAR_TIME));
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 1);
  EXPECT_EQ(g_charSlots[6].aiDeleteTime[0], 2030);
  EXPECT_EQ(g_charSlots[6].aiDeleteTime[5], 58);

  WireBuilder other;
  // A name that no slot has still counts as a success, but changes no deletion time.
  other.U8(2).Field("Nobody", 17);
  g_bcMsgThread.m_iReplyStatus = 0;
  Dispatch(other.Frame(MSG_ANS_CANCEL_DELETE_CHAR));
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 1);
  EXPECT_EQ(g_charSlots[6].aiDeleteTime[0], 2030);

  WireBuilder cancel;
  cancel.U8(2).Field("target", 17);
  Dispatch(cancel.Frame(MSG_ANS_CANCEL_DELETE_CHAR));
  EXPECT_EQ(g_charSlots[6].aiDeleteTime[0], 0);

  WireBuilder refused;
  refused.U8(3);
  Dispatch(refused.Frame(MSG_ANS_DELETE_CHAR_TIME));
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), -1);
  EXPECT_EQ(g_bcMsgThread.m_iReplyCode.load(), 3);
}

// Empties the menu's queue of network events, oldest first. A taken event belongs to the caller
// until FreeNetEvent, so it is copied before it is given back; null means that the queue is empty.
std::vector<FrontEndNetEvent> TakeInbox() {
  std::vector<FrontEndNetEvent> events;
  while (FrontEndNetEvent* p = g_bcSelCharMenu.TakeNetEvent()) {
    events.push_back(*p);
    g_bcSelCharMenu.FreeNetEvent(p);
  }
  return events;
}

TEST_F(LoginMsgHandlersTest, SecondPasswordAnswersForThisAccountOnly) {
  g_bcSelCharMenu.LoadScene();
  std::strcpy(g_szAccount, "Player");
  WireBuilder otherAccount;
  // An answer for another account must be ignored, leaving no event. Account names are compared
  // without regard to case, so PLAYER below does match Player.
  otherAccount.U8(1).Field("someone", 16);
  Dispatch(otherAccount.Frame(MSG_ANS_SECOND_PW_472));
  EXPECT_TRUE(TakeInbox().empty());

  g_iSecondPwFailures = 0;
  WireBuilder failed;
  failed.U8(1).Field("PLAYER", 16);
  // Each refusal gives one event. The tenth adds a second one behind it, which reports too many
  // failures.
  for (int i = 1; i <= 10; ++i) {
    Dispatch(failed.Frame(MSG_ANS_SECOND_PW_470));
    auto events = TakeInbox();
    ASSERT_EQ(events.size(), i == 10 ? 2u : 1u) << i;
    EXPECT_EQ(events[0].iKind, FRONT_END_NET_PW_CHECKED);
    if (i == 10) {
      EXPECT_EQ(events[1].iKind, FRONT_END_NET_PW_TOO_MANY);
    }
  }
  EXPECT_EQ(g_iSecondPwFailures.load(), 10);

  WireBuilder accepted;
  accepted.U8(0).Field("player", 16);
  Dispatch(accepted.Frame(MSG_ANS_SECOND_PW_468));
  EXPECT_EQ(g_iSecondPwState.load(), 4);
  auto events = TakeInbox();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].iKind, FRONT_END_NET_PW_REGISTERED);
  EXPECT_EQ(events[0].iResult, 0);

  WireBuilder reset;
  reset.U8(3).Field("player", 16);
  Dispatch(reset.Frame(MSG_ANS_SECOND_PW_515));
  events = TakeInbox();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].iKind, FRONT_END_NET_PW_RESET);
  EXPECT_EQ(events[0].iResult, 3);
}

// An empty second name makes this a move of one character; with both names set it is a swap.
WireBuilder SlotPos(const std::string& first, int firstSlot, const std::string& second, int secondSlot) {
  WireBuilder w;
  w.U8(0).Field("", 17).Field(first, 17).U32(uint32_t(firstSlot)).Field(second, 17).U32(uint32_t(secondSlot));
  return w;
}

TEST_F(LoginMsgHandlersTest, SlotPositionAnswerMovesOrSwaps) {
  auto place = [](int slot, const char* name) {
    g_charSlots[slot].bUsed = 1;
    g_charSlots[slot].bySlot = uint8_t(slot);
    std::strcpy(g_charSlots[slot].szName, name);
    // The first look byte is the home slot + 1, so it shows later whether the looks travelled with
    // their character.
    g_charSlotLooks[slot].abyEntries[0][0] = uint8_t(slot + 1);
  };
  place(1, "Ann");
  place(2, "Bob");
  Dispatch(SlotPos("ann", 9, "", 0).Frame(MSG_ANS_CHANGE_SLOT_POS));
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 1);
  EXPECT_EQ(g_charSlots[1].bUsed, 0);
  EXPECT_STREQ(g_charSlots[9].szName, "Ann");
  EXPECT_EQ(g_charSlots[9].bySlot, 9);
  // Ann came from slot 1, so the byte 1 + 1 = 2 must have moved along.
  EXPECT_EQ(g_charSlotLooks[9].abyEntries[0][0], 2);

  // A swap whose slots do not cross the current places changes nothing.
  Dispatch(SlotPos("Ann", 9, "Bob", 2).Frame(MSG_ANS_CHANGE_SLOT_POS));
  EXPECT_STREQ(g_charSlots[9].szName, "Ann");
  EXPECT_STREQ(g_charSlots[2].szName, "Bob");

  // Ann is in 9 and asks for 2, Bob is in 2 and asks for 9: each names the other's place, so the
  // swap is carried out.
  Dispatch(SlotPos("Ann", 2, "Bob", 9).Frame(MSG_ANS_CHANGE_SLOT_POS));
  EXPECT_STREQ(g_charSlots[2].szName, "Ann");
  EXPECT_STREQ(g_charSlots[9].szName, "Bob");
  EXPECT_EQ(g_charSlots[2].bySlot, 2);
  EXPECT_EQ(g_charSlotLooks[9].abyEntries[0][0], 3);

  WireBuilder refused;
  refused.U8(1);
  Dispatch(refused.Frame(MSG_ANS_CHANGE_SLOT_POS));
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), -1);
  WireBuilder unknown;
  unknown.U8(7);
  // The seed 5 is neither success nor refusal, so it shows that an unknown result leaves the
  // status alone.
  g_bcMsgThread.m_iReplyStatus = 5;
  Dispatch(unknown.Frame(MSG_ANS_CHANGE_SLOT_POS));
  EXPECT_EQ(g_bcMsgThread.m_iReplyStatus.load(), 5);
}

TEST_F(LoginMsgHandlersTest, ServerStatusRowsAndOrders) {
  WireBuilder status;
  // A row count, then three numbers a row. The second row, 2, 60, 1, puts load 60 and closed 1 at
  // index 1.
  status.U32(2).U32(1).U32(50).U32(0).U32(2).U32(60).U32(1);
  g_bStatusAnswered = 0;
  Dispatch(status.Frame(MSG_ANS_SERVER_STATUS));
  EXPECT_EQ(g_bStatusAnswered.load(), 1);
  EXPECT_EQ(g_aiServerLoad[1], 60);
  EXPECT_EQ(g_aiServerClosed[1], 1);

  WireBuilder result;
  // The result is a signed byte, so 0xFE arrives as -2.
  result.U8(0xFE);
  Dispatch(result.Frame(MSG_ANS_RESULT));
  EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), -2);

  // The order back to the character list holds in a zone only; before
  // one it is refused with one line, however often it comes.
  g_iNextAction = 0;
  g_bZoneActive = 0;
  // Earlier lines are removed because the whole log is compared below.
  RemoveErrorLogs();
  for (int i = 0; i < 3; ++i) Dispatch(WireBuilder().Frame(MSG_ANS_GO_CHAR_SELECT));
  EXPECT_EQ(g_iNextAction, 0);
  EXPECT_EQ(JoinedErrorLogs(), "OnGoCharSelect Error[no zone]\n");
  g_bZoneActive = 1;
  Dispatch(WireBuilder().Frame(MSG_ANS_GO_CHAR_SELECT));
  EXPECT_EQ(g_iNextAction, NEXT_ACTION_TO_CHAR_SELECT);
  // The zone flag is a global and is put back for the tests that follow.
  g_bZoneActive = 0;
}

TEST_F(LoginMsgHandlersTest, QuitEndsTheProcess) {
  for (int id : {MSG_ANS_QUIT, MSG_ANS_QUIT_521}) {
    // EXPECT_EXIT runs the statement in a child process, so the handler can really exit while the
    // test run goes on.
    EXPECT_EXIT(Dispatch(WireBuilder().Frame(uint16_t(id))), ::testing::ExitedWithCode(0), "");
  }
}
}  // namespace
