// The page inputs of the own-listings window (78) and the market window
// (79): each window's six operations pick into its own picked item, which
// GetItemList answers and Open clears; only the own listings let the Quarv
// edition's exempt items through the first operation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "rules/tables/item_def_id_lists.h"
#include "support/numbered_texts.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/equip_page_world.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/pshop_item.h"

namespace {
using namespace equip_page_world;

constexpr int kNoTradeText = 405, kTimeLimitedText = 735;
constexpr int kCompanionY = kPageY + 300;
constexpr int kPlain = 40100, kQuarvOnly = 47949;

template <class Window>
void PlaceLikeThePageWindow(Window& window) {
  window.m_iLeft = kWindowX;
  window.m_iTop = kWindowY;
  window.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
}

class ConsignmentPageInputTest : public ::testing::Test, public EquipPageWorld {
 protected:
  void SetUp() override {
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    InitUILayout();
    InsertNumberedTexts({kTimeLimitedText, kNoTradeText});
    InitChatQueues();
    g_bZoneActive = 1;
    StartWorld(12000);
    PlaceLikeThePageWindow(m_own);
    PlaceLikeThePageWindow(m_market);
  }
  void TearDown() override {
    StopWorld();
    g_bZoneActive = 0;
    g_iNationCode = m_savedNation;
  }
  static const PShopItem& Picked(BCPanel& window) { return *static_cast<PShopItem*>(window.GetItemList()); }

  int m_savedNation = 0;
  BCMyConsignmentPanel m_own;
  BCTradeConsignmentPanel m_market;
};

// Through the panel interface, a pick on the character page lands in that
// window's picked item and in no other window's.
TEST_F(ConsignmentPageInputTest, APickLandsInTheWindowsOwnPickedItem) {
  Wear(m_me, 7, 40107, nullptr);
  BCPanel* own = &m_own;
  BCPanel* market = &m_market;
  EXPECT_EQ(own->OnCharPageInput1(kPageX + 130, kPageY + 80, &m_me, 0), 1);
  EXPECT_EQ(+Picked(m_own).iItemId, 40107);
  EXPECT_EQ(+Picked(m_own).iAnchor, 7);
  EXPECT_EQ(Picked(m_own).bySource, PSHOP_SOURCE_EQUIPMENT);
  EXPECT_EQ(+Picked(m_market).iItemId, 0) << "the market's entry is its own";
  EXPECT_EQ(market->OnCharPageInput1(kPageX + 130, kPageY + 80, &m_me, 0), 1);
  EXPECT_EQ(+Picked(m_market).iItemId, 40107);
  // A point beside every slot changes nothing.
  EXPECT_EQ(market->OnCharPageInput1(kPageX - 50, kPageY - 30, &m_me, 0), 1);
  EXPECT_EQ(+Picked(m_market).iItemId, 40107);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
}

// Each of the six operations reaches its page: the character pages by the
// player's kind, the companion pages on the companion handed over.
TEST_F(ConsignmentPageInputTest, EachOperationPicksFromItsPage) {
  enum Op { CHAR1, CHAR2, CHAR3, CHAR4, COMPANION1, COMPANION2 };
  struct Case {
    const char* name;
    Op op;
    int player, companion;  // companion kind, 0 none
  } cases[] = {
      {"animal driver", CHAR1, 12000, 0},      {"13000", CHAR2, 13000, 0},
      {"kemu driver", CHAR3, 14000, 0},        {"meca driver", CHAR4, 10000, 0},
      {"meca page", COMPANION1, 10000, 10002}, {"second meca page", COMPANION2, 10000, 10007},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopWorld();
    StartWorld(c.player);
    for (BCPanel* window : {static_cast<BCPanel*>(&m_own), static_cast<BCPanel*>(&m_market)}) {
      static_cast<PShopItem*>(window->GetItemList())->Clear();
      int result = -1;
      if (c.companion == 0) {
        Wear(m_me, 0, kPlain, nullptr);
        const int x = kPageX + 40, y = kPageY + 150;  // slot 0 on every character page
        switch (c.op) {
          case CHAR1: result = window->OnCharPageInput1(x, y, &m_me, 0); break;
          case CHAR2: result = window->OnCharPageInput2(x, y, &m_me, 0); break;
          case CHAR3: result = window->OnCharPageInput3(x, y, &m_me, 0); break;
          default: result = window->OnCharPageInput4(x, y, &m_me, 0); break;
        }
        EXPECT_EQ(Picked(*window).bySource, PSHOP_SOURCE_EQUIPMENT);
      } else {
        BCVoUnit* companion = m_pCompanion ? m_pCompanion : BringCompanion(c.companion);
        Wear(*companion, 11, kPlain, nullptr);
        const int x = kPageX + 190, y = kCompanionY + 100;  // meca slot 11
        result = c.op == COMPANION1 ? window->OnCompanionPageInput1(x, y, c.companion, companion, 0)
                                    : window->OnCompanionPageInput2(x, y, c.companion, companion, 0);
        EXPECT_EQ(+Picked(*window).iAnchor, 11);
      }
      EXPECT_EQ(result, 1);
      EXPECT_EQ(+Picked(*window).iItemId, kPlain);
      for (int slot : {0, 11})
        if (m_me.m_hEquip[slot].Get()) m_me.m_hEquip[slot].Set(nullptr);
      if (m_pCompanion) m_pCompanion->m_hEquip[11].Set(nullptr);
      for (BCVoObjectDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
      m_defs.clear();
    }
  }
}

// In the Quarv edition the own listings take an item that only that
// edition exempts; the market refuses it with 405 and keeps its entry.
TEST_F(ConsignmentPageInputTest, OnlyTheOwnListingsTakeTheQuarvExemptItems) {
  g_iNationCode = 1;
  ASSERT_TRUE(IsNation1NoTradeItemId(kQuarvOnly));
  Wear(m_me, 0, kQuarvOnly, nullptr, WornSpec{.tradeValue = 2});
  BCPanel* own = &m_own;
  BCPanel* market = &m_market;
  EXPECT_EQ(own->OnCharPageInput1(kPageX + 40, kPageY + 150, &m_me, 0), 1);
  EXPECT_EQ(+Picked(m_own).iItemId, kQuarvOnly);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  EXPECT_EQ(market->OnCharPageInput1(kPageX + 40, kPageY + 150, &m_me, 0), 0);
  EXPECT_EQ(+Picked(m_market).iItemId, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(kNoTradeText));
}

}  // namespace
