#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/input/input_facade.h"
#include "frontend/in_game_menu.h"
#include "key_test_window.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/window/ime.h"
#include "platform/window/message_queue.h"
#include "play_control_fixture.h"
#include "rules/key_bindings.h"
#include "rules/play_control_mouse.h"
#include "rules/rules_start_up.h"
#include "support/sdl_event_push.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"
#include "ui/panel.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/ui.h"
#include "windows/inventory/hot_slot_state.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/social/chat_input.h"
#include "windows/social/gm_switches.h"

namespace {
class KeyBindingTest : public PlayControlTest {
 protected:
  void SetUp() override {
    PlayControlTest::SetUp();
    m_now = 50000;
    PlatSetFakeClock(m_now);
    ASSERT_NE(KeyTestWindow(), nullptr);
    ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
    RegisterGameInputBindings();
    g_bGmMode = 0;
    g_iNationCode = 0;
  }
  void TearDown() override {
    DestroyKeyboard();
    g_bGmMode = 0;
    g_iNationCode = 0;
    PlayControlTest::TearDown();
  }
  void Advance(uint32_t ms) {
    m_now += ms;
    PlatSetFakeClock(m_now);
  }
  static void Down(uint8_t dik) { PushKey(PlatScancodeFromDik(dik), 0, true); }
  static void Up(uint8_t dik) { PushKey(PlatScancodeFromDik(dik), 0, false); }
  // Holds the modifiers, presses the key, polls, lets everything go and
  // waits long enough that the next press counts as a new one.
  void Tap(uint8_t key, std::vector<uint8_t> modifiers = {}) {
    for (uint8_t m : modifiers) Down(m);
    PollKeyboard();
    Advance(200);
    Down(key);
    PollKeyboard();
    Up(key);
    for (uint8_t m : modifiers) Up(m);
    PollKeyboard();
    Advance(200);
  }

  uint32_t m_now = 0;
};

TEST_F(KeyBindingTest, KeyboardHoldsThe183RowsEachOnceWithItsHandler) {
  const GameKeyBinding* rows = GetGameKeyBindings();
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < GAME_KEY_BINDING_COUNT; ++i) {
    EXPECT_NE(rows[i].pfnHandler, nullptr) << i;
    EXPECT_TRUE(seen.insert({rows[i].byKey, rows[i].byModifiers}).second)
        << "key " << int(rows[i].byKey) << " mask " << int(rows[i].byModifiers);
  }
  int count = 0;
  for (const DSKeyCallback* cb = g_pKeyboard->GetCallbacks(); cb; cb = cb->pNext) {
    ++count;
    bool found = false;
    for (int i = 0; i < GAME_KEY_BINDING_COUNT; ++i)
      if (rows[i].byKey == cb->byKey && rows[i].byModifiers == cb->wModifiers)
        found = rows[i].pfnHandler == cb->pfnCallback;
    EXPECT_TRUE(found) << "key " << int(cb->byKey) << " mask " << int(cb->wModifiers);
  }
  EXPECT_EQ(count, GAME_KEY_BINDING_COUNT);
  EXPECT_EQ(g_pKeyboard->AreCallbacksEnabled(), 1);

  // A second registration (the display's re-creation) replaces the rows.
  RegisterGameInputBindings();
  count = 0;
  for (const DSKeyCallback* cb = g_pKeyboard->GetCallbacks(); cb; cb = cb->pNext) ++count;
  EXPECT_EQ(count, GAME_KEY_BINDING_COUNT);
}

// The keys, through the keyboard, as one table: what each press changes.
TEST_F(KeyBindingTest, KeyEdgeCases) {
  // The windows the keys toggle, and a shown shop that the remote-shop key
  // closes.
  struct ClosingPanel : BCPanel {
    void Close() override { m_bVisible = 0; }
  };
  BCPanel charAttr, chatBan, option, inventory;
  ClosingPanel shop;
  // The quick-slot bar: the minus key empties its slot 0.
  struct BarPanel : BCPanel {
    void ClearDragSource() override { ++m_iCleared; }
    int m_iCleared = 0;
  } bar;
  g_bcUI.SetPanel(5, &bar);
  const std::pair<int, BCPanel*> windows[] = {
      {1, &charAttr}, {96, &chatBan}, {19, &option}, {0, &inventory}, {2, &shop}};
  for (const auto& [slot, panel] : windows) g_bcUI.SetPanel(slot, panel);
  struct Case {
    const char* what;
    uint8_t key;
    std::vector<uint8_t> modifiers;
    BCPanel* window = nullptr;  // the window whose visibility it flips
    int page = 0;               // the quick-slot page afterwards
    int barCleared = 0;         // the bar's ClearDragSource calls
  } cases[] = {
      {"C toggles the character window", DIK_C, {}, &charAttr},
      {"left Alt+C the chat-ban list", DIK_C, {DIK_LMENU}, &chatBan},
      {"right Alt+C the same", DIK_C, {DIK_RMENU}, &chatBan},
      {"Ctrl+Alt+C nothing", DIK_C, {DIK_LCONTROL, DIK_LMENU}},
      {"Caps Lock held with C nothing", DIK_C, {DIK_CAPITAL}},
      {"Shift+C nothing", DIK_C, {DIK_LSHIFT}},
      {"left Ctrl+X the previous quick-slot page", DIK_X, {DIK_LCONTROL}, nullptr, 3},
      {"right Ctrl+Z the next quick-slot page", DIK_Z, {DIK_RCONTROL}, nullptr, 1},
      {"Alt+T the remote shop", DIK_T, {DIK_RMENU}, &shop},
      {"O the option window", DIK_O, {}, &option},
      {"V the inventory", DIK_V, {}, &inventory},
      {"- empties the quick-slot bar's slot 0", DIK_MINUS, {}, nullptr, 0, 1},
  };
  for (const Case& c : cases) {
    shop.m_bVisible = c.window == &shop ? 1 : 0;
    uint8_t before[std::size(windows)];
    for (size_t i = 0; i < std::size(windows); ++i) before[i] = windows[i].second->m_bVisible;
    Tap(c.key, c.modifiers);
    for (size_t i = 0; i < std::size(windows); ++i)
      EXPECT_EQ(windows[i].second->m_bVisible != before[i], windows[i].second == c.window) << c.what << " " << i;
    EXPECT_EQ(g_iHotSlotPage, c.page) << c.what;
    EXPECT_EQ(bar.m_iCleared, c.barCleared) << c.what;
    g_iHotSlotPage = 0;
    bar.m_iCleared = 0;
  }
  for (const auto& [slot, panel] : windows) g_bcUI.SetPanel(slot, nullptr);
  g_bcUI.SetPanel(5, nullptr);
  ExpectNothingSent();
}

TEST_F(KeyBindingTest, YSendsOneAction1010AndNothingWhileTypingOrWithModifiers) {
  Tap(DIK_Y);
  ExpectCmd(Mine(1010));
  Tap(DIK_Y, {DIK_LCONTROL});
  Tap(DIK_Y, {DIK_LCONTROL, DIK_LMENU});
  g_pChatInput = new TextInputMgr(80, 0, 0, nullptr, nullptr, nullptr);
  g_pChatInput->m_bActive = 1;
  Tap(DIK_Y);
  delete g_pChatInput;
  g_pChatInput = nullptr;
  ExpectNothingSent();
}

TEST_F(KeyBindingTest, HeldKeyFiresOnPressAndAtMostOnceMoreWithin100Ms) {
  Down(DIK_Y);
  PollKeyboard();
  for (uint32_t step : {50u, 40u, 30u, 100u, 800u}) {  // 50, 90, 120, 220, 1020 ms held
    Advance(step);
    PushKey(PlatScancodeFromDik(DIK_Y), 0, true, 0, true);  // the system's repeats while held
    Down(DIK_LBRACKET);  // and another key's events, which make the device look at its rows
    Up(DIK_LBRACKET);
    PollKeyboard();
  }
  Up(DIK_Y);
  PollKeyboard();
  ExpectCmd(Mine(1010));
  ExpectCmd(Mine(1010));  // 90 ms after the press, more than 80 after the first
  ExpectNothingSent();
}

TEST_F(KeyBindingTest, CtrlAltDigitUsesNoHotSlotAndBothCtrlKeysDo) {
  // No row of a digit carries two modifiers; both Ctrl rows share the
  // plain row's handler.
  const GameKeyBinding* rows = GetGameKeyBindings();
  int ctrlRows = 0;
  for (int i = 0; i < GAME_KEY_BINDING_COUNT; ++i) {
    if (rows[i].byKey != DIK_1) continue;
    EXPECT_TRUE(rows[i].byModifiers == 0 || rows[i].byModifiers == KEYMOD_LCONTROL ||
                rows[i].byModifiers == KEYMOD_RCONTROL)
        << int(rows[i].byModifiers);
    if (rows[i].byModifiers) {
      ++ctrlRows;
      EXPECT_EQ(rows[i].pfnHandler, rows[0 + i - (rows[i].byModifiers == KEYMOD_LCONTROL ? 2 : 1)].pfnHandler);
    }
  }
  EXPECT_EQ(ctrlRows, 2);
  Tap(DIK_1, {DIK_LCONTROL, DIK_LMENU});
  ExpectNothingSent();
}

TEST_F(KeyBindingTest, EscClearsTheFirstTargetingModeBeforeTheUi) {
  g_bCreatureRepairMode = 1;
  g_bPickPlayerMode = 1;
  Tap(DIK_ESCAPE);
  EXPECT_EQ(g_bCreatureRepairMode, 0);
  EXPECT_EQ(g_bPickPlayerMode, 1);
  Tap(DIK_ESCAPE);
  EXPECT_EQ(g_bPickPlayerMode, 0);
  // Only with every mode clear does Esc reach the UI: the open main menu closes.
  g_bcInGameMenu.m_iMode = IN_GAME_MENU_MAIN;
  g_bcInGameMenu.m_iState = MENU_STATE_OPEN;
  Tap(DIK_ESCAPE);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  g_bcInGameMenu.m_iState = MENU_STATE_IDLE;
}

TEST_F(KeyBindingTest, MenuKeyOpensTheMainMenuAndEscClosesIt) {
  g_bcInGameMenu.m_iMode = IN_GAME_MENU_WAITING_NOTICE;
  g_bcInGameMenu.m_iState = MENU_STATE_IDLE;
  Tap(DIK_X);
  EXPECT_EQ(g_bcInGameMenu.m_iMode, IN_GAME_MENU_MAIN);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_MODE_CHANGED);
  // Esc leaves a menu in another mode alone.
  g_bcInGameMenu.m_iMode = IN_GAME_MENU_LOGOUT_NOTICE;
  g_bcInGameMenu.m_iState = MENU_STATE_OPEN;
  Tap(DIK_ESCAPE);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
  // The menu key leaves it too, and closes an open main menu.
  Tap(DIK_X);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_OPEN);
  EXPECT_EQ(g_bcInGameMenu.m_iMode, IN_GAME_MENU_LOGOUT_NOTICE);
  g_bcInGameMenu.m_iMode = IN_GAME_MENU_MAIN;
  Tap(DIK_X);
  EXPECT_EQ(g_bcInGameMenu.m_iState, MENU_STATE_CLOSING);
  g_bcInGameMenu.m_iMode = IN_GAME_MENU_MAIN;
  g_bcInGameMenu.m_iState = MENU_STATE_IDLE;
}

TEST_F(KeyBindingTest, SoundLevelKeys) {
  struct Case {
    const char* what;
    uint8_t key;
    std::vector<uint8_t> modifiers;
    int nation, music, effect, musicAfter, effectAfter;
  } cases[] = {
      {"Num+ at the loudest changes nothing", DIK_ADD, {}, 0, 0, 0, 0, 0},
      {"Num+ one louder", DIK_ADD, {}, 0, 3, 0, 2, 0},
      {"Num+ from off", DIK_ADD, {}, 0, 6, 0, 5, 0},
      {"Num- one quieter", DIK_SUBTRACT, {}, 0, 2, 0, 3, 0},
      {"Num- to off", DIK_SUBTRACT, {}, 0, 5, 0, 6, 0},
      {"Num- when off changes nothing", DIK_SUBTRACT, {}, 0, 6, 0, 6, 0},
      {"Ctrl+Num+ nothing", DIK_ADD, {DIK_LCONTROL}, 0, 3, 0, 3, 0},
      {"Ctrl+M off", DIK_M, {DIK_RCONTROL}, 0, 2, 0, 6, 0},
      {"Ctrl+M on at the loudest", DIK_M, {DIK_LCONTROL}, 0, 6, 0, 0, 0},
      {"Ctrl+S effects off", DIK_S, {DIK_LCONTROL}, 0, 0, 3, 0, 6},
      {"Ctrl+S effects on", DIK_S, {DIK_LCONTROL}, 2, 0, 6, 0, 0},
      {"Ctrl+S does nothing in edition 1", DIK_S, {DIK_LCONTROL}, 1, 0, 3, 0, 3},
  };
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    g_clientOptions.m_iMusicLevel = c.music;
    g_clientOptions.m_iEffectLevel = c.effect;
    Tap(c.key, c.modifiers);
    EXPECT_EQ(g_clientOptions.m_iMusicLevel, c.musicAfter) << c.what;
    EXPECT_EQ(g_clientOptions.m_iEffectLevel, c.effectAfter) << c.what;
  }
}

TEST_F(KeyBindingTest, DisplaySwitchKeys) {
  // The chat window's place: counts the refreshes of its balloon buttons.
  struct ChatWindow : BCPanel {
    ChatWindow() : BCPanel(8) {}
    void UpdateBalloonButtons() override { ++m_iRefreshes; }
    int m_iRefreshes = 0;
  } chat;
  g_bcUI.SetPanel(8, &chat);
  const int balloons = g_bBalloonMode, tags = g_bShowCharTags, bars = g_bShowOwnBars;
  Tap(DIK_B, {DIK_LCONTROL});
  EXPECT_EQ(g_bBalloonMode, !balloons);
  EXPECT_EQ(chat.m_iRefreshes, 1);
  g_bcUI.SetPanel(8, nullptr);
  Tap(DIK_N, {DIK_RCONTROL});
  EXPECT_EQ(g_bShowCharTags, !tags);
  Tap(DIK_U);
  EXPECT_EQ(g_bShowOwnBars, !bars);
  Tap(DIK_U);
  EXPECT_EQ(g_bShowOwnBars, bars);
  g_bBalloonMode = balloons;
  g_bShowCharTags = tags;
}

TEST_F(KeyBindingTest, SpacePicksUpTheNearestItemForEachControlledUnit) {
  BoxUnit* pet = AddBoxUnit(1, 1300, 1000, 701);
  g_bcControlUnitSel.m_iCount = 2;
  g_bcControlUnitSel.m_apUnits[1] = pet;
  auto drop = [](float x, float z, int serverId) {
    BCEquipment* item = new BCEquipment;
    item->m_iDefId = 40001;
    item->SetPosF(x, 0, z);
    item->m_bPlaced = 1;
    item->SetItemValueL(-1);
    EXPECT_NE(g_bcInstMgr.AddWithServerId(item, serverId), 0);
  };
  drop(1050, 1000, 9001);  // 50 from the player
  drop(1300, 1100, 9002);  // 100 from the creature
  drop(2000, 2000, 9003);  // far from both
  Tap(DIK_SPACE);
  ExpectCmd(Mine(6004, 9001));
  ExpectCmd(Mine(4007, 9002, 701));
  ExpectNothingSent();
}

TEST_F(KeyBindingTest, InsertSends1022OnlyInEdition3) {
  SendInsertKeyAction();
  g_iNationCode = 3;
  SendInsertKeyAction();
  ExpectCmd(Mine(1022));
  ExpectNothingSent();
}

// Typing in a slow frame: the game window handles all of the frame's key
// and character messages before the keyboard's poll honours the frame's
// keys, and the chat line may have opened or sent its text in between.
class TypedKeysTest : public KeyBindingTest {
 protected:
  void SetUp() override {
    KeyBindingTest::SetUp();
    ::DrainMessages();  // the other tests' keys, which no window handled
    g_bcUI.SetPanel(0, &m_inventory);
    g_bAppActive = 1;
    PlatImeStopTextInput();
    CreateChatInput();
    ASSERT_NE(g_pChatInput, nullptr);
  }
  void TearDown() override {
    g_bcImeMgr.Disable();
    DeleteChatInput();
    SetCharInputHandler(nullptr);
    SetKeyDownInputHandler(nullptr);
    SetImeCompositionInputHandler(nullptr);
    g_recentChatLines.clear();
    g_bAppActive = 0;
    g_bcUI.SetPanel(0, nullptr);
    KeyBindingTest::TearDown();
  }
  // A key typed as the system sends it: the press, its text while the text
  // input is on (else the window makes the character from the key), the
  // release. '\r' is Enter.
  static void Type(char ch) {
    const bool enter = ch == '\r';
    const int scancode = PlatScancodeFromDik(enter ? DIK_RETURN : DIK_I);
    const int sym = enter ? SDLK_RETURN : SDLK_i;
    PushKey(scancode, sym, true);
    if (!enter && PlatImeIsTextInputActive()) PushText(std::string(1, ch));
    PushKey(scancode, sym, false);
  }
  // One frame: the keys typed, the window's messages handled as the frame
  // loop's drain does, then the poll.
  void Frame(const char* keys) {
    for (const char* k = keys; *k; ++k) Type(*k);
    PlatMsg msg;
    while (PlatPeekMessage(&msg, PM_REMOVE)) MainWndProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    Advance(40);
    PollKeyboard();
    Advance(200);
  }
  BCPanel m_inventory;
};

TEST_F(TypedKeysTest, CharacterTypedIntoTheChatLineFiresNoHotKey) {
  struct Case {
    const char* what;
    bool lineOpen;     // before the frame
    const char* keys;  // typed in one frame
    bool inventory;    // the I key's inventory opened
    bool lineOpenAfter;
    const char* lineText;  // the open line's text after the frame
    const char* sent;      // the line sent, or null
  } cases[] = {
      {"typed into the open line and sent", true, "i\r", false, false, "", "i"},
      {"line opened, typed into and sent", false, "\ri\r", false, false, "", "i"},
      {"typed into the open line", true, "i", false, true, "i", nullptr},
      {"the hot key pressed before Enter opens the line", false, "i\r", true, true, "", nullptr},
  };
  for (const Case& c : cases) {
    if (c.lineOpen) Frame("\r");
    ASSERT_EQ(g_pChatInput->m_bActive, c.lineOpen ? 1 : 0) << c.what;
    m_inventory.m_bVisible = 0;
    g_recentChatLines.clear();
    g_dwLastChatSendTime = 0;
    Frame(c.keys);
    EXPECT_EQ(m_inventory.m_bVisible, c.inventory ? 1 : 0) << c.what;
    EXPECT_EQ(g_pChatInput->m_bActive, c.lineOpenAfter ? 1 : 0) << c.what;
    if (c.lineOpenAfter) {
      EXPECT_STREQ(g_pChatInput->GetText(), c.lineText) << c.what;
    }
    EXPECT_EQ(g_recentChatLines.count(c.sent ? c.sent : ""), c.sent ? 1u : 0u) << c.what;
    // The line closed again for the next case, empty.
    if (g_pChatInput->m_bActive) {
      g_pChatInput->SetText("");
      Frame("\r");
    }
    ASSERT_EQ(g_pChatInput->m_bActive, 0) << c.what;
  }
}

TEST_F(KeyBindingTest, ModifierQueriesTakeEitherKeyOfThePair) {
  EXPECT_EQ(IsAltDown(), 0);
  EXPECT_EQ(IsShiftDown(), 0);
  Down(DIK_RMENU);
  Down(DIK_LSHIFT);
  PollKeyboard();
  EXPECT_EQ(IsAltDown(), 1);
  EXPECT_EQ(IsShiftDown(), 1);
  Up(DIK_RMENU);
  Up(DIK_LSHIFT);
  Down(DIK_LMENU);
  Down(DIK_RSHIFT);
  PollKeyboard();
  EXPECT_EQ(IsAltDown(), 1);
  EXPECT_EQ(IsShiftDown(), 1);
}
}  // namespace
