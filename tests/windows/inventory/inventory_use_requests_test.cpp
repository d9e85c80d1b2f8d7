// The inventory window's item-use requests, read at the peer.
#include "windows/inventory/item_use_requests.h"

#include "support/item_use_fixture.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/ui.h"

namespace {
// Counts ClosePopup calls instead of acting on them, so a test can tell which requests close the
// popup.
class PopupCountingPanel : public BCPanel {
 public:
  void ClosePopup() override { ++m_iClosed; }
  int m_iClosed = 0;
};

class InventoryUseRequestsTest : public ItemUseTest {
 protected:
  void SetUp() override {
    ItemUseTest::SetUp();
    // The UI manager gets pointers to fixture members, so TearDown must clear both slots before
    // the fixture is destroyed.
    g_bcUI.SetPanel(0, &m_inv);
    g_bcUI.m_pMsgMenu[0] = &m_box;
  }
  void TearDown() override {
    g_bcUI.SetPanel(0, nullptr);
    g_bcUI.m_pMsgMenu[0] = nullptr;
    ItemUseTest::TearDown();
  }
  PopupCountingPanel m_inv;
  BCMessageMenu m_box;
};
}  // namespace

// Two functions share each code, but the popup tells them apart: for 8016, RequestUseItem2 closes
// it once and OnUseSecondBagItemOk leaves it alone.
TEST_F(InventoryUseRequestsTest, EachRequestSendsItsCodeWithItemAndCell) {
  struct Case {
    UIButtonCallback fn;
    uint32_t code;
    int popupsClosed;
  } cases[] = {
      {RequestUseItem, 8005, 0},
      {RequestUseItem2, 8016, 1},
      {OnUseItemOk, 8005, 0},
      {OnUseSecondBagItemOk, 8016, 0},
  };
  for (const Case& c : cases) {
    // All rows share one panel; without this reset the 1 from RequestUseItem2 would carry into the
    // rows after it.
    m_inv.m_iClosed = 0;
    EXPECT_EQ(c.fn(49001, 141, nullptr), 1);
    ExpectAction(Action(c.code, 49001, 141));
    EXPECT_EQ(m_inv.m_iClosed, c.popupsClosed) << c.code;
  }
}

TEST_F(InventoryUseRequestsTest, AnswersCloseMessageBoxZero) {
  for (UIButtonCallback fn : {OnUseItemOk, OnUseSecondBagItemOk}) {
    m_box.m_iState = MENU_STATE_OPEN;
    EXPECT_EQ(fn(7, 3, nullptr), 1);
    EXPECT_EQ(m_box.m_iState, MENU_STATE_CLOSING);
  }
  // Without a player unit the answer returns 0, yet the box must still start closing.
  g_bcMyUnit.Reset();
  m_box.m_iState = MENU_STATE_OPEN;
  EXPECT_EQ(OnUseItemOk(7, 3, nullptr), 0);
  EXPECT_EQ(m_box.m_iState, MENU_STATE_CLOSING);
}

TEST_F(InventoryUseRequestsTest, NothingLeavesWithoutPlayerUnit) {
  g_bcMyUnit.Reset();
  for (UIButtonCallback fn : {RequestUseItem, RequestUseItem2, OnUseItemOk, OnUseSecondBagItemOk})
    EXPECT_EQ(fn(49001, 141, nullptr), 0);
  // One check covers all four calls: even RequestUseItem2 leaves the popup alone when it returns
  // 0.
  EXPECT_EQ(m_inv.m_iClosed, 0);
  g_bcMyUnit.Set(&m_me);
  ExpectNothingSent();
}
