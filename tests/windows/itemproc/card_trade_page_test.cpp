// The card trade window's equipment page: a click on a worn item with
// options is refused with 776, or 770 when the item is marked; a worn item
// without options is passed over; nothing is ever taken from the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "objects/equipment.h"
#include "support/numbered_texts.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/card_trade_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

class CardTradePageTest : public ::testing::Test, public EquipPageWorld {
 protected:
  void SetUp() override {
    g_iNationCode = 0;
    InitUILayout();
    const int texts[] = {770, 776};
    InsertNumberedTexts(texts);
    InitChatQueues();
    g_bZoneActive = 1;
  }
  void TearDown() override {
    StopWorld();
    g_bZoneActive = 0;
  }
};

TEST_F(CardTradePageTest, WornItemsWithOptionsAreRefusedAndNothingIsTaken) {
  struct Case {
    const char* name;
    uint8_t option, mark;
    int result;
    std::vector<std::string> lines;
  } cases[] = {
      {"options", 7, 0, 0, {"text 776"}},
      {"options, marked", 7, 1, 0, {"text 770"}},
      {"no options", 0, 0, 1, {}},
      {"no options, marked", 0, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld(12000);
    // A two-handed item in slot 0 answers the empty slot-1 box.
    BCEquipment* sword = Wear(m_me, 0, 40200, nullptr, {.twoHanded = 1});
    sword->m_abyOptions[0] = c.option;
    sword->m_byItemByte = c.mark;
    BCCardTradePanel window;
    window.m_iLeft = kWindowX;
    window.m_iTop = kWindowY;
    window.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
    EXPECT_EQ(window.OnCharPageInput1(kPageX + 200, kPageY + 150, &m_me, 0), c.result);
    EXPECT_EQ(TakeSystemChatLines(), c.lines);
    EXPECT_EQ(window.m_heldSlot.iItemId, 0) << "nothing is taken";
    StopWorld();
  }
}
}  // namespace
