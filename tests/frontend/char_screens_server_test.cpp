// The character screens against the scripted test server: the create,
// delete, cancel-delete and slot-change requests as the screens send them,
// byte for byte in the server's log, and the screens' answers to what the
// server sends back (the texts, the rebuilt view, the swapped characters).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "game_server_menu_fixture.h"

#include "frontend/char_slots.h"
#include "frontend/front_end_callbacks.h"
#include "frontend/sel_char_menu.h"
#include "ui/button.h"
#include "ui/menu_edit_box.h"
#include "ui/message_menu.h"

namespace {

const char* kScript = R"([{"op":"login",
  "servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10}],
  "account":{"name":"player","password":"secret","delete_date":[2031,2,3,4,5,6],
    "characters":[{"name":"Hero","slot":0,"class":0,"level":12},
                  {"name":"Mage","slot":1,"class":3,"level":30}]}}])";

std::string Name(const char* n) { return std::string(1, char(std::strlen(n) + 1)) + n + std::string(1, '\0'); }

class CharScreensServerTest : public GameServerMenuTest {
 protected:
  // Logged in on the game server with the character list in the table and
  // the view open.
  void InTheView() {
    LoggedIn(kScript);
    if (HasFatalFailure()) return;
    OpenMode(SC_MENU_ID_SEL_CHAR);
    ASSERT_EQ(Menu().CountCharacters(), 2);
  }
  // Runs the screen's Update until the box shows the text.
  std::string UpdateUntil(const std::string& text) {
    WaitFor([&] {
      Menu().Update();
      return BoxText() == text;
    });
    return BoxText();
  }
  // The body of the nth request (from 1) of the id in the server's log.
  std::string LoggedBody(int id, int nth = 1) {
    std::string body;
    WaitFor([&] {
      const std::vector<std::string> bodies = Logged(id);
      if (bodies.size() >= size_t(nth)) body = bodies[size_t(nth - 1)];
      return !body.empty();
    });
    return body;
  }
  static void CloseBox() {
    BCButton* ok = Menu().m_pMessageBox->m_apButtons[0];
    ASSERT_NE(ok, nullptr);
    ok->m_pfnLCallback(ok->m_iLArg1, ok->m_iLArg2, ok);
  }
};

TEST_F(CharScreensServerTest, DeleteAndCancelDeleteRoundTrips) {
  InTheView();
  Menu().SelectSlot(1);
  Menu().SendDeleteChar();
  EXPECT_EQ(LoggedBody(274), Hex(std::string("\x01", 1) + Name("Mage")));
  EXPECT_EQ(UpdateUntil("T94"), "T94");
  // The answer 275 marked the character: selected again, the band's button.
  EXPECT_EQ(g_charSlots[1].aiDeleteTime[0], 2031);
  Menu().SelectSlot(1);
  Menu().UpdateGlide();
  EXPECT_EQ(Menu().m_apButtons[7]->m_bShown, 1);
  EXPECT_EQ(Menu().m_apButtons[5]->m_bShown, 0);

  Menu().SendCancelDelete();
  EXPECT_EQ(LoggedBody(345), Hex(std::string("\x01", 1) + Name("Mage")));
  EXPECT_EQ(UpdateUntil("T1151"), "T1151");
  EXPECT_EQ(g_charSlots[1].aiDeleteTime[0], 0);
}

TEST_F(CharScreensServerTest, SlotChangeWithOneNameThenTwoNames) {
  InTheView();
  ASSERT_EQ(Menu().SendChangeSlot(1, 2), 1);
  EXPECT_EQ(LoggedBody(537), Hex(std::string("\x01\x02", 2) + Name("Mage") + std::string("\x00", 1)));
  EXPECT_EQ(UpdateUntil("T1759"), "T1759");
  EXPECT_STREQ(g_charSlots[2].szName, "Mage");
  EXPECT_EQ(g_charSlots[1].bUsed, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1010));
  ASSERT_EQ(Menu().SendChangeSlot(0, 2), 1);
  EXPECT_EQ(LoggedBody(537, 2),
            Hex(std::string("\x00\x02", 2) + Name("Hero") + std::string("\x01\x02\x00", 3) + Name("Mage")));
  EXPECT_EQ(UpdateUntil("T1759"), "T1759");
  EXPECT_STREQ(g_charSlots[0].szName, "Mage");
  EXPECT_STREQ(g_charSlots[2].szName, "Hero");
}

TEST_F(CharScreensServerTest, CreateSends7AndTheClosedBoxShowsTheNewCharacter) {
  InTheView();
  BeginCreateChar(SC_MENU_ID_MAKE_CHAR, 0, nullptr);
  Menu().ClearControls();
  Menu().Open();
  ASSERT_EQ(g_newCharSlot.bySlot, 2);
  Menu().m_apEditBoxes[0]->SetText("Rook");
  Menu().MakeNickName();
  std::string expected = Name("Rook") + std::string("\x00\x00\x02", 3);
  for (uint32_t v : {45008u, 33000u}) expected += U32(v);
  EXPECT_EQ(LoggedBody(7), Hex(expected));
  EXPECT_EQ(UpdateUntil("T89"), "T89");
  CloseBox();
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_CHAR);
  Menu().ClearControls();
  Menu().Open();
  EXPECT_EQ(Menu().CountCharacters(), 3);
  EXPECT_STREQ(g_charSlots[2].szName, "Rook");
}

}  // namespace
