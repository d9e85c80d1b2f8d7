// The guild's life windows against the test server: a guild founded (63,
// answered with 64 and its codes), disbanded (65 / 66) and left (69 / 70)
// through the pending window, an alliance founded (263 / 264), its
// information shown (378 / 379) and a member guild expelled (380 / 381),
// and a war declared (195). Each answer's text is the window's, and every
// request reached the server byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/file/file_system.h"
#include "rules/tables/unit_pd.h"
#include "support/image_file_writer.h"
#include "support/le_bytes.h"
#include "support/test_server_control.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "windows/social/alliance_panels.h"
#include "windows/social/controlled_server_connect.h"
#include "windows/social/guild_life_panels.h"
#include "windows/social/guild_records.h"
#include "windows/social/guild_war_panel.h"

namespace {
// The alliance answer's three names go out in the order leader, leading
// guild, alliance name: the script's "alliance", "leader" and "third".
const char* kScript =
    R"([{"op":"login","characters":[{"name":"Hero","slot":0,"class":0,"variant":0,"level":60,"value_a":4}],)"
    R"("social":{"alliance":{"code":0,"alliance":"Hero","leader":"Hawks","third":"Union",)"
    R"("pairs":[["Hawks","Hero"],["Owls","Olga"]]}}}])";

// The loop variable is unsigned because a plain char of 0x80 or more may be negative and would
// index outside the digits. Byte 0x14 becomes "14", the lower-case form in which the packet bodies
// are compared.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}
// A name as it lies in a packet: GUILD_NAME_SIZE bytes, zeros after the text, a longer name cut.
// "Hero" is 4 letters and 13 zeros.
std::string Name(const std::string& name) {
  std::string field = name;
  field.resize(GUILD_NAME_SIZE, '\0');
  return field;
}

// Runs the windows against a real server process. The control link changes the server's answer
// codes between steps, and the server's event log is read at the end to compare what was sent. All
// the windows share one player unit, one message box and one connection, so what a step leaves
// behind is there for the next.
class GuildLifeServerTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    g_iSendSeq = 0;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    const int ids[] = {54,  55,  170, 171, 173,  174,  175,  176,  179,  180,  193,  480,  571, 592,
                       600, 859, 899, 900, 1193, 1194, 1326, 1493, 1494, 1495, 1496, 1647, 1796};
    // All texts are made before a pointer is taken from any of them: a growing vector moves its
    // strings, and pointers to short ones would then dangle. As a member the vector lives through
    // the whole test.
    for (int id : ids) m_texts.push_back("T" + std::to_string(id));
    for (size_t i = 0; i < std::size(ids); ++i) g_bcTextList.Insert(ids[i], m_texts[i].c_str());
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_unitPD = new BSUnitPD;
    g_bcMyUnit.Set(&m_me);
    PublishPlayerUnitName("Hero");
    CreateUILocks();
    ClearGuildRecords();
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // The name boxes are made only over their pictures.
    WriteFile("img/inter/guild/guild_make.dds", WriteDdsArgb(250, 152, std::vector<uint32_t>(250 * 152, 0xFF336699u)));
    WriteFile("img/inter/guild/guild_make2.tga", WriteTga(220, 120, std::vector<uint32_t>(220 * 120, 0xFF336699u)));
    // The cache is flushed between writing the pictures and the Init calls that look for them.
    PlatFlushPathCache();
    ASSERT_EQ(m_make.Init(nullptr, 0), 1);
    ASSERT_EQ(m_wait.Init(nullptr, 0), 1);
    ASSERT_EQ(m_union.Init(nullptr, 0), 1);
    ASSERT_EQ(m_alliance.Init(nullptr, 0), 1);
    ASSERT_EQ(m_war.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(MAKE_GUILD_PANEL_ID, &m_make);
    g_bcUI.SetPanel(BREAK_GUILD_PANEL_ID, &m_wait);
    g_bcUI.SetPanel(MAKE_ALLIANCE_PANEL_ID, &m_union);
    g_bcUI.SetPanel(ALLIANCE_INFO_PANEL_ID, &m_alliance);
    g_bcUI.SetPanel(GUILD_WAR_PANEL_ID, &m_war);
    // Connecting comes last, when the texts, the unit and the windows are in place for whatever
    // the server sends. A fatal failure inside the helper leaves just the helper, so the macro is
    // needed to stop SetUp too.
    ASSERT_NO_FATAL_FAILURE(ConnectWithControl(m_server, m_control, kScript));
  }
  // The connection goes first, before the windows and the unit that its packets concern. A
  // complete run has closed the message thread already; this call serves a test that stopped
  // early.
  void TearDown() override {
    g_bcMsgThread.Close();
    g_bcMsgThread.SetPacketHandler(nullptr);
    m_control.Close();
    PublishPlayerUnitName(nullptr);
    for (int id : {MAKE_GUILD_PANEL_ID, BREAK_GUILD_PANEL_ID, MAKE_ALLIANCE_PANEL_ID, ALLIANCE_INFO_PANEL_ID,
                   GUILD_WAR_PANEL_ID})
      g_bcUI.SetPanel(id, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    ClearGuildRecords();
    UIManagerTest::TearDown();
  }
  // Stands in for the game's loop: the manager updates, then the windows look for their answers.
  // 4000 rounds with 5 ms of sleep give at least 20 seconds before it gives up. The war window is
  // not polled, since its step waits for no answer.
  template <class F>
  bool UpdateUntil(F condition) {
    // A met condition ends the wait; a loaded machine may take seconds.
    for (int i = 0; i < 4000; ++i) {
      g_bcUI.Update();
      m_make.Poll();
      m_wait.Poll();
      m_union.Poll();
      m_alliance.Poll();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }
  // A closed box reads as empty, so text left over from an earlier answer is not taken for the
  // present one.
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  static std::string NewestChat() {
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    return line ? line->szText : "";
  }
  // Opens the creation window, types the name and presses make; the text
  // the answer shows.
  std::string Found(const char* name) {
    // The old box is closed first, so the text returned belongs to this answer. "not sent" and "no
    // answer" come back as plain texts to let a failed comparison name the step that broke off.
    g_bcUI.CloseMsgBox();
    m_make.OpenWith(0);
    for (const char* p = name; *p; ++p) m_make.OnChar(uint8_t(*p));
    if (OnMakeGuildOk(0, 0, nullptr) != 1) return "not sent";
    if (!UpdateUntil([&] { return m_make.m_bVisible == 0; })) return "no answer";
    return BoxText();
  }
  std::string FoundAlliance(const char* name) {
    g_bcUI.CloseMsgBox();
    m_union.OpenWith(0);
    for (const char* p = name; *p; ++p) m_union.OnChar(uint8_t(*p));
    // Presses the make button of the name box through its left-click callback, the same route a
    // click takes.
    if (m_union.m_box.m_apButtons[0]->m_pfnLCallback(0, 0, nullptr) != 1) return "not sent";
    if (!UpdateUntil([&] { return m_union.m_bVisible == 0; })) return "no answer";
    return BoxText();
  }
  std::vector<std::string> m_texts;
  BCVoUnit m_me;
  BCMakeGuildPanel m_make;
  BCBreakGuildPanel m_wait;
  BCMakeGuildYonhabPanel m_union;
  BCShowGuildInfoYonhabPanel m_alliance;
  BCRequestGuildWarPanel m_war;
  TestServerProcess m_server;
  TestServerControl m_control;
};

// One long sequence on one connection. The job, the guild name and the choice are set by hand
// where a step needs a certain start, and the order of the steps fixes the order of the bodies
// compared at the end.
TEST_F(GuildLifeServerTest, TheGuildsLifeRoundsAtTheServer) {
  // Founded: 64's code 0 names the guild and makes the player its master.
  m_make.m_iChoice = 1;
  // The choice set above travels as the first four bytes of request 63: 1 here, 0 in the two
  // refused foundings.
  EXPECT_EQ(Found("Hawks"), "'Hawks'T173");
  EXPECT_EQ(NewestChat(), "'Hawks'T173");
  EXPECT_EQ(m_me.m_byGuildRank, 1);
  // The refusals: code 4 carries a number, code 2 its text.
  m_me.m_byGuildRank = 0;
  // From here the server answers request 63 with code 4. The 10 in the expected text is the number
  // that comes in the name's place.
  ASSERT_EQ(m_control.SetWorld("codes", R"({"63": 4})"), 1);
  m_make.m_iChoice = 0;
  EXPECT_EQ(Found("Owls"), "'10'T176");
  ASSERT_EQ(m_control.SetWorld("codes", R"({"63": 2})"), 1);
  EXPECT_EQ(Found("Owls"), "T175");
  EXPECT_EQ(m_me.m_byGuildRank, 0);

  // Disbanded and left through the pending window.
  m_me.m_byGuildRank = 1;
  std::strcpy(m_me.m_szGuildName, "Hawks");
  ASSERT_EQ(OnBreakGuildConfirm(0, 0, nullptr), 1);
  // The mode is readable as soon as the confirmation returns, before any answer has been polled.
  EXPECT_EQ(m_wait.m_iMode, GUILD_OPERATION_DISBAND);
  ASSERT_TRUE(UpdateUntil([&] { return m_wait.m_bVisible == 0; }));
  EXPECT_EQ(BoxText(), "'Hawks'T179");
  EXPECT_EQ(m_me.m_byGuildRank, 0);
  m_me.m_byGuildRank = 4;
  // Leaving is refused on purpose: code 1 gives T54 and the job stays 4, where the disbanding
  // above set it to 0.
  ASSERT_EQ(m_control.SetWorld("codes", R"({"69": 1})"), 1);
  ASSERT_EQ(OnLeaveGuildConfirm(0, 0, nullptr), 1);
  EXPECT_EQ(m_wait.m_iMode, GUILD_OPERATION_LEAVE);
  ASSERT_TRUE(UpdateUntil([&] { return m_wait.m_bVisible == 0; }));
  EXPECT_EQ(BoxText(), "T54");
  EXPECT_EQ(m_me.m_byGuildRank, 4);

  // An alliance founded, then refused with its shortfall.
  EXPECT_EQ(FoundAlliance("Union"), "T1494UnionT1495T899");
  ASSERT_EQ(m_control.SetWorld("codes", R"({"263": 6})"), 1);
  // Reads as T1496, the number 5000, T1493 and T1326, run together without spaces.
  EXPECT_EQ(FoundAlliance("Union"), "T14965000T1493T1326");

  // Its information: two guilds; the leader may expel the other one.
  m_me.m_byGuildRank = 1;
  m_me.m_unitPD->m_byAllianceFlag = 1;
  // The window opens with the request and its rows follow with the answer, hence the wait for two
  // of them. The job and the alliance flag are set beforehand.
  ASSERT_EQ(g_bcUI.RequestGuildYonhabInfo(), 1);
  ASSERT_EQ(m_alliance.m_bVisible, 1);
  ASSERT_TRUE(UpdateUntil([&] { return m_alliance.m_iCount == 2; }));
  // The expel buttons are checked after a Draw(). Row 0 is the player's own guild, Hawks, and gets
  // none; row 1, Owls, does.
  m_alliance.Draw();
  EXPECT_EQ(m_alliance.m_apButtons[ALLIANCE_EXPEL_BUTTON0]->m_bShown, 0);
  EXPECT_EQ(m_alliance.m_apButtons[ALLIANCE_EXPEL_BUTTON0 + 1]->m_bShown, 1);
  // The row's button merely asks. The request goes out with the confirmation two lines on, which
  // closes the window at once, so the wait after it has to watch the chat.
  m_alliance.ConfirmUnionMemberRow(1);
  EXPECT_EQ(BoxText(), "T1494OwlsT1495T1193");
  ASSERT_EQ(OnExpelAllianceGuildConfirmed(0, 0, nullptr), 1);
  EXPECT_EQ(m_alliance.m_bVisible, 0);
  ASSERT_TRUE(UpdateUntil([&] { return NewestChat().find("T1194") != std::string::npos; }));

  // A war of twenty minutes with the second option.
  m_me.m_byGuildGrade = 5;
  std::strcpy(m_me.m_szGuildName, "Hawks");
  m_war.OpenWithName("Rivals");
  m_war.SelectWarRow(1);
  // A right click on plus adds 10 to the 10 minutes the window opens with, giving the 20 in the
  // body of 195.
  m_war.m_apButtons[3]->m_pfnRCallback(m_war.m_apButtons[3]->m_iRArg1, 0, nullptr);
  ASSERT_EQ(m_war.m_apButtons[6]->m_pfnLCallback(0, 0, nullptr), 1);

  // The connection is closed so that the server ends, and its log is read after it has exited,
  // when no further packet can be added.
  g_bcMsgThread.Close();
  ASSERT_EQ(m_server.WaitExit(10000), 1);
  EXPECT_TRUE(m_server.Events("bad_request").empty());
  // Groups the bodies by packet number. Within a number they keep the order of arrival, which the
  // three foundings rely on.
  std::map<std::string, std::vector<std::string>> bodies;
  for (const std::string& p : m_server.Events("packet")) bodies[JsonField(p, "id")].push_back(JsonField(p, "body"));
  const std::string zero17(17, '\0');
  // Each body is 4 + 3 * 17 = 55 bytes: the choice, the player, an empty name and the guild. The
  // refused attempts are sent in full as well.
  EXPECT_EQ(bodies["63"], (std::vector<std::string>{Hex(Le32Bytes(1) + Name("Hero") + zero17 + Name("Hawks")),
                                                    Hex(Le32Bytes(0) + Name("Hero") + zero17 + Name("Owls")),
                                                    Hex(Le32Bytes(0) + Name("Hero") + zero17 + Name("Owls"))}));
  // Disbanding and leaving have the same layout and differ in the place of the player's name:
  // first of the three fields in 65, second in 69.
  EXPECT_EQ(bodies["65"], std::vector<std::string>{Hex(Le32Bytes(0) + Name("Hero") + zero17 + zero17)});
  EXPECT_EQ(bodies["69"], std::vector<std::string>{Hex(Le32Bytes(0) + zero17 + Name("Hero") + zero17)});
  // Both attempts send the same bytes; the refusal comes from the server's code alone.
  const std::string union263 = Hex(Le32Bytes(0) + Name("Hero") + Name("Hawks") + Name("Union"));
  EXPECT_EQ(bodies["263"], (std::vector<std::string>{union263, union263}));
  // One packet without a body. Had none been sent, the map would give an empty list and the
  // comparison would fail.
  EXPECT_EQ(bodies["378"], std::vector<std::string>{""});
  EXPECT_EQ(bodies["380"], std::vector<std::string>{Hex(Le32Bytes(0) + Name("Hero") + Name("Owls") + zero17)});
  // 11 zero bytes, three names, the chosen row as one byte, then the minutes and two zeros of four
  // bytes each: 11 + 51 + 1 + 12 = 75. The minutes, 20, appear as 14000000.
  EXPECT_EQ(bodies["195"],
            std::vector<std::string>{Hex(std::string(11, '\0') + Name("Hero") + Name("Hawks") + Name("Rivals") +
                                         "\x01" + Le32Bytes(20) + Le32Bytes(0) + Le32Bytes(0))});
  // The founding's acknowledgement: 72 with the new guild's name.
  EXPECT_EQ(bodies["72"], std::vector<std::string>{Hex(Le32Bytes(1) + zero17 + zero17 + Name("Hawks"))});
}

}  // namespace
