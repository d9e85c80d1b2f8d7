// The party window on the null device: the rows and controls it builds
// from the party record for a leader and for a member, what it draws from
// the members' status (bars cut in proportion and kept within their
// picture), the zones that hide it, the switch that always shows the
// record's mode, the leader's Alt + right click, the rebuild on a party
// change, and the requests of its buttons as they leave the connection.
#include "windows/social/party_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/party_member_status.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "objects/my_unit_holder.h"
#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "rules/world_click.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/sdl_event_push.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/toggle_button.h"
#include "uimgr/requests/request_answers.h"
#include "uimgr/ui.h"

namespace {

constexpr int kHpWidth = 120;
constexpr int kMpWidth = 100;

class PartyPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(1494, "[");
    g_bcTextList.Insert(1495, "]");
    g_bcTextList.Insert(1162, "take the lead?");
    WritePicture("img/inter/party/party_hp.tga", kHpWidth, 8);
    WritePicture("img/inter/party/party_hp_down.tga", kHpWidth, 8);
    WritePicture("img/inter/party/party_mp.tga", kMpWidth, 8);
    WritePicture("img/inter/party/party_mp_down.tga", kMpWidth, 8);
    WritePicture("img/inter/party/party_body.tga", 181, 57);
    WritePicture("img/inter/party/party_knight.tga", 40, 40);
    WritePicture("img/inter/party/party_magic.tga", 40, 40);
    WritePicture("img/inter/party/party_sohwan.tga", 40, 40);
    WritePicture("img/inter/party/party_makong.tga", 40, 40);
    for (const char* name : {"party_leave", "party_chubang"})
      for (int frame = 0; frame < 3; ++frame)
        WritePicture("img/inter/party/" + std::string(name) + std::to_string(frame) + ".tga", 30, 12);
    for (int frame = 0; frame < 2; ++frame)
      WritePicture("img/inter/party/p_exp" + std::to_string(frame) + ".tga", 20, 14);
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    PublishCharacterName("Hero");
    g_partyInfo.Clear();
    g_partyMemberStatus.Clear();
    g_bPartyChanged = 0;
    g_bSwallowNextClick = 0;
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(PARTY_PANEL, &m_panel);
  }
  void TearDown() override {
    g_bcUI.SetPanel(PARTY_PANEL, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    PublishCharacterName("");
    if (g_pKeyboard) DestroyKeyboard();
    g_iNationCode = 0;
    UIManagerTest::TearDown();
  }
  void WritePicture(const std::string& path, int w, int h) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFF20C040u)));
  }
  // A party of the names in row order, led by `leader`, classes 0..3 in
  // turn unless given.
  static void SetParty(std::vector<const char*> names, const char* leader, uint8_t mode = 0,
                       std::vector<uint8_t> classes = {}, int countByte = -1) {
    BSPartyState state{};
    state.info.byCount = uint8_t(countByte >= 0 ? countByte : int(names.size()));
    std::strcpy(state.info.szLeader, leader);
    for (size_t i = 0; i < names.size() && i < PARTY_MEMBER_MAX; ++i) {
      std::strcpy(state.info.aszMembers[i], names[i]);
      state.info.abyClass[i] = i < classes.size() ? classes[i] : uint8_t(i % 4);
    }
    state.info.byMode = mode;
    g_partyInfo.Write(state);
  }
  static PartyMemberStatus Status(int level, int x, int y, int hp, int maxHp, int mp, int maxMp) {
    return PartyMemberStatus{uint16_t(level), x, y, hp, maxHp, uint16_t(mp), uint16_t(maxMp)};
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  void ClearRecord() {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
  }
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size() && i < Device()->m_vertices.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  int ButtonCount() const {
    int n = 0;
    for (const BCButton* b : m_panel.m_apButtons) n += b != nullptr;
    return n;
  }
  int LabelCount() const {
    int n = 0;
    for (const BCMenuLabel* l : m_panel.m_apLabels) n += l != nullptr;
    return n;
  }
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  // Holds or lets go of left Alt as the keyboard polls it.
  void SetAlt(bool down) {
    if (!g_pKeyboard) {
      static HWND s_window = nullptr;
      if (!PlatIsWindow(s_window))
        s_window = CreateTestWindow([](HWND, uint32_t, WPARAM, LPARAM) -> LRESULT { return 0; });
      ASSERT_EQ(CreateKeyboard(nullptr, s_window, 0), 1);
    }
    PushKey(PlatScancodeFromDik(DIK_LMENU), 0, down);
    PollKeyboard();
  }

  BCVoUnit m_me;
  BCPartyPanel m_panel;
};

TEST_F(PartyPanelTest, OutsideAPartyTheOpenWindowBuildsDrawsAndHitsNothing) {
  m_panel.Open();
  EXPECT_EQ(m_panel.m_bVisible, 1);
  EXPECT_EQ(g_bReopenPartyPanel, 1);
  EXPECT_EQ(ButtonCount(), 0);
  EXPECT_EQ(LabelCount(), 0);
  EXPECT_EQ(m_panel.m_apExtra[0], nullptr);
  ClearRecord();
  m_panel.Draw();
  EXPECT_TRUE(Device()->Draws().empty());
  EXPECT_EQ(m_panel.HitTest(m_panel.m_aiRowX[0] + 10, m_panel.m_aiRowY[0] + 10), 0);
  m_panel.Close();
  EXPECT_EQ(g_bReopenPartyPanel, 0);
}

// Eight members: the rows' places and the buttons the leader and a member
// get, each row's button at (row x + 6, row y + 41).
TEST_F(PartyPanelTest, EightRowsForTheLeaderWithSevenExpelButtonsAndOneLeave) {
  struct Case {
    const char* leader;
    int ownRow;
    bool leads;
  };
  const Case cases[] = {{"hero", 2, true}, {"Ann", 5, false}};
  for (const Case& c : cases) {
    std::vector<const char*> names = {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hal"};
    names[size_t(c.ownRow)] = "Hero";
    SetParty(names, c.leader);
    m_panel.Open();
    EXPECT_EQ(m_panel.IsLeader(), c.leads ? 1 : 0) << c.leader;
    for (int i = 0; i < PARTY_MEMBER_MAX; ++i) {
      EXPECT_EQ(m_panel.m_aiRowX[i], 1024 - 171);
      EXPECT_EQ(m_panel.m_aiRowY[i], 169 + 58 * i);
      ASSERT_NE(m_panel.m_apButtons[i], nullptr) << i;
      EXPECT_EQ(m_panel.m_apButtons[i]->m_iLeft, m_panel.m_aiRowX[i]);
      EXPECT_EQ(m_panel.m_apButtons[i]->m_bBlend, 1);
      ASSERT_NE(m_panel.m_apLabels[i], nullptr);
      EXPECT_STREQ(m_panel.m_apLabels[i]->m_szText, names[size_t(i)]);
      EXPECT_EQ(m_panel.m_apLabels[i]->m_iX, m_panel.m_aiRowX[i] + 49);
      EXPECT_EQ(m_panel.m_apLabels[i]->m_iY, m_panel.m_aiRowY[i] + 4);
    }
    EXPECT_EQ(m_panel.m_aiRowY[7], 575);
    int leave = 0, expel = 0;
    for (int slot = PARTY_MEMBER_MAX; slot < PANEL_BUTTON_COUNT; ++slot) {
      const BCButton* b = m_panel.m_apButtons[slot];
      if (!b) continue;
      const int row = c.leads ? slot - PARTY_MEMBER_MAX : c.ownRow;
      EXPECT_EQ(b->m_iLeft, m_panel.m_aiRowX[row] + 6) << slot;
      EXPECT_EQ(b->m_iTop, m_panel.m_aiRowY[row] + 41) << slot;
      if (b->m_pfnLCallback == OnPartyLeaveClicked) {
        ++leave;
        EXPECT_EQ(row, c.ownRow);
      } else if (b->m_pfnLCallback == SendPartyExpel) {
        ++expel;
        EXPECT_EQ(b->m_iLArg1, row);
      }
    }
    EXPECT_EQ(leave, 1) << c.leader;
    EXPECT_EQ(expel, c.leads ? 7 : 0) << c.leader;
    EXPECT_EQ(ButtonCount(), c.leads ? 16 : 9) << c.leader;
    // The switch sits above the rows; only the leader's sends.
    ASSERT_NE(m_panel.m_apExtra[0], nullptr);
    EXPECT_EQ(m_panel.m_apExtra[0]->m_iLeft, 1024 - 141);
    EXPECT_EQ(m_panel.m_apExtra[0]->m_iTop, 151);
    EXPECT_EQ(m_panel.m_apExtra[0]->m_pfnLCallback != nullptr, c.leads) << c.leader;
    // The hit rectangles end inclusively at x + 181 and y + 57.
    const int x = m_panel.m_aiRowX[7], y = m_panel.m_aiRowY[7];
    EXPECT_EQ(m_panel.HitTest(x + 181, y + 57), 1);
    EXPECT_EQ(m_panel.HitTest(x + 182, y + 57), 0);
    EXPECT_EQ(m_panel.HitTest(x, y + 58), 0);
    m_panel.Close();
    EXPECT_EQ(ButtonCount(), 0);
    EXPECT_EQ(LabelCount(), 0);
  }
}

// A count byte past eight (a record written without the message's cut)
// builds eight rows and reads nothing past them.
TEST_F(PartyPanelTest, ACountPastEightBuildsEightRows) {
  SetParty({"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hero"}, "Hero", 0, {}, 200);
  m_panel.Open();
  EXPECT_EQ(m_panel.GetShownCount(), 8);
  EXPECT_EQ(ButtonCount(), 16);
  EXPECT_EQ(LabelCount(), 8);
  EXPECT_EQ(m_panel.HitTest(m_panel.m_aiRowX[7], m_panel.m_aiRowY[7] + 58), 0);
  ClearRecord();
  m_panel.Draw();
  EXPECT_EQ(QuadsOf(m_panel.m_apPictures[PARTY_PICTURE_BODY]).size(), 8u);
}

// A record naming the player twice gives a member one leave button (the
// first own row's), never two in one slot.
TEST_F(PartyPanelTest, AMemberNamedTwiceGetsOneLeaveButton) {
  SetParty({"Ann", "Hero", "hero"}, "Ann");
  m_panel.Open();
  EXPECT_EQ(ButtonCount(), 4);
  ASSERT_NE(m_panel.m_apButtons[3], nullptr);
  EXPECT_EQ(m_panel.m_apButtons[3]->m_iTop, m_panel.m_aiRowY[1] + 41);
  EXPECT_EQ(m_panel.m_apButtons[4], nullptr);
}

// A new screen width moves the rows and rebuilds an open window there; a
// closed one stays closed.
TEST_F(PartyPanelTest, AScreenSizeChangeRebuildsTheRowsAtTheNewEdge) {
  SetParty({"Hero", "Ann"}, "Hero");
  m_panel.Open();
  g_iScreenWidth = 800;
  m_panel.Relayout(1, nullptr);
  EXPECT_EQ(m_panel.m_aiRowX[1], 800 - 171);
  EXPECT_EQ(m_panel.m_apButtons[1]->m_iLeft, 800 - 171);
  EXPECT_EQ(m_panel.m_apButtons[2 + 1]->m_iLeft, 800 - 171 + 6);
  EXPECT_EQ(m_panel.m_apExtra[0]->m_iLeft, 800 - 141);
  m_panel.Close();
  g_iScreenWidth = 1024;
  m_panel.Layout(1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.m_aiRowX[0], 1024 - 171);
  EXPECT_EQ(ButtonCount(), 0);
}

TEST_F(PartyPanelTest, AClassOutsideZeroToThreeGetsNoIcon) {
  EXPECT_EQ(GetPartyClassIcon(-1), nullptr);
  EXPECT_EQ(GetPartyClassIcon(4), nullptr);
  EXPECT_EQ(GetPartyClassIcon(255), nullptr);
  EXPECT_STREQ(GetPartyClassIcon(2), ".\\img\\inter\\party\\party_sohwan.tga");
  SetParty({"Hero", "Ann", "Bob"}, "Hero", 0, {3, 4, 200});
  m_panel.Open();
  EXPECT_NE(m_panel.m_apButtons[0]->m_pImage, nullptr);
  EXPECT_EQ(m_panel.m_apButtons[1]->m_pImage, nullptr);
  EXPECT_EQ(m_panel.m_apButtons[2]->m_pImage, nullptr);
}

// The bars: the drawn width is the picture's width times HP / max HP kept
// within 0..1, the texture cut at the same place; a maximum of 0 hides
// the bar.
TEST_F(PartyPanelTest, BarsAreCutInProportionAndKeptWithinTheirPicture) {
  struct Case {
    int hp, maxHp;
    float fraction;  // 0: no bar drawn
  };
  const Case cases[] = {{50, 100, 0.5f}, {100, 100, 1.0f}, {250, 100, 1.0f}, {-30, 100, 0.0f},
                        {0, 100, 0.0f},  {7, 0, 0.0f},     {1, 4, 0.25f}};
  SetParty({"Hero", "Ann"}, "Hero");
  m_panel.Open();
  BCImage* hp = m_panel.m_apPictures[PARTY_PICTURE_HP];
  ASSERT_NE(hp, nullptr);
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GetPartyBarFraction(c.hp, c.maxHp), c.fraction) << c.hp << "/" << c.maxHp;
    PartyMemberStatus entries[2] = {Status(10, 0, 0, 1, 1, 1, 1), Status(12, 640, -300, c.hp, c.maxHp, 0, 0)};
    StorePartyMemberStatus(entries, 2);
    ClearRecord();
    m_panel.Draw();
    const std::vector<RecordedQuad> quads = QuadsOf(hp);
    // Row 0's full bar, then row 1's.
    ASSERT_EQ(quads.size(), c.fraction == 0.0f ? 1u : 2u) << c.hp << "/" << c.maxHp;
    EXPECT_NEAR(quads[0].x1 - quads[0].x0, float(hp->m_iWidth), 0.01f);
    if (c.fraction == 0.0f) continue;
    const RecordedQuad& q = quads[1];
    const float left = float(m_panel.m_aiRowX[1] + 47), top = float(m_panel.m_aiRowY[1] + 35);
    EXPECT_NEAR(q.x0, left - 0.5f, 0.01f);
    EXPECT_NEAR(q.y0, top - 0.5f, 0.01f);
    EXPECT_NEAR(q.x1 - q.x0, float(int(float(hp->m_iWidth) * c.fraction)), 0.01f) << c.hp;
    EXPECT_NEAR(q.u1 - q.u0, hp->m_fUScale * c.fraction, 0.01f) << c.hp;
  }
}

TEST_F(PartyPanelTest, AMemberWithoutStatusShowsOnlyItsIconBackgroundAndName) {
  SetParty({"Hero", "Ann"}, "Hero");
  PartyMemberStatus entries[1] = {Status(30, 1280, 256, 80, 100, 40, 50)};
  StorePartyMemberStatus(entries, 1);
  m_panel.Open();
  ClearRecord();
  m_panel.Draw();
  EXPECT_EQ(QuadsOf(m_panel.m_apPictures[PARTY_PICTURE_BODY]).size(), 2u);
  EXPECT_EQ(QuadsOf(m_panel.m_apPictures[PARTY_PICTURE_HP]).size(), 1u);
  EXPECT_EQ(QuadsOf(m_panel.m_apPictures[PARTY_PICTURE_MP]).size(), 1u);
  EXPECT_EQ(QuadsOf(m_panel.m_apButtons[1]->m_pImage).size(), 1u);
}

TEST_F(PartyPanelTest, ZonesTwentySixTwentyEightAndThirtyShowNoWindow) {
  SetParty({"Hero", "Ann"}, "Hero");
  m_panel.Open();
  for (int zone : {26, 28, 30, 27, 0}) {
    g_iCurrentZone = zone;
    ClearRecord();
    m_panel.Draw();
    const bool hidden = zone == 26 || zone == 28 || zone == 30;
    EXPECT_EQ(Device()->Draws().empty(), hidden) << zone;
  }
}

// The switch flips under a member's click but sends nothing, and the next
// frame puts it back to the record's mode.
TEST_F(PartyPanelTest, TheMembersSwitchSnapsBackToTheRecordsMode) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
    SetParty({"Ann", "Hero"}, "Ann", mode);
    m_panel.Open();
    BCButton* share = m_panel.m_apExtra[0];
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->GetCheck(), mode);
    const int x = share->m_iLeft + 2, y = share->m_iTop + 2;
    EXPECT_GT(m_panel.OnLButtonDown(x, y), 0);
    m_panel.OnLButtonUp(x, y);
    EXPECT_EQ(share->GetCheck(), mode ? 0 : 1);
    m_panel.Draw();
    EXPECT_EQ(share->GetCheck(), mode);
    EXPECT_EQ(g_bSwallowNextClick, 0);
  }
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

// The leader's Alt + right click on another member's row asks to hand the
// lead over; the own row, a click without Alt and a member's click ask
// nothing.
TEST_F(PartyPanelTest, AltRightClickAsksOnlyTheLeaderAboutAnotherRow) {
  struct Case {
    const char* leader;
    bool alt;
    int row;
    const char* asked;  // the box's text, "" for none
  };
  const Case cases[] = {{"Hero", true, 1, "[Ann]take the lead?"},
                        {"Hero", true, 2, "[Bob]take the lead?"},
                        {"Hero", true, 0, ""},
                        {"Hero", false, 1, ""},
                        {"Ann", true, 2, ""}};
  for (const Case& c : cases) {
    g_bcUI.m_pMsgMenu[0]->m_iState = MENU_STATE_IDLE;
    std::memset(g_szPartyExpelName, 0, sizeof g_szPartyExpelName);
    SetParty({"Hero", "Ann", "Bob"}, c.leader);
    m_panel.Open();
    SetAlt(c.alt);
    const int x = m_panel.m_aiRowX[c.row] + 100, y = m_panel.m_aiRowY[c.row] + 20;
    EXPECT_EQ(m_panel.OnRButtonUp(x, y), 1) << c.row;
    EXPECT_EQ(BoxText(), c.asked) << c.leader << " " << c.row << " " << c.alt;
    if (c.asked[0] != 0) {
      const char* names[] = {"Hero", "Ann", "Bob"};
      EXPECT_STREQ(g_szPartyExpelName, names[c.row]);
      bool yes = false;
      for (const BCButton* b : g_bcUI.m_pMsgMenu[0]->m_apButtons)
        yes = yes || (b && b->m_pfnLCallback == OnPartyLeaderChangeYes);
      EXPECT_TRUE(yes);
    } else {
      EXPECT_STREQ(g_szPartyExpelName, "");
    }
    SetAlt(false);
  }
  m_panel.Close();
  EXPECT_EQ(m_panel.OnRButtonUp(0, 0), 0);
}

TEST_F(PartyPanelTest, TheGlobalEditionPutsTheNameBetweenTheTwoLinesOfTheQuestion) {
  g_iNationCode = 4;
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  g_bcTextList.Insert(1494, "[");
  g_bcTextList.Insert(1495, "]");
  g_bcTextList.Insert(1162, "Give<br>the lead?");
  SetParty({"Hero", "Ann"}, "Hero");
  m_panel.Open();
  SetAlt(true);
  m_panel.OnRButtonUp(m_panel.m_aiRowX[1] + 5, m_panel.m_aiRowY[1] + 5);
  EXPECT_EQ(BoxText(), "Give [Ann] the lead?");
}

// A party change while the window is closed leaves it closed; while open,
// the next Poll rebuilds it from the new record and clears the flag.
TEST_F(PartyPanelTest, APartyChangeRebuildsOnlyAnOpenWindow) {
  StorePartyInfo(BSPartyInfo{});
  ASSERT_EQ(g_bPartyChanged.load(), 1);
  m_panel.Poll();
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(g_bPartyChanged.load(), 1);
  m_panel.Open();
  EXPECT_EQ(ButtonCount(), 0);
  SetParty({"Hero", "Ann"}, "Ann");
  g_bPartyChanged = 1;
  m_panel.Poll();
  EXPECT_EQ(g_bPartyChanged.load(), 0);
  EXPECT_EQ(ButtonCount(), 3);  // two icons and the own leave button
  EXPECT_STREQ(m_panel.m_apLabels[1]->m_szText, "Ann");
  // The record is cleared on leaving: the window empties, the status
  // levels go to 0.
  PartyMemberStatus entries[2] = {Status(30, 0, 0, 1, 1, 1, 1), Status(40, 0, 0, 1, 1, 1, 1)};
  StorePartyMemberStatus(entries, 2);
  ClearPartyInfo();
  m_panel.Poll();
  EXPECT_EQ(ButtonCount(), 0);
  EXPECT_EQ(CopyPartyMemberStatus().aEntries[1].wLevel, 0);
  EXPECT_EQ(CopyPartyMemberStatus().aEntries[1].iMaxHP, 1);
  // Toggle closes the open window and opens the closed one.
  EXPECT_EQ(m_panel.Toggle(), 1);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(m_panel.Toggle(), 1);
  EXPECT_EQ(m_panel.m_bVisible, 1);
}

// The buttons' requests as they leave the connection; each swallows the
// world click of the same press. An expel index at or past the count
// sends nothing.
TEST_F(PartyPanelTest, TheButtonsRequestsLeaveWithTheirNames) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  SetParty({"Hero", "Ann", "Bob"}, "Hero", 1);
  m_panel.Open();
  EXPECT_EQ(SendPartyExpel(3, 0, nullptr), 0);
  EXPECT_EQ(SendPartyExpel(8, 0, nullptr), 0);
  EXPECT_EQ(SendPartyExpel(-1, 0, nullptr), 0);
  EXPECT_EQ(g_bSwallowNextClick, 0);
  m_panel.m_apButtons[3 + 2]->Click();  // Bob's expel button
  EXPECT_EQ(g_bSwallowNextClick, 1);
  g_bSwallowNextClick = 0;
  m_panel.m_apButtons[3 + 0]->Click();  // the own leave button
  EXPECT_EQ(g_bSwallowNextClick, 1);
  const int sx = m_panel.m_apExtra[0]->m_iLeft + 1, sy = m_panel.m_apExtra[0]->m_iTop + 1;
  m_panel.OnLButtonDown(sx, sy);  // the leader's switch
  m_panel.OnLButtonUp(sx, sy);
  std::strcpy(g_szPartyExpelName, "Ann");
  PublishCharacterName("Hero");
  EXPECT_EQ(OnPartyLeaderChangeYes(0, 0, nullptr), 1);
  const auto name17 = [](const char* name) {
    std::string field(17, '\0');
    std::memcpy(field.data(), name, std::strlen(name));
    return field;
  };
  const struct {
    int id;
    std::string body;
  } expected[] = {{29, name17("Bob")}, {28, name17("Hero")}, {119, ""}, {360, name17("Ann")}};
  for (const auto& e : expected) {
    const SentPacket p = conn.Next();
    EXPECT_EQ(p.iMsgId, e.id);
    EXPECT_EQ(p.body, e.body) << e.id;
  }
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

}  // namespace
