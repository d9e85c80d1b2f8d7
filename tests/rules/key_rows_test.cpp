// The rows of Ctrl+C's combat stance, the gamma steps of F1 to F6, Tab in
// the private-shop setup and Alt+S's warehouse on the null device: what
// leaves byte for byte, the line or question shown, nothing on a refusal.
#include <gtest/gtest.h>

#include <cstring>

#include "key_rows_fixture.h"
#include "rules/tables/inv_bag.h"
#include "ui/ime_mgr.h"
#include "ui/message_menu.h"
#include "ui/world_overlay/world_frame_switches.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"

namespace {

// The private-shop window in slot 30 as its setup answers: open or shut,
// and whether its detail opens; it counts the focus it is given.
class ShopSetupWindow : public BCPlainPanel {
 public:
  ShopSetupWindow() : BCPlainPanel(30) {}
  int IsShopSetupOpen() override { return m_bOpen; }
  int ToggleShopDetail() override { return m_bOpen && m_bDetailOpens; }
  void FocusInput(int on) override { m_iFocused += on; }
  int m_bOpen = 0, m_bDetailOpens = 0, m_iFocused = 0;
};

class KeyRowsCasesTest : public KeyRowsTest {
 protected:
  void TearDown() override {
    delete g_pChatInput;
    g_pChatInput = nullptr;
    g_bGammaEdit = 0;
    g_iGammaMax = 230;
    g_iGammaMin = 10;
    g_iGammaAvg = 20;
    g_bcUI.SetPanel(30, nullptr);
    g_iChatChannel = 0;
    g_szLastWhisperName[0] = 0;
    g_bcUI.SetPanel(15, nullptr);
    KeyRowsTest::TearDown();
  }
  static void MakeChatLine(bool active) {
    g_pChatInput = new TextInputMgr(CHAT_INPUT_MAX_LENGTH, 0, 0, nullptr, nullptr, nullptr);
    g_pChatInput->m_bActive = active ? 1 : 0;
  }
  static void Put(BCInvBag* bag, int defId) {
    const uint8_t options[ITEM_OPTION_COUNT] = {};
    bag->SetCellRecord(defId, 0, 0, 1, nullptr, 0, 0, 0, options, 0, 0, 0, 0);
  }
};

// Ctrl+C without a chat selection as one table.
TEST_F(KeyRowsCasesTest, CtrlCTakesOrLeavesTheStance) {
  enum : int {
    kWeapon = 1,           // a weapon in the holder's stance slot
    kWeaponElsewhere = 2,  // in another slot (the player's slot 3 while riding, slot 16 on foot)
    kStance = 4,
    kCarrierStance = 8,
    kNotPlaced = 16,
    kBlocked = 32,
    kNoMana = 64,
    kRodHeld = 128,
    kCarrierNotPlaced = 256,
    kCarrierNoMana = 512,
  };
  struct Case {
    const char* what;
    int kind, carrierKind;
    int state;
    int nation, cls, skill;
    uint32_t cmd;  // 0 nothing
    int text;      // 0 none
  } cases[] = {
      {"kind 13000 takes the stance", 13000, 0, kWeapon, 0, 0, 0, KEY_CMD_STANCE_ON, 0},
      {"kind 13001 in stance leaves it", 13001, 0, kWeapon | kStance, 0, 0, 0, KEY_CMD_STANCE_OFF, 0},
      {"no weapon in slot 16", 13000, 0, 0, 0, 0, 0, 0, 0},
      {"an animal driver has no stance", 12000, 0, kWeapon, 0, 0, 0, 0, 0},
      {"not placed", 13000, 0, kWeapon | kNotPlaced, 0, 0, 0, 0, 0},
      {"held by a status effect", 13000, 0, kWeapon | kBlocked, 0, 0, 0, 0, 0},
      {"no mana", 13000, 0, kWeapon | kNoMana, 0, 0, 0, 0, KEY_TEXT_NO_MANA},
      {"a meca driver without mana", 10000, 0, kWeapon | kNoMana, 0, 0, 0, 0, KEY_TEXT_MECA_NO_MANA},
      {"a fishing rod in the hand", 13000, 0, kWeapon | kRodHeld, 0, 0, 0, 0, KEY_TEXT_STANCE_FISHING_ROD},
      {"a meca driver on foot, slot 3", 10010, 0, kWeapon, 0, 0, 0, KEY_CMD_STANCE_ON, 0},
      {"a meca driver on foot, slot 16 only", 10000, 0, kWeaponElsewhere, 0, 0, 0, 0, 0},
      {"riding: the carrier's slot 10", 10000, 10001, kWeapon, 0, 0, 0, KEY_CMD_STANCE_ON, 0},
      {"riding: the own slot 3 only", 10000, 10001, kWeaponElsewhere, 0, 0, 0, 0, 0},
      {"riding, the driver in stance", 10000, 10001, kWeapon | kStance, 0, 0, 0, KEY_CMD_STANCE_OFF, 0},
      {"riding, the carrier in stance", 10000, 10001, kWeapon | kCarrierStance, 0, 0, 0, KEY_CMD_STANCE_OFF, 0},
      {"riding, the carrier not placed", 10000, 10001, kWeapon | kCarrierNotPlaced, 0, 0, 0, 0, 0},
      {"riding, the carrier without mana", 10000, 10001, kWeapon | kCarrierNoMana, 0, 0, 0, 0, KEY_TEXT_MECA_NO_MANA},
      {"riding, the driver's own mana does not count", 10000, 10001, kWeapon | kNoMana, 0, 0, 0, KEY_CMD_STANCE_ON, 0},
      {"edition 4 riding without skill 42620", 10000, 10001, kWeapon, 4, 3, 0, 0, KEY_TEXT_NO_CARRIER_STANCE_SKILL},
      {"edition 4 riding with it", 10000, 10001, kWeapon, 4, 3, 42620, KEY_CMD_STANCE_ON, 0},
      {"edition 4 class 1 without skill 42272", 13000, 0, kWeapon, 4, 1, 42620, 0, KEY_TEXT_NO_STANCE_SKILL},
      {"edition 4 class 1 with it", 13000, 0, kWeapon, 4, 1, 42272, KEY_CMD_STANCE_ON, 0},
      {"edition 4 class 3 without skill 42620", 10000, 0, kWeapon, 4, 3, 42272, 0, KEY_TEXT_NO_CARRIER_STANCE_SKILL},
      {"edition 4 class 3 with it", 10000, 0, kWeapon, 4, 3, 42620, KEY_CMD_STANCE_ON, 0},
      {"edition 4 class 2 has no stance", 13000, 0, kWeapon, 4, 2, 42272, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Become(c.kind, c.carrierKind);
    for (BCVoUnit* unit : {static_cast<BCVoUnit*>(m_me), static_cast<BCVoUnit*>(m_carrier)})
      for (BCWornHandle& slot : unit->m_hEquip) slot.Set(nullptr);
    const bool riding = c.carrierKind != 0;
    BCVoUnit* holder = riding ? static_cast<BCVoUnit*>(m_carrier) : m_me;
    // A kind without a stance slot gets the weapon in slot 16.
    const int stanceSlot = holder->GetStanceSlot();
    if (c.state & kWeapon) Wear(holder, stanceSlot < 0 ? 16 : stanceSlot, kBlade);
    if (c.state & kWeaponElsewhere) Wear(m_me, riding ? 3 : 16, kBlade);
    if (c.state & kRodHeld) Wear(m_me, 0, kRod);
    m_me->m_bStance = (c.state & kStance) ? 1 : 0;
    m_carrier->m_bStance = (c.state & kCarrierStance) ? 1 : 0;
    m_me->m_bPlaced = (c.state & kNotPlaced) ? 0 : 1;
    m_carrier->m_bPlaced = (c.state & kCarrierNotPlaced) ? 0 : 1;
    m_me->m_dwStatus1 = (c.state & kBlocked) ? UNIT_STATUS1_HELD : 0;
    m_me->m_iMP = (c.state & kNoMana) ? 0 : 50;
    m_carrier->m_iMP = (c.state & kCarrierNoMana) ? 0 : 50;
    g_iNationCode = c.nation;
    SetClass(c.cls);
    m_me->SetSkills(0, nullptr);
    if (c.skill) m_me->AddSkill(c.skill, 1, 1);
    const int lines = g_bcSystemChatQueue.GetCount();
    Press(DIK_C);
    EXPECT_EQ(g_bcSystemChatQueue.GetCount(), lines + (c.text ? 1 : 0));
    if (c.text) {
      EXPECT_EQ(Line(), FixtureText(c.text));
    }
    if (c.cmd) ExpectCmd(Mine(c.cmd));
    ExpectNothingSent();
  }
}

TEST_F(KeyRowsCasesTest, CtrlCWithAChatSelectionOnlyCopies) {
  Become(13000);
  Wear(m_me, 16, kBlade);
  m_me->m_iMP = 50;
  MakeChatLine(true);
  g_pChatInput->SetText("hello");
  g_pChatInput->m_iSelStart = 0;
  g_pChatInput->m_iSelEnd = 3;
  ASSERT_EQ(g_pChatInput->HasSelection(), 1);
  Press(DIK_C);
  ExpectNothingSent();
  // Without the selection the same press takes the stance.
  g_pChatInput->m_iSelStart = -1;
  Press(DIK_C);
  ExpectCmd(Mine(KEY_CMD_STANCE_ON));
}

TEST_F(KeyRowsCasesTest, FunctionKeysStepTheGammaValuesOnlyInGammaEdit) {
  struct Step {
    uint8_t key;
    int mask;
    int max, min, avg;  // after the press
  } steps[] = {
      {DIK_F1, 0, 231, 10, 20},
      {DIK_F2, 0, 230, 10, 20},
      {DIK_F3, KEYMOD_RSHIFT, 230, 11, 20},
      {DIK_F4, KEYMOD_LCONTROL, 230, 10, 20},
      {DIK_F5, 0, 230, 10, 21},
      {DIK_F6, 0, 230, 10, 20},
      {DIK_F7, 0, 230, 10, 20},
  };
  Press(DIK_F1, 0);
  EXPECT_EQ(g_iGammaMax, 230);  // the switch is off
  g_bGammaEdit = 1;
  for (const Step& s : steps) {
    Press(s.key, s.mask);
    EXPECT_EQ(g_iGammaMax, s.max) << int(s.key);
    EXPECT_EQ(g_iGammaMin, s.min) << int(s.key);
    EXPECT_EQ(g_iGammaAvg, s.avg) << int(s.key);
  }
  // The values stay within a ramp's 0 to 255.
  g_iGammaMax = 255;
  g_iGammaMin = 0;
  Press(DIK_F1, 0);
  Press(DIK_F4, 0);
  EXPECT_EQ(g_iGammaMax, 255);
  EXPECT_EQ(g_iGammaMin, 0);
  // Not while the chat line has the keys.
  MakeChatLine(true);
  Press(DIK_F2, 0);
  EXPECT_EQ(g_iGammaMax, 255);
}

TEST_F(KeyRowsCasesTest, TabInTheShopSetup) {
  g_bcImeMgr.m_bEnabled = 0;
  // The setup takes Tab even while the chat line is active: its detail
  // opens and its text field takes the focus.
  MakeChatLine(true);
  ShopSetupWindow shop;
  g_bcUI.SetPanel(30, &shop);
  shop.m_bOpen = shop.m_bDetailOpens = 1;
  Press(DIK_TAB, 0);
  EXPECT_EQ(shop.m_iFocused, 1);
  EXPECT_EQ(g_bcImeMgr.m_bEnabled, 1);
  // Without the detail the chat line opens with the whisper partner.
  g_pChatInput->m_bActive = 0;
  g_bcImeMgr.m_bEnabled = 0;
  g_iChatChannel = CHAT_CHANNEL_WHISPER;
  std::strcpy(g_szLastWhisperName, "Partner");
  shop.m_bDetailOpens = 0;
  Press(DIK_TAB, 0);
  EXPECT_EQ(g_pChatInput->m_bActive, 1);
  EXPECT_EQ(g_bcImeMgr.m_bEnabled, 1);
  EXPECT_STREQ(g_pChatInput->GetText(), "\"Partner ");
  EXPECT_EQ(shop.m_iFocused, 1);
  // Without the setup, under the guard, Tab does nothing.
  shop.m_bOpen = 0;
  shop.m_bDetailOpens = 1;
  g_bcImeMgr.m_bEnabled = 0;
  Press(DIK_TAB, 0);
  EXPECT_EQ(g_bcImeMgr.m_bEnabled, 0);
  EXPECT_STREQ(g_pChatInput->GetText(), "\"Partner ");
  ExpectNothingSent();
}

// The trade window (panel 11) keeps the windows that exclude it shut.
TEST_F(KeyRowsCasesTest, TheTradeWindowBlocksItsWindowKeys) {
  struct Row {
    uint8_t key;
    int mask;
    int window;
    int slot;  // the UI manager's window it toggles (-1: an information request)
  } rows[] = {{DIK_I, 0, KEY_WINDOW_INVENTORY, 0},
              {DIK_V, 0, KEY_WINDOW_INVENTORY, 0},
              {DIK_K, 0, KEY_WINDOW_SKILL, 4},
              {DIK_F, KEYMOD_LALT, KEY_WINDOW_FRIEND_INFO, -1},
              {DIK_J, KEYMOD_RALT, KEY_WINDOW_GUILD_INFO, -1},
              {DIK_Y, KEYMOD_LALT, KEY_WINDOW_GUILD_ALLIANCE, -1}};
  // The player has no guild: the guild and alliance keys answer with a box,
  // the friend key sends its request.
  m_me->m_byGuildRank = 0;
  BCPanel trade, inventory, skill;
  g_bcUI.SetPanel(0, &inventory);
  g_bcUI.SetPanel(4, &skill);
  for (int visible : {1, 0}) {
    trade.m_bVisible = uint8_t(visible);
    g_bcUI.SetPanel(11, &trade);
    for (const Row& r : rows) {
      BCPanel* window = r.slot < 0 ? nullptr : g_bcUI.GetPanel(r.slot);
      const int before = window ? window->m_bVisible : 0;
      Press(r.key, r.mask);
      if (window) {
        EXPECT_EQ(window->m_bVisible != before, !visible) << int(r.key) << " trade " << visible;
        continue;
      }
      BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
      if (r.window == KEY_WINDOW_FRIEND_INFO) {
        EXPECT_NE(box->m_iState, MENU_STATE_OPEN) << " trade " << visible;
        if (!visible) {
          SentPacket p = m_conn.Next();
          EXPECT_EQ(p.iMsgId, 169);
          EXPECT_EQ(p.body, "");
        }
      } else {
        EXPECT_EQ(box->m_iState == MENU_STATE_OPEN, !visible) << int(r.key) << " trade " << visible;
        g_bcUI.CloseMsgBox();
      }
      ExpectNothingSent();
    }
  }
  g_bcUI.SetPanel(0, nullptr);
  g_bcUI.SetPanel(4, nullptr);
  ExpectNothingSent();
}

class FakeWarehouse : public BCPanel {
 public:
  void OpenWith(int id) override {
    m_bVisible = 1;
    m_iOpenedWith = id;
  }
  void Close() override { m_bVisible = 0; }
  int m_iOpenedWith = -1;
};

TEST_F(KeyRowsCasesTest, AltSOpensTheWarehouseWithItsKeyOrAsksFirst) {
  FakeWarehouse warehouse;
  g_bcUI.SetPanel(15, &warehouse);
  // Without the key item: the question, nothing opened or sent.
  Press(DIK_S, KEYMOD_LALT);
  EXPECT_EQ(Asked(), FixtureText(KEY_TEXT_ASK_WAREHOUSE));
  EXPECT_EQ(warehouse.m_bVisible, 0);
  ExpectNothingSent();
  // Its yes opens it with a pass from the main bag, used up by 8005.
  Put(m_me->GetInvBag(), kWarehousePassItem);
  Yes();
  EXPECT_EQ(Asked(), "");
  EXPECT_EQ(warehouse.m_bVisible, 1);
  EXPECT_EQ(warehouse.m_iOpenedWith, 100);
  ExpectCmd(Mine(8005, kWarehousePassItem, 0xFFFFFFFFu));
  // Shown: Alt+S closes it without a question.
  Press(DIK_S, KEYMOD_RALT);
  EXPECT_EQ(warehouse.m_bVisible, 0);
  EXPECT_EQ(Asked(), "");
  // The key item in the third bag opens it at once, for nothing.
  Put(m_me->GetInvBag3(), kWarehouseKeyItem);
  Press(DIK_S, KEYMOD_LALT);
  EXPECT_EQ(warehouse.m_bVisible, 1);
  EXPECT_EQ(Asked(), "");
  ExpectNothingSent();
}
}  // namespace
