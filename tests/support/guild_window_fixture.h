// The guild information window on the recording null device: the player's
// unit (a guild job and level), message box 0, the window in slot 25 and
// stand-ins for the wait window (24) and the job popup (34) that record
// how they were opened. The guild answer is written into the worker's
// record as the dispatcher leaves it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "rules/tables/unit_pd.h"
#include "support/ui_manager_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/social/guild_info_panel.h"

struct GuildMemberRow {
  const char* name;
  int charClass;
  int level;
  int job;
  int zone;
};

// Records the two ways the window opens its neighbours.
class GuildNeighbourPanel : public BCPanel {
 public:
  explicit GuildNeighbourPanel(int id) : BCPanel(id) {}
  // Ignores its argument; a test sees only that the panel became visible.
  void OpenWith(int) override { StoreVisible(1); }
  void SetBreakResult(int mode) override { m_iMode = mode; }
  void OpenPopupAt(int x, int y) override {
    StoreVisible(1);
    // Counted because visibility alone cannot show a second opening.
    ++m_iPopups;
    m_iPopupX = x;
    m_iPopupY = y;
  }
  int m_iMode = -1, m_iPopups = 0, m_iPopupX = 0, m_iPopupY = 0;
};

class GuildWindowTest : public UIManagerTest {
 protected:
  // Far below any count a test would pass, so 0, -1 or a count that disagrees with the rows can
  // still be written on purpose.
  static constexpr int kCountOfRows = -1000000;  // the count field is the rows written
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // Each id's text is "T" plus the id, so a string seen in the window tells which text was
    // looked up: 543 reads "T543".
    const int ids[] = {12,  17,  18,  19,  20,  54,  196, 197, 202, 203,  205,  206,  378,  540,  541,
                       542, 543, 546, 597, 598, 599, 647, 648, 649, 1708, 1709, 1710, 1711, 1712, 1713};
    // All strings are added before the next loop takes a c_str(): growth of the vector could move
    // them and leave earlier pointers dangling.
    for (int id : ids) m_texts.push_back("T" + std::to_string(id));
    for (size_t i = 0; i < std::size(ids); ++i) g_bcTextList.Insert(ids[i], m_texts[i].c_str());
    g_bcTextList.Insert(198, m_pszText198);
    g_bcTextList.Insert(1494, "[");
    g_bcTextList.Insert(1495, "]");
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    std::strcpy(m_me.m_szGuildName, "Knights");
    m_me.m_iServerId = 0x01020304;
    m_me.m_byGuildRank = 1;
    m_me.m_byGuildGrade = 5;
    m_me.m_i64Money = 100000;
    m_me.m_unitPD = new BSUnitPD;
    // The global refers to a member of this fixture, so TearDown clears it before the fixture is
    // destroyed.
    g_bcMyUnit.Set(&m_me);
    ClearGuildRecords();
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    m_panel = std::make_unique<BCShowGuildInfoPanel>();
    ASSERT_EQ(m_panel->Init(nullptr, 0), 1);
    g_bcUI.SetPanel(GUILD_INFO_PANEL_ID, m_panel.get());
    g_bcUI.SetPanel(24, &m_wait);
    g_bcUI.SetPanel(34, &m_jobMenu);
  }
  void TearDown() override {
    g_bcUI.SetPanel(GUILD_INFO_PANEL_ID, nullptr);
    g_bcUI.SetPanel(24, nullptr);
    g_bcUI.SetPanel(34, nullptr);
    m_panel.reset();
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    ClearGuildRecords();
    g_iNationCode = 0;
    UIManagerTest::TearDown();
  }

  // Maps the readable row onto the record's fields: class to iRank, level to iValue, job to
  // iValue2, zone to iValue3. The record starts zeroed, so a name cut by strncpy still ends in a
  // null.
  static BSGuildMember Member(const GuildMemberRow& row) {
    BSGuildMember m{};
    m.iRank = row.charClass;
    m.iValue = row.level;
    std::strncpy(m.szName, row.name, GUILD_MEMBER_NAME_SIZE - 1);
    m.iValue2 = row.job;
    m.iValue3 = row.zone;
    return m;
  }
  // The answer 75 as the dispatcher stores it, then the board.
  static void WriteInfo(const std::vector<GuildMemberRow>& members, int level = 5, int upgrades = 0,
                        int countField = kCountOfRows, int result = 0) {
    auto info = std::make_unique<BSGuildInfo>();
    info->iResult = result;
    std::strcpy(info->szName, "Knights");
    info->byB = uint8_t(level);
    info->byI = uint8_t(upgrades);
    for (size_t i = 0; i < members.size() && i < size_t(GUILD_MEMBER_MAX); ++i) info->aMembers[i] = Member(members[i]);
    // The count is independent of the rows stored. Three members with countField 0 store three
    // rows under a count of 0, and a list longer than GUILD_MEMBER_MAX is cut while the count
    // still gives its full size.
    info->iMemberCount = countField != kCountOfRows ? countField : int(members.size());
    g_guildInfo.Write(*info);
  }
  // Row i gets id 100 + i, writer "w" and title "title " with the same number, so rows can be told
  // apart. A negative countField means the count is rows, even where the stored rows stop at
  // GUILD_BOARD_MAX.
  static void WriteBoard(int rows, int countField = -1) {
    auto board = std::make_unique<BSGuildBoard>();
    for (int i = 0; i < rows && i < GUILD_BOARD_MAX; ++i) {
      BSGuildBoardRow& r = board->aRows[i];
      r.dwId = uint32_t(100 + i);
      std::snprintf(r.szWriter, sizeof r.szWriter, "w%d", i);
      std::snprintf(r.szTitle, sizeof r.szTitle, "title %d", i);
      // The date is three 16-bit numbers at byte offsets 0, 2 and 4.
      StoreU16(r.abyDate, 2026);
      StoreU16(r.abyDate + 2, 3);
      StoreU16(r.abyDate + 4, 7);
    }
    board->iCount = countField >= 0 ? countField : rows;
    g_guildBoard.Write(*board);
  }
  static std::vector<GuildMemberRow> Numbered(int n) {
    // The rows hold bare pointers, so the names must outlive the call. The next call clears them,
    // which invalidates rows returned earlier; use one result at a time.
    static std::vector<std::string> names;
    names.clear();
    for (int i = 0; i < n; ++i) names.push_back("m" + std::to_string(100 + i));
    std::vector<GuildMemberRow> out;
    // A separate loop, run once names has stopped growing. Numbered(3) gives m100 with job 1, then
    // m101 and m102 with job 6.
    for (int i = 0; i < n; ++i) out.push_back({names[size_t(i)].c_str(), 0, 10, i == 0 ? 1 : 6, 3});
    return out;
  }
  // Opens the window first, then writes the answer and polls once so the panel can take it up. A
  // failed assert leaves only this helper, not the calling test.
  void OpenWith(const std::vector<GuildMemberRow>& members, int level = 5, int upgrades = 0) {
    m_panel->Open();
    ASSERT_EQ(m_panel->m_bVisible, 1);
    WriteInfo(members, level, upgrades);
    m_panel->Poll();
  }
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    // A box that is not open reads as "", so a line left from an earlier message is not mistaken
    // for a current one. Only the first line is compared.
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  static int BoxType() {
    return g_bcUI.m_pMsgMenu[0]->m_iState == MENU_STATE_OPEN ? g_bcUI.m_pMsgMenu[0]->m_iType : -1;
  }
  static std::vector<std::string> SystemLines() {
    std::vector<std::string> lines;
    // The walk starts at the newest line, and inserting at the front turns the result round to
    // oldest first.
    for (const ChatLine* l = g_bcSystemChatQueue.GetNewest(); l; l = l->pNext) lines.insert(lines.begin(), l->szText);
    return lines;
  }
  std::vector<std::string> Sorted() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_panel->m_iCount; ++i) names.push_back(m_panel->MemberAt(i)->szName);
    return names;
  }
  // -1 means the slot has no button, which keeps it apart from a button whose shown flag is 0.
  int Shown(int slot) const { return m_panel->m_apButtons[slot] ? m_panel->m_apButtons[slot]->m_bShown : -1; }

  std::vector<std::string> m_texts;
  const char* m_pszText198 = "T198";  // the expel question
  BCVoUnit m_me;
  std::unique_ptr<BCShowGuildInfoPanel> m_panel;
  GuildNeighbourPanel m_wait{24};
  GuildNeighbourPanel m_jobMenu{34};
};
