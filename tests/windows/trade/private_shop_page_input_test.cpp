// The private shop's page inputs: through the panel interface a pick on
// the equipment or companion page lands in the shop's picked item (which
// GetItemList answers and a row registration then takes), while the
// window's own release over the drawn page picks nothing.
#include <gtest/gtest.h>

#include "core/state/app_globals.h"
#include "support/numbered_texts.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/equip_page_world.h"
#include "windows/trade/private_shop_panel.h"
#include "windows/trade/pshop_item.h"

namespace {
using namespace equip_page_world;

constexpr int kNoTradeText = 405, kTimeLimitedText = 735;
constexpr int kCompanionY = kPageY + 300;
constexpr int kPlain = 40100, kWorn = 40107;

class PrivateShopPageInputTest : public ::testing::Test, public EquipPageWorld {
 protected:
  void SetUp() override {
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    InitUILayout();
    InsertNumberedTexts({kTimeLimitedText, kNoTradeText});
    InitChatQueues();
    g_bZoneActive = 1;
    StartWorld(12000);
    m_shop.m_iLeft = kWindowX;
    m_shop.m_iTop = kWindowY;
    m_shop.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
  }
  void TearDown() override {
    StopWorld();
    g_bZoneActive = 0;
    g_iNationCode = m_savedNation;
  }
  const PShopItem& Picked() { return *static_cast<PShopItem*>(static_cast<BCPanel&>(m_shop).GetItemList()); }

  int m_savedNation = 0;
  BCMakePrivateShopPanel m_shop;
};

// A worn item's page row, reached through the panel interface, becomes the
// shop's picked item with its slot and the equipment source; GetItemList
// answers the very entry the rows are registered from.
TEST_F(PrivateShopPageInputTest, APickOnTheCharacterPageFillsTheShopsPickedItem) {
  Wear(m_me, 7, kWorn, nullptr);
  BCPanel* window = &m_shop;
  EXPECT_EQ(&Picked(), &m_shop.m_picked);
  EXPECT_EQ(window->OnCharPageInput1(kPageX + 130, kPageY + 80, &m_me, 0), 1);
  EXPECT_EQ(+m_shop.m_picked.iItemId, kWorn);
  EXPECT_EQ(+m_shop.m_picked.iAnchor, 7);
  EXPECT_EQ(m_shop.m_picked.bySource, PSHOP_SOURCE_EQUIPMENT);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  // A point beside every slot keeps the pick.
  EXPECT_EQ(window->OnCharPageInput1(kPageX - 50, kPageY - 30, &m_me, 0), 1);
  EXPECT_EQ(+m_shop.m_picked.iItemId, kWorn);
  // The pick is what a registration puts into the selected row.
  m_shop.m_iSelectedRow = 2;
  EXPECT_EQ(m_shop.PlacePickedItem(1, 500), 1);
  EXPECT_EQ(+m_shop.m_rows[2].iItemId, kWorn);
  EXPECT_EQ(+m_shop.m_rows[2].iCount, 1);
  EXPECT_EQ(+m_shop.m_picked.iItemId, 0);
}

// The refusals of the page keep the picked item as it was and show their
// text; the companion pages pick the companion's worn item.
TEST_F(PrivateShopPageInputTest, RefusalsKeepThePickAndCompanionPagesPick) {
  struct Case {
    const char* name;
    int tradeValue, expiryKind, result, text;
  } cases[] = {
      {"tradable", 0, 0, 1, 0},
      {"not tradable", 2, 0, 0, kNoTradeText},
      {"time-limited", 0, 1, 0, kTimeLimitedText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_shop.m_picked.Clear();
    m_shop.m_picked.iItemId = 1;  // what an earlier pick left
    Wear(m_me, 0, kPlain, nullptr, WornSpec{.tradeValue = c.tradeValue, .expiryKind = c.expiryKind});
    EXPECT_EQ(m_shop.OnCharPageInput1(kPageX + 40, kPageY + 150, &m_me, 0), c.result);
    EXPECT_EQ(+m_shop.m_picked.iItemId, c.result ? kPlain : 1);
    ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(c.text));
    m_me.m_hEquip[0].Set(nullptr);
    for (BCVoObjectDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
    m_defs.clear();
  }
  StopWorld();
  StartWorld(10000);
  BCVoUnit* meca = BringCompanion(10002);
  Wear(*meca, 11, kPlain, nullptr);
  EXPECT_EQ(m_shop.OnCompanionPageInput1(kPageX + 190, kCompanionY + 100, 10002, meca, 0), 1);
  EXPECT_EQ(+m_shop.m_picked.iItemId, kPlain);
  EXPECT_EQ(+m_shop.m_picked.iAnchor, 11);
}

// The window's own left release over the drawn page, in the set-up where
// bag clicks pick, leaves the picked item empty: only callers of the
// panel interface pick from the pages.
TEST_F(PrivateShopPageInputTest, TheWindowsOwnReleaseOnThePagePicksNothing) {
  Wear(m_me, 7, kWorn, nullptr);
  m_shop.m_bVisible = 1;
  m_shop.m_iState = PSHOP_STATE_SETUP;
  EXPECT_EQ(m_shop.OnLButtonUp(kPageX + 130, kPageY + 80), 1);
  EXPECT_EQ(+m_shop.m_picked.iItemId, 0);
  EXPECT_EQ(m_shop.m_iState, PSHOP_STATE_SETUP);
  m_shop.m_bVisible = 0;
}

}  // namespace
