// The automatic potion window (64): loading the stored settings, the
// percentage clamps with and without Alt, the wrapping lists, and OK's
// unit action 7052 read at the peer byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_facade.h"
#include "inv_input_fixture.h"
#include "platform/input/scan_codes.h"
#include "rules/key_test_window.h"
#include "rules/tables/unit_pd.h"
#include "support/sdl_event_push.h"
#include "ui/button.h"
#include "uimgr/ui.h"
#include "windows/inventory/auto_potion_panel.h"

namespace {
// The settings tests put values into the player's unit, open the window with Toggle so that it
// loads them, then change them through button callbacks or direct calls. Changes stay in the
// window until OK, and the tests prove this by reading the packets sent. Store has to come before
// Toggle, because opening is what copies the settings in.
constexpr uint8_t kDikLeftAlt = 0x38;

class AutoPotionPanelTest : public InvInputTest {
 protected:
  void SetUp() override {
    InvInputTest::SetUp();
    m_panel = dynamic_cast<BCAutoPotionDrinkPanel*>(g_bcUI.GetPanel(AUTO_POTION_PANEL_INDEX));
    ASSERT_NE(m_panel, nullptr);
  }
  void TearDown() override {
    // The keyboard is a global made on demand by Alt, so a test that never calls Alt has none to
    // destroy.
    if (g_pKeyboard) DestroyKeyboard();
    InvInputTest::TearDown();
  }
  // Writes straight into the unit, past the window and its clamps. Percentages are cut to a byte,
  // ids are kept whole.
  void Store(int p1, int p2, int p3, int id1, int id2, int id3) {
    BSUnitPD* pd = m_me.m_unitPD;
    pd->m_abyAutoPotionPercent[0] = uint8_t(p1);
    pd->m_abyAutoPotionPercent[1] = uint8_t(p2);
    pd->m_abyAutoPotionPercent[2] = uint8_t(p3);
    pd->m_aiAutoPotionDefId[0] = id1;
    pd->m_aiAutoPotionDefId[1] = id2;
    pd->m_aiAutoPotionDefId[2] = id3;
  }
  void Alt(bool down) {
    if (!g_pKeyboard) {
      ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
    }
    PushKey(PlatScancodeFromDik(kDikLeftAlt), 0, down);
    // The pushed key event counts only once polled, so the click that follows sees the new Alt
    // state.
    PollKeyboard();
  }
  // A click on button i of the window, through the action its row gives
  // (the null device loads no pictures, so buttons have no area).
  void Click(int i, bool right) {
    BCButton* b = m_panel->m_apButtons[i];
    // A failed ASSERT here leaves only Click; the calling test carries on.
    ASSERT_NE(b, nullptr);
    UIButtonCallback action = right ? b->m_pfnRCallback : b->m_pfnLCallback;
    ASSERT_NE(action, nullptr);
    action(right ? b->m_iRArg1 : b->m_iLArg1, right ? b->m_iRArg2 : b->m_iLArg2, b);
  }
  std::vector<std::string> Bodies() {
    std::vector<std::string> out;
    for (const SentPacket& p : Sent()) {
      // Checks the message id of every packet, so callers need compare only the bodies.
      EXPECT_EQ(p.iMsgId, 201);
      out.push_back(p.body);
    }
    return out;
  }
  BCAutoPotionDrinkPanel* m_panel = nullptr;
};

TEST_F(AutoPotionPanelTest, OpenLoadsTheStoredSettingsAndAnUnlistedIdIsIndexZero) {
  Store(30, 50, 70, 48012, 40000, 49310);
  m_panel->Toggle();
  ASSERT_EQ(m_panel->m_bVisible, 1);
  EXPECT_EQ(m_panel->GetPotionPercent1(), 30);
  EXPECT_EQ(m_panel->GetPotionPercent2(), 50);
  EXPECT_EQ(m_panel->GetPotionPercent3(), 70);
  // 48012 is entry 2 of the first list and 49310 entry 4 of the third; 40000 is in no list and
  // falls back to 0.
  EXPECT_EQ(m_panel->GetPotionKind1(), 2);
  EXPECT_EQ(m_panel->GetPotionKind2(), 0);
  EXPECT_EQ(m_panel->GetPotionKind3(), 4);
  // OK without a change sends nothing and closes.
  EXPECT_EQ(m_panel->SendSettings(), 1);
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_TRUE(Bodies().empty());
  // The unlisted id goes out as index 0 after another change.
  m_panel->Toggle();
  m_panel->AddPotionPercent1(1);
  EXPECT_EQ(m_panel->SendSettings(), 1);
  // One byte per row, the first row lowest: 31, 50 and 70 pack to 0x46321F, and indexes 2, 0 and 4
  // to 0x040002.
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(7052, 31 | 50 << 8 | 70 << 16, 2 | 0 << 8 | 4 << 16)});
  EXPECT_EQ(m_panel->m_bVisible, 0);
}

TEST_F(AutoPotionPanelTest, ButtonsClampAndWrap) {
  Store(98, 5, 0, 48001, 48002, 49310);
  m_panel->Toggle();
  // The cases share one open window, so each starts from the values the last one left and their
  // order matters. The second percentage runs 5, 0, 99, 0.
  struct Case {
    const char* name;
    int button;
    bool right, alt;
    int kind;  // 0..2 a percentage, 10..12 a list index
    int expect;
  } cases[] = {
      {"98 + 10 gives 99", 2, true, false, 0, 99},
      {"plus at 99 stays", 2, false, false, 0, 99},
      {"minus by 1", 3, false, false, 0, 98},
      {"5 - 10 gives 0", 5, true, false, 1, 0},
      {"Alt right plus gives 99", 4, true, true, 1, 99},
      {"Alt right minus gives 0", 5, true, true, 1, 0},
      {"Alt does not change a step of 1", 6, false, true, 2, 1},
      {"Prev on kind 1 at 0 wraps to 3", 8, false, false, 10, 3},
      {"Next on kind 1 at 3 wraps to 0", 9, false, false, 10, 0},
      {"Next on kind 3 at 4 wraps to 0", 13, false, false, 12, 0},
      {"Prev on kind 3 at 0 wraps to 4", 12, false, false, 12, 4},
      {"Next on kind 2", 11, false, false, 11, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Alt(c.alt);
    Click(c.button, c.right);
    const int values[] = {m_panel->GetPotionPercent1(), m_panel->GetPotionPercent2(), m_panel->GetPotionPercent3()};
    const int kinds[] = {m_panel->GetPotionKind1(), m_panel->GetPotionKind2(), m_panel->GetPotionKind3()};
    // Kinds from 10 up pick a list: 12 reads kinds[2], the third row.
    EXPECT_EQ(c.kind < 10 ? values[c.kind] : kinds[c.kind - 10], c.expect);
  }
  Alt(false);
  EXPECT_TRUE(Bodies().empty());
  // OK through its button: percentages 98, 0, 1 and indexes 0, 1, 4.
  Click(0, false);
  EXPECT_EQ(Bodies(), std::vector<std::string>{Cmd(7052, 98 | 0 << 8 | 1 << 16, 0 | 1 << 8 | 4 << 16)});
  EXPECT_EQ(m_panel->m_bVisible, 0);
}

TEST_F(AutoPotionPanelTest, CancelSendsNothingAndReopeningReloads) {
  Store(10, 20, 30, 48010, 48011, 49306);
  m_panel->Toggle();
  m_panel->AddPotionPercent2(10);
  // Moves the third index from 1 to 2, so the reload below has something to undo.
  m_panel->NextPotionKind3();
  Click(1, false);
  EXPECT_EQ(m_panel->m_bVisible, 0);
  EXPECT_TRUE(Bodies().empty());
  m_panel->Toggle();
  // Back to the stored 20, not the edited 30: Cancel left the unit's settings alone.
  EXPECT_EQ(m_panel->GetPotionPercent2(), 20);
  EXPECT_EQ(m_panel->GetPotionKind3(), 1);
}

TEST_F(AutoPotionPanelTest, RightClickOnItem49793TogglesTheWindow) {
  // Cell 9 is the one under CellX(1), CellY(1), so the right click lands on the item.
  PutInBag(9, 49793, 1);
  EXPECT_EQ(m_inv->OnRButtonUp(CellX(1), CellY(1)), 1);
  EXPECT_EQ(m_panel->m_bVisible, 1);
  EXPECT_TRUE(Bodies().empty());
  m_panel->Close();
}
}  // namespace
