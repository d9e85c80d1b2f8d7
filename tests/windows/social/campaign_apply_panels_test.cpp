// The two friend-campaign dialogs on the null device: opening and closing
// reset the guild result, an open dialog is not opened again, a guild
// result is shown and closes the dialog, the Back and level arguments the
// box buttons carry, and the unit-kind rule for mouse moves.
#include "windows/social/campaign_apply_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/social/guild_records.h"

namespace {

// The UI manager and the unit holder are globals that get the addresses of this fixture's members,
// so SetUp registers the dialogs and the unit, and TearDown takes them out again before the
// members are destroyed.
class CampaignApplyPanelsTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    g_bZoneActive = 1;
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The list keeps the pointers: the texts live as long as the tests.
    static const int kIds[] = {54, 55, 173, 174, 175, 176, 1493, 1494, 1495, 1496};
    // A static array of fixed size never moves its strings, and each later SetUp assigns the same
    // texts again.
    static std::string s_texts[std::size(kIds)];
    for (size_t i = 0; i < std::size(kIds); ++i) {
      s_texts[i] = "T" + std::to_string(kIds[i]);
      g_bcTextList.Insert(kIds[i], s_texts[i].c_str());
    }
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    m_me.m_iDefId = 10000;
    g_bcMyUnit.Set(&m_me);
    // Menu 0 is where the result test looks for the message box's text; the fixture owns it and
    // deletes it in TearDown.
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    ASSERT_EQ(m_first.Init(nullptr, 0), 1);
    ASSERT_EQ(m_second.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(CAMPAIGN_APPLY_PANEL_ID, &m_first);
    g_bcUI.SetPanel(CAMPAIGN_APPLY2_PANEL_ID, &m_second);
    ResetGuildResult();
  }
  void TearDown() override {
    g_bcUI.SetPanel(CAMPAIGN_APPLY_PANEL_ID, nullptr);
    g_bcUI.SetPanel(CAMPAIGN_APPLY2_PANEL_ID, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
    ResetGuildResult();
    UIManagerTest::TearDown();
  }
  // The name and the number share the bytes of szName. A nonzero value wins and fills the first
  // four bytes, so code 4 with 12 reads back as the number 12. Otherwise the name is cut to
  // GUILD_NAME_SIZE - 1, and the zeroed record supplies its terminator.
  static void StoreCode(int8_t code, const char* name = "", int32_t value = 0) {
    BSGuildResult r{};
    r.chCode = code;
    if (value)
      std::memcpy(r.szName, &value, sizeof value);
    else
      std::strncpy(r.szName, name, GUILD_NAME_SIZE - 1);
    StoreGuildResult(r);
  }
  BCVoUnit m_me;
  BCApplyChinguCampaignPanel m_first;
  BCApplyChinguCampaignPanel2 m_second;
};

TEST_F(CampaignApplyPanelsTest, OpeningAnOpenDialogChangesNothingAndOpeningResetsTheResult) {
  StoreCode(2);
  m_first.OpenWith(7);
  ASSERT_EQ(m_first.m_bVisible, 1);
  EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
  // Stored while the dialog is open, so a second opening that reset the result would show up as
  // GUILD_RESULT_NONE.
  StoreCode(3);
  m_first.OpenWith(9);  // already open: the result stays, the arguments too
  EXPECT_EQ(CopyGuildResult().chCode, 3);
  if (BCButton* back = m_first.m_box.m_apButtons[1]) {
    // 7 comes from the first OpenWith; 9 here would mean the ignored call had rewritten the
    // button.
    EXPECT_EQ(back->m_iLArg1, 7);
    EXPECT_EQ(back->m_iLArg2, CAMPAIGN_BACK_ARG);
  }
  m_first.Close();
  EXPECT_EQ(m_first.m_bVisible, 0);
  EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
}

TEST_F(CampaignApplyPanelsTest, AGuildResultIsShownAsALineAndABoxAndClosesTheDialog) {
  struct Case {
    int8_t code;
    const char* name;
    int32_t value;
    int nation;
    std::string text;
  } cases[] = {
      {0, "Ann", 0, 0, "T1494AnnT1495T173"}, {1, "", 0, 0, "T174"}, {2, "", 0, 0, "T175"}, {3, "", 0, 0, "T54"},
      {4, "", 12, 0, "T149612T1493T176"},    {9, "", 0, 0, "T55"},  {-7, "", 0, 0, "T55"}};
  // Code 0 puts the name between texts 1494 and 1495 and adds 173; code 4 puts 12 between 1496 and
  // 1493 and adds 176. Codes 9 and -7 stand for values without a text of their own and both give
  // 55.
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    g_iNationCode = c.nation;
    m_second.OpenWith(50);
    // Polling once before a result is stored shows that the later close is caused by the result
    // and not by Poll itself.
    m_second.Poll();
    EXPECT_EQ(m_second.m_bVisible, 1);  // nothing pending: stays
    StoreCode(c.code, c.name, c.value);
    m_second.Poll();
    EXPECT_EQ(m_second.m_bVisible, 0);
    EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
    const ChatLine* line = g_bcSystemChatQueue.GetNewest();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line->szText), c.text);
    EXPECT_EQ(std::string(g_bcUI.m_pMsgMenu[0]->m_aszLines[0]).empty(), false);
  }
}

TEST_F(CampaignApplyPanelsTest, MouseMovesCountOnlyForThePlayerKinds) {
  m_first.OpenWith(1);
  for (int kind : {10000, 10010, 12000, 13000, 0}) {
    // The holder refers to m_me itself, so changing the kind here takes effect without another
    // Set.
    m_me.m_iDefId = kind;
    EXPECT_EQ(m_first.OnMouseMove(1, 1) != 0, kind == 10000 || kind == 10010) << kind;
  }
  // The kind goes back to an accepted one first, so the zeros below can only come from the missing
  // unit.
  m_me.m_iDefId = 10000;
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(m_first.OnMouseMove(1, 1), 0);
  EXPECT_EQ(m_first.OnLButtonDown(1, 1), 0);
  EXPECT_EQ(m_first.HitTest(1, 1), 0);
}

TEST_F(CampaignApplyPanelsTest, BackClosesTheFirstDialog) {
  m_first.OpenWith(5);
  // The handler gets the same pair of arguments that the box's second button carries after
  // OpenWith(5).
  EXPECT_EQ(OnCampaignBack(5, CAMPAIGN_BACK_ARG, nullptr), 1);
  EXPECT_EQ(m_first.m_bVisible, 0);
}

}  // namespace
