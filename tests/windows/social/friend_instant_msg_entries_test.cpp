// The friend menu's instant-message and whisper entries: the writer opens
// addressed to the friend except in zones 37 and 38 or without a name; the
// whisper restarts the chat line on the whisper tab with the friend's name
// (cut to 16 bytes) typed, and only with the player's unit; both close the
// friend window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "objects/my_unit_holder.h"
#include "support/temp_dir.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"
#include "windows/social/chat_panel.h"
#include "windows/social/friend_menu_actions.h"
#include "windows/social/friend_panel.h"

namespace {

class FriendInstantMsgEntriesTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    m_friends.Init(nullptr, 0);
    g_bcUI.SetPanel(FRIEND_PANEL_ID, &m_friends);
    m_chat.Init(nullptr, 0);
    g_bcUI.SetPanel(CHAT_PANEL_ID, &m_chat);
    g_pChatInput = new GameChatMgr();
    g_szLastWhisperName[0] = 0;
    g_iChatChannel = CHAT_CH_ALL;
    g_iCurrentZone = 3;
    g_bcUI.m_instantMsgInput.Close();
  }
  void TearDown() override {
    delete g_pChatInput;
    g_pChatInput = nullptr;
    g_bcUI.SetPanel(FRIEND_PANEL_ID, nullptr);
    g_bcUI.SetPanel(CHAT_PANEL_ID, nullptr);
    m_chat.Release();
    m_friends.Release();
    g_bcMyUnit.ClearUnit();
    g_bcUI.m_instantMsgInput.Close();
    g_selectedFriend.szName[0] = 0;
    g_szLastWhisperName[0] = 0;
    g_iChatChannel = CHAT_CH_ALL;
    g_iCurrentZone = 0;
    TempDirTest::TearDown();
  }
  BCVoUnit m_me;
  BCShowChinguInfoPanel m_friends;
  BCChatPanel m_chat;
};

TEST_F(FriendInstantMsgEntriesTest, TheMessageEntryOpensTheWriterOutsideZones37And38) {
  const struct Case {
    int zone;
    const char* name;
    int opens;
  } cases[] = {{3, "Ann", 1}, {37, "Ann", 0}, {38, "Ann", 0}, {36, "Ann", 1}, {3, "", 0}};
  for (const Case& c : cases) {
    g_bcUI.m_instantMsgInput.Close();
    m_friends.Open();
    g_iCurrentZone = c.zone;
    std::strcpy(g_selectedFriend.szName, c.name);
    EXPECT_EQ(OnFriendInstantMsg(0, 0, nullptr), 1);
    EXPECT_EQ(g_bcUI.m_instantMsgInput.m_bVisible, c.opens) << c.zone << " '" << c.name << "'";
    EXPECT_EQ(m_friends.m_bVisible, 0) << c.zone;
  }
}

TEST_F(FriendInstantMsgEntriesTest, TheWhisperEntryTypesTheFriendOnTheWhisperTab) {
  std::strcpy(g_selectedFriend.szName, "ABCDEFGHIJKLMNOPQR");
  g_pChatInput->m_bActive = 1;
  g_pChatInput->SetText("half a line");
  m_friends.Open();
  EXPECT_EQ(OnFriendWhisper(0, 0, nullptr), 1);
  EXPECT_EQ(g_pChatInput->m_bActive, 1);
  EXPECT_STREQ(g_pChatInput->GetText(), "\"ABCDEFGHIJKLMNOP ");
  EXPECT_STREQ(g_szLastWhisperName, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(g_iChatChannel, CHAT_CH_WHISPER);
  EXPECT_EQ(m_friends.m_bVisible, 0);

  // Without the player's unit nothing changes.
  m_friends.Open();
  ASSERT_EQ(m_friends.m_bVisible, 1);
  g_bcMyUnit.ClearUnit();
  g_iChatChannel = CHAT_CH_ALL;
  g_pChatInput->SetText("kept");
  std::strcpy(g_selectedFriend.szName, "Bob");
  EXPECT_EQ(OnFriendWhisper(0, 0, nullptr), 1);
  EXPECT_STREQ(g_pChatInput->GetText(), "kept");
  EXPECT_EQ(g_iChatChannel, CHAT_CH_ALL);
  EXPECT_EQ(m_friends.m_bVisible, 1);
}

}  // namespace
