// The guild's creation, pending-operation and mark windows on the null
// device: the mark file's test, the creation answer's texts and the job it
// gives, the pending window's notice and its answers per mode, and the mark
// upload's wait.
#include "windows/social/guild_life_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/guild_mark_file.h"
#include "net/guild_mark_thread.h"
#include "objects/my_unit_holder.h"
#include "platform/file/file_system.h"
#include "platform/system/clock.h"
#include "rules/npc_actions.h"
#include "support/image_file_writer.h"
#include "support/le_bytes.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/social/guild_info_panel.h"
#include "windows/social/guild_records.h"

namespace {

// A 24-bit 16 x 16 picture has rows of 16 * 3 = 48 bytes, already a multiple of four, so there is
// no padding: 54 header bytes and 16 * 48 = 768 pixel bytes make the 822 the test below asserts.
std::string Mark(int width = 16, int height = 16, int bits = 24) {
  return WriteBmp(width, height, std::vector<uint32_t>(size_t(width * height), 0xFF204080u), bits);
}

// Takes one fit file and spoils it in one place per case, so that a refusal points to a single
// check. The patched offsets are those of the BMP headers: 10 is the start of the pixels, 14 the
// information header's size, 26 the planes, 28 the bits per pixel and 30 the compression.
TEST(GuildMarkFileTest, OnlyA16By16PictureOf24BitsIn822Or824BytesIsAMark) {
  const std::string mark = Mark();
  ASSERT_EQ(mark.size(), 822u);
  // Overwrites as many bytes as it is given, so a patched file keeps its 822 bytes and cannot be
  // refused for its length.
  auto with = [&](size_t at, const std::string& bytes) {
    std::string m = mark;
    m.replace(at, bytes.size(), bytes);
    return m;
  };
  // With the pixels moved to 60 the block would end at 60 + 768 = 828, six bytes past the file. An
  // offset of 0x7FFFFFF0 plus 768 no longer fits a signed 32-bit number, so a check that adds the
  // two in that type would go wrong.
  struct Case {
    const char* name;
    std::string bytes;
    int fit;
  } cases[] = {
      {"822 bytes", mark, 1},
      {"824 bytes", mark + std::string(2, '\0'), 1},
      {"823 bytes", mark + std::string(1, '\0'), 0},
      {"32 bits", Mark(16, 16, 32), 0},
      {"8 bits", with(28, std::string("\x08\x00", 2)), 0},
      {"32 x 32", Mark(32, 32), 0},
      {"not BM", with(0, "XM"), 0},
      {"compressed", with(30, std::string("\x01", 1)), 0},
      {"two planes", with(26, std::string("\x02", 1)), 0},
      // The pixel block and the headers must lie inside the file.
      {"pixels past the end", with(10, Le32Bytes(60)), 0},
      {"offset past the end", with(10, Le32Bytes(0x7FFFFFF0u)), 0},
      {"offset inside the headers", with(10, Le32Bytes(20)), 0},
      {"huge information header", with(14, Le32Bytes(0xFFFFFFF0u)), 0},
      {"short information header", with(14, Le32Bytes(12)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsGuildMarkPicture(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.fit);
  }
  // A null pointer is refused even with a length that would fit.
  EXPECT_EQ(IsGuildMarkPicture(nullptr, 822), 0);
}

// The windows are members of the fixture, but the UI manager holds their addresses, and the
// answers pass through global mailboxes. A test plays the network's part by storing an answer,
// then calls Poll() on the window that waits for it.
class GuildLifePanelsTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    static const int kIds[] = {54,  55,  173, 174, 175, 176, 178, 179, 180, 192,  193,
                               195, 199, 200, 217, 218, 219, 220, 221, 222, 1494, 1495};
    // Static, so the pointers given to the text list stay valid after SetUp returns. Each text is
    // T and its own number, which lets an expected string such as T1494BobT1495T199 show which
    // texts were joined and in what order.
    static std::string s_texts[std::size(kIds)];
    for (size_t i = 0; i < std::size(kIds); ++i) {
      s_texts[i] = "T" + std::to_string(kIds[i]);
      g_bcTextList.Insert(kIds[i], s_texts[i].c_str());
    }
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iDefId = 10000;
    g_bcMyUnit.Set(&m_me);
    // Slot 0 is the box that Box() and BoxType() read. The fixture allocates it here and deletes
    // it in TearDown.
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    ASSERT_EQ(m_make.Init(nullptr, 0), 1);
    ASSERT_EQ(m_wait.Init(nullptr, 0), 1);
    ASSERT_EQ(m_mark.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(MAKE_GUILD_PANEL_ID, &m_make);
    g_bcUI.SetPanel(BREAK_GUILD_PANEL_ID, &m_wait);
    g_bcUI.SetPanel(REGISTER_GUILD_MARK_PANEL_ID, &m_mark);
    ResetGuildResult();
    ResetGuildBreakInfo();
    // The clock stands still until a test advances it, which makes the upload's limit exact to the
    // millisecond. It starts above zero because a zero upload time is the cleared state.
    PlatSetFakeClock(100000);
  }
  // The panels are taken out of the manager before the fixture's members are destroyed, or it
  // would keep addresses of dead windows. The mailboxes and the upload's two globals are put back
  // because they outlive the fixture.
  void TearDown() override {
    PlatClearFakeClock();
    g_bcUI.SetPanel(MAKE_GUILD_PANEL_ID, nullptr);
    g_bcUI.SetPanel(BREAK_GUILD_PANEL_ID, nullptr);
    g_bcUI.SetPanel(REGISTER_GUILD_MARK_PANEL_ID, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    ClearGuildRecords();
    g_guildMarkValue = -1;
    g_dwMarkUploadTime = 0;
    UIManagerTest::TearDown();
  }
  // The record starts zeroed and takes at most GUILD_NAME_SIZE bytes, so a name that fills the
  // field has no terminator. The same bytes can hold a number instead of a name.
  static BSGuildResult Result(int8_t code, const std::string& first = "") {
    BSGuildResult r{};
    r.chCode = code;
    std::memcpy(r.szName, first.data(), std::min(first.size(), size_t(GUILD_NAME_SIZE)));
    return r;
  }
  // Reads the first line whatever the box's state. A test that expects no box has to look at
  // m_iState instead.
  static std::string Box() { return g_bcUI.m_pMsgMenu[0]->m_aszLines[0]; }
  static int BoxType() { return g_bcUI.m_pMsgMenu[0]->m_iType; }
  static std::string NewestChat() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  // Opening drops earlier answers and the upload's stamp, so a test stores its answer after this
  // call, not before.
  void OpenWait(int mode) {
    m_wait.OpenWith(0);
    m_wait.SetBreakResult(mode);
  }
  BCVoUnit m_me;
  BCMakeGuildPanel m_make;
  BCBreakGuildPanel m_wait;
  BCRegisterGuildMarkPanel m_mark;
};

// Code 0 is the one that changes the guild job. The first field is read as a name for code 0 and
// as a signed number for code 4: 1234 arrives as D2 04 00 00 and is shown as '1234', FB FF FF FF
// as '-5'. Codes without a text of their own, 9 and -7 here, fall back to T55.
TEST_F(GuildLifePanelsTest, TheCreationAnswerShowsItsTextAndTheFounderBecomesMaster) {
  struct Case {
    int8_t code;
    std::string first;  // the answer's first field
    int nation;
    std::string text;
    int job;
  } cases[] = {
      {0, "Hawks", 0, "'Hawks'T173", 1},
      // A name that fills its 17 bytes is read within them.
      {0, "ABCDEFGHIJKLMNOPQ", 0, "'ABCDEFGHIJKLMNOPQ'T173", 1},
      {1, "", 0, "T174", 0},
      {2, "", 0, "T175", 0},
      {3, "", 0, "T54", 0},
      // Code 4 carries a number (little-endian) where the name would be.
      {4, Le32Bytes(1234), 0, "'1234'T176", 0},
      {4, Le32Bytes(uint32_t(-5)), 0, "'-5'T176", 0},
      {9, "Hawks", 0, "T55", 0},
      {-7, "", 0, "T55", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    g_iNationCode = c.nation;
    // Set back for each case, since an earlier success leaves the job at 1.
    m_me.m_byGuildRank = 0;
    m_make.OpenWith(0);
    ASSERT_EQ(m_make.m_bVisible, 1);
    m_make.Poll();
    EXPECT_EQ(m_make.m_bVisible, 1) << "nothing pending: it waits";
    StoreGuildResult(Result(c.code, c.first));
    m_make.Poll();
    EXPECT_EQ(m_make.m_bVisible, 0);
    // The poll that shows the answer also empties the mailbox, so one answer is handled once.
    EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
    EXPECT_EQ(NewestChat(), c.text);
    EXPECT_EQ(Box(), c.text);
    EXPECT_EQ(BoxType(), MESSAGE_TYPE_OK);
    EXPECT_EQ(m_me.m_byGuildRank, c.job);
  }
}

// The closed window leaves the answer in the mailbox, but the next opening throws it away instead
// of showing it. The last poll therefore finds nothing and the window stays open.
TEST_F(GuildLifePanelsTest, AnAnswerWhileTheCreationWindowIsClosedWaitsForTheNextOpening) {
  StoreGuildResult(Result(1));
  m_make.Poll();
  EXPECT_EQ(CopyGuildResult().chCode, 1) << "a closed window takes nothing";
  m_make.OpenWith(0);
  EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE) << "opening resets the mailbox";
  m_make.Poll();
  EXPECT_EQ(m_make.m_bVisible, 1);
}

TEST_F(GuildLifePanelsTest, TheChoiceIsTheAreaPressedAndOutlivesTheWindow) {
  m_make.OpenWith(0);
  EXPECT_EQ(m_make.GetResultCode(), 0);
  // The areas are measured from the first picture's corner, not from the window's. They begin at x
  // 55 and 146, both at y 97, and a point 16 further on in both directions still counts, so x 100
  // lies in the gap between them.
  const int left = m_make.m_iLeft + m_make.m_imageOffset[0].x, top = m_make.m_iTop + m_make.m_imageOffset[0].y;
  EXPECT_EQ(m_make.ChoiceAt(left + 146, top + 97), 1);
  EXPECT_EQ(m_make.ChoiceAt(left + 55 + 16, top + 97 + 16), 0);
  EXPECT_EQ(m_make.ChoiceAt(left + 100, top + 97), -1);
  m_make.OnLButtonDown(left + 150, top + 100);
  EXPECT_EQ(m_make.GetResultCode(), 1);
  m_make.OnLButtonDown(left + 100, top + 100);
  EXPECT_EQ(m_make.GetResultCode(), 1) << "a press outside both areas keeps the choice";
  m_make.Close();
  m_make.OpenWith(0);
  EXPECT_EQ(m_make.GetResultCode(), 1);
  m_make.OnLButtonDown(left + 56, top + 98);
  EXPECT_EQ(m_make.GetResultCode(), 0);
}

// The notice is checked after Draw(). Mode 3 builds its text around the name of the member to be
// expelled; the other four show one fixed text.
TEST_F(GuildLifePanelsTest, ThePendingWindowShowsItsModesNoticeOnce) {
  std::strcpy(g_szGuildExpelName, "Bob");
  const std::string notices[] = {"T178", "T192", "T195", "T1494BobT1495T199", "T222"};
  for (int mode = 0; mode < 5; ++mode) {
    SCOPED_TRACE(mode);
    m_wait.Close();
    g_bcUI.CloseMsgBox();
    OpenWait(mode);
    m_wait.Draw();
    EXPECT_EQ(Box(), notices[mode]);
    EXPECT_EQ(BoxType(), MESSAGE_TYPE_NOTICE);
    // The box is closed by hand so that a second notice, if Draw() raised one, would show as an
    // open box.
    g_bcUI.CloseMsgBox();
    m_wait.Draw();
    EXPECT_NE(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN) << "shown once after opening";
  }
}

// The same code reads differently by mode: code 1 is T180 in mode 0 but T54 in mode 1, and code 3
// is T54 in mode 0 but T55 in mode 1. The job drops to 0 on code 0 and stays 4 on the refusals.
TEST_F(GuildLifePanelsTest, DisbandAndLeaveAnswersGiveTheirTexts) {
  struct Case {
    int mode;
    int8_t code;
    std::string text;
    int job;  // the guild job after the answer
  } cases[] = {
      {0, 0, "'Hawks'T179", 0}, {0, 1, "T180", 4}, {0, 2, "T55", 4}, {0, 3, "T54", 4}, {0, 7, "T55", 4},
      {1, 0, "'Hawks'T193", 0}, {1, 1, "T54", 4},  {1, 2, "T55", 4}, {1, 3, "T55", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " code " + std::to_string(c.code));
    m_me.m_byGuildRank = 4;
    OpenWait(c.mode);
    m_wait.Poll();
    EXPECT_EQ(m_wait.m_bVisible, 1);
    StoreGuildResult(Result(c.code, "Hawks"));
    m_wait.Poll();
    EXPECT_EQ(m_wait.m_bVisible, 0);
    EXPECT_EQ(Box(), c.text);
    EXPECT_EQ(BoxType(), MESSAGE_TYPE_OK);
    EXPECT_EQ(NewestChat(), c.text);
    EXPECT_EQ(m_me.m_byGuildRank, c.job);
    EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
  }
}

// The expel answer has a mailbox of its own, the break info. An unknown code such as 5 still
// closes the window, but without a box.
TEST_F(GuildLifePanelsTest, TheExpelAnswerNamesTheMemberOrIsRefused) {
  struct Case {
    int8_t code;
    std::string text;  // "": no box
  } cases[] = {{0, "T1494BobT1495T200"}, {1, "T54"}, {5, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    // A box left open by the case before would spoil the check for no box.
    g_bcUI.CloseMsgBox();
    OpenWait(GUILD_OPERATION_EXPEL);
    StoreGuildResult(Result(0, "Other"));  // the guild result is not the expel answer
    m_wait.Poll();
    EXPECT_EQ(m_wait.m_bVisible, 1);
    StoreGuildBreakInfo(Result(c.code, "Bob"));
    m_wait.Poll();
    EXPECT_EQ(m_wait.m_bVisible, 0);
    EXPECT_EQ(CopyGuildBreakInfo().chCode, GUILD_RESULT_NONE);
    if (c.text.empty())
      EXPECT_NE(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
    else
      EXPECT_EQ(Box(), c.text);
  }
}

// The limit is reached at 30000 ms and not before: 29999 still waits, 30000 gives the refusal's
// text T221. A value other than 0 or 1 ends the wait silently.
TEST_F(GuildLifePanelsTest, TheMarkUploadWaitsThirtySecondsForItsAnswer) {
  struct Case {
    const char* name;
    uint32_t after;
    int value;         // -1: no answer
    std::string text;  // "": still waiting, or closed without a box
    int open;
  } cases[] = {
      {"registered after 29 s", 29000, 1, "T220", 0},
      {"refused", 10, 0, "T221", 0},
      {"nothing yet", 29999, -1, "", 1},
      {"nothing in 30 s", 30000, -1, "T221", 0},
      {"another answer", 5, 7, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_bcUI.CloseMsgBox();
    OpenWait(GUILD_OPERATION_MARK_UPLOAD);
    // Stamped after the opening, which resets it to 0. The clock runs on from case to case, so
    // what counts is the distance from this stamp and not the time itself.
    g_dwMarkUploadTime = timeGetTime();  // as the register button stamps it
    PlatAdvanceFakeClock(c.after);
    g_guildMarkValue = c.value;
    m_wait.Poll();
    EXPECT_EQ(m_wait.m_bVisible, c.open);
    if (c.text.empty())
      EXPECT_NE(g_bcUI.m_pMsgMenu[0]->m_iState, MENU_STATE_OPEN);
    else
      EXPECT_EQ(Box(), c.text);
    // A finished wait hands both globals back cleared. The case that still waits leaves them set,
    // and the next opening clears them.
    if (!c.open) {
      EXPECT_EQ(g_guildMarkValue.load(), -1);
      EXPECT_EQ(g_dwMarkUploadTime, 0u);
    }
  }
}

// Fills every place an answer can wait in with a stale one, so that whatever the opening failed to
// clear would show here and could otherwise end the new wait at once.
TEST_F(GuildLifePanelsTest, OpeningThePendingWindowForgetsEveryEarlierAnswer) {
  StoreGuildResult(Result(0, "Old"));
  StoreGuildBreakInfo(Result(0, "Old"));
  g_guildMarkValue = 1;
  g_dwMarkUploadTime = 5;
  BSGuildInfo info{};
  g_guildInfo.Write(info);
  OpenWait(GUILD_OPERATION_DISBAND);
  EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
  EXPECT_EQ(CopyGuildBreakInfo().chCode, GUILD_RESULT_NONE);
  EXPECT_EQ(g_guildMarkValue.load(), -1);
  EXPECT_EQ(g_dwMarkUploadTime, 0u);
  EXPECT_EQ(g_guildInfo.IsReady(), 0);
  // The mouse is the window's while it shows, and nobody's after.
  EXPECT_EQ(m_wait.OnLButtonDown(1, 1), 1);
  m_wait.Close();
  EXPECT_EQ(m_wait.OnLButtonDown(1, 1), 0);
}

// The preview exists while the window is open: a fit file creates it and Close() drops it. The
// path cache is flushed after each write so that the next opening looks the file up afresh.
TEST_F(GuildLifePanelsTest, TheMarkWindowOpensOnlyOnAFitFile) {
  m_mark.OpenWith(0);
  EXPECT_EQ(m_mark.m_bVisible, 0) << "no file";
  WriteFile("MARK.BMP", Mark(16, 16, 32));
  PlatFlushPathCache();
  m_mark.OpenWith(0);
  EXPECT_EQ(m_mark.m_bVisible, 0) << "a 32-bit picture";
  WriteFile("MARK.BMP", Mark());
  PlatFlushPathCache();
  m_mark.OpenWith(0);
  EXPECT_EQ(m_mark.m_bVisible, 1);
  EXPECT_NE(m_mark.m_pPreview, nullptr);
  m_mark.Draw();
  m_mark.Close();
  EXPECT_EQ(m_mark.m_bVisible, 0);
  EXPECT_EQ(m_mark.m_pPreview, nullptr);
}

}  // namespace
