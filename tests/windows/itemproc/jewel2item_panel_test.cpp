// The jewel-to-item window on the null device: the placing table for left
// and right clicks (the Korean 49337 rows and the ids that stay staged),
// what the second grid gives, the marked cell's 743, the pages that only
// refuse, and the answer line with unsigned values that empties only the
// material.
#include "windows/itemproc/jewel2item_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "bag_grid_window_fixture.h"
#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "ui/button.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui_layout.h"

namespace {
constexpr int kJewel = 48004, kKorean = 49337, kMaterial = 47956, kInput = 40020, kRod = 40021, kStay = 48316,
              kStayRod = 49677, kOther = 40022;

class Jewel2ItemTest : public BagGridWindowWorld<BCJewel2ItemPanel> {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 63, 64, 743};
    InsertNumberedTexts(kTexts);
    PlaceBagGrid();
    Def(kJewel, {.itemClass = 1});
    Def(kKorean, {});
    Def(kMaterial, {});
    Def(kInput, {.itemClass = 2});
    static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(kInput)))->m_byProcessFlag = 1;
    Def(kRod, {.itemClass = 11});
    Def(kStay, {.itemClass = 1});
    Def(kStayRod, {.itemClass = 11});
    Def(kOther, {.itemClass = 5});
    OpenWindow(JEWEL2ITEM_PANEL_ID);
  }
  void TearDown() override {
    CloseWindow(JEWEL2ITEM_PANEL_ID);
    g_iNationCode = 0;
    CardWindowWorld::TearDown();
  }
};

// Where each staged item goes: 'm' main, 'i' input 0, 'x' material, '-'
// stays staged; by a left click on its own slot and by a right click on
// an empty spot of the window.
TEST_F(Jewel2ItemTest, PlacingTable) {
  struct Case {
    const char* name;
    int id;
    int nation;
    char left, right, rightOnMain;
  } cases[] = {
      {"material", kMaterial, 0, 'x', 'x', 'x'},
      {"class 1", kJewel, 0, 'm', 'm', 'm'},
      {"class 1 with a staying id", kStay, 0, 'm', 'm', 'm'},
      {"jewel input", kInput, 0, 'i', 'i', 'i'},
      {"class 11", kRod, 0, 'i', 'i', 'i'},
      {"class 11 with a staying id", kStayRod, 0, '-', '-', '-'},
      {"49337 in the Korean edition", kKorean, 0, 'm', '-', 'm'},
      {"other class", kOther, 0, '-', '-', '-'},
  };
  int cell = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_iNationCode = c.nation;
    ++cell;
    Put(c.id, cell);
    struct Road {
      char expect;
      bool right;
      int x, y;
    } roads[] = {
        {c.left, false, 0, 0},
        {c.right, true, Bx(200), By(110)},
        {c.rightOnMain, true, Bx(150), By(30)},
    };
    for (const Road& road : roads) {
      m_panel.OpenWith(0);
      int x = road.x, y = road.y;
      if (!road.right) {
        // Its own slot, or the main slot for an item that stays.
        x = c.left == 'i' ? Bx(40) : c.left == 'x' ? Bx(150) : Bx(150);
        y = c.left == 'i' ? By(40) : c.left == 'x' ? By(60) : By(30);
        m_panel.OnLButtonUp(X(cell), Y(cell));
        // Every item but the other class is staged, the staying ids too.
        if (c.id != kOther) {
          ASSERT_EQ(m_panel.m_heldSlot.iItemId, c.id) << "staged";
        }
        m_panel.OnLButtonUp(x, y);
      } else {
        m_panel.OnRButtonUp(X(cell), Y(cell));
        m_panel.OnRButtonUp(x, y);
      }
      const int main = m_panel.m_mainSlot.iItemId, in0 = m_panel.m_inputSlots[0].iItemId,
                extra = m_panel.m_extraSlot.iItemId;
      const char got = main ? 'm' : in0 ? 'i' : extra ? 'x' : '-';
      EXPECT_EQ(got, road.expect) << (road.right ? "right" : "left") << " at " << x << "," << y;
      EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, 0) << "input 1 is never filled";
    }
  }
}

// Outside the Korean edition 49337 is not staged, so nothing places it.
TEST_F(Jewel2ItemTest, KoreanJewelOutsideTheKoreanEdition) {
  g_iNationCode = 2;
  Put(kKorean, 1);
  m_panel.OnLButtonUp(X(1), Y(1));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  m_panel.OnRButtonUp(X(1), Y(1));
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, 0);
}

TEST_F(Jewel2ItemTest, SecondGridGivesClassOneAndMaterialsWithSourceThree) {
  Put(kJewel, 1, {}, true);
  Put(kInput, 2, {}, true);
  Put(kMaterial, 3, {}, true);
  m_panel.OnLButtonUp(BagX(2), BagY(2));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  m_panel.OnLButtonUp(BagX(1), BagY(1));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kJewel);
  EXPECT_EQ(m_panel.m_heldSlot.bySource, 3);
  m_panel.OnLButtonUp(BagX(3), BagY(3));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kMaterial);
}

TEST_F(Jewel2ItemTest, MarkedBagItemGives743) {
  Put(kJewel, 1, {.tieValue = 1234});
  EXPECT_EQ(m_panel.OnLButtonUp(X(1), Y(1)), 0);
  EXPECT_EQ(m_panel.OnRButtonUp(X(1), Y(1)), 0);
  EXPECT_EQ(TakeSystemChatLines(), (std::vector<std::string>{"text 743", "text 743"}));
}

TEST_F(Jewel2ItemTest, AnswersKeepTheJewelAndItemAndEmptyTheMaterial) {
  struct Case {
    uint8_t code;
    uint16_t before, after;
    std::string line;
  } cases[] = {
      {0, 40000, 65535, "text 63[40000 ---> 65535]"},
      {1, 1, 0, "text 64[1 ---> 0]"},
      {2, 0, 0, "text 54"},
      {3, 0, 0, "text 12"},
      {200, 0, 0, "text 55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    m_panel.m_mainSlot = {kJewel, 0, 1, 0};
    m_panel.m_inputSlots[0] = {kInput, 0, 2, 0};
    m_panel.m_extraSlot = {kMaterial, 0, 3, 0};
    g_itemConvertResult.byCode = c.code;
    g_itemConvertResult.wBefore = c.before;
    g_itemConvertResult.wAfter = c.after;
    g_itemConvertResult.iValue = 0;
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(TakeBox(), "box:" + c.line);
    EXPECT_EQ(m_panel.m_mainSlot.iItemId, kJewel);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kInput);
    EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
  }
  m_panel.Close();
  g_itemConvertResult.iValue = 0;
  m_panel.Poll();
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{}) << "a closed window shows nothing";
}
}  // namespace

// The jewel's price is taxed at the second castle rate, and the castle's
// own side (its guild or its alliance, in any case) pays the bare price.
TEST_F(Jewel2ItemTest, PriceAtTheSecondRateAndUntaxedForTheCastleSide) {
  constexpr int kPricedJewel = 49138, kPlainItem = 44285;
  Def(kPricedJewel, {.itemClass = 1, .fee = 1000});
  Def(kPlainItem, {.itemClass = 2});
  int32_t saved[TAX_RATE_COUNT];
  for (int i = 0; i < TAX_RATE_COUNT; ++i) saved[i] = g_aiTaxRate[i];
  g_aiTaxRate[0] = 50;
  g_aiTaxRate[1] = 10;
  g_aiTaxRate[2] = 70;
  struct Case {
    const char *name, *ownerGuild, *ownerAlliance, *myGuild, *myAlliance;
    int64_t money;
    bool sent;
  } cases[] = {
      {"1000 at 10 % asks 1100", "", "", "Hawks", "North", 1099, false},
      {"1100 is enough", "", "", "Hawks", "North", 1100, true},
      {"the owning guild in another case", "HAWKS", "", "Hawks", "North", 1000, true},
      {"the owning alliance", "Crows", "north", "Hawks", "North", 1000, true},
      {"another guild pays the tax", "Crows", "South", "Hawks", "North", 1000, false},
      {"a guildless player and no owner alliance", "Crows", "", "", "", 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    snprintf(g_szCastleGuild, sizeof g_szCastleGuild, "%s", c.ownerGuild);
    snprintf(g_szCastleAlliance, sizeof g_szCastleAlliance, "%s", c.ownerAlliance);
    m_me.SetGuildName(c.myGuild);
    m_me.SetGuildYonhabName(c.myAlliance);
    m_me.m_i64Money = c.money;
    PlatAdvanceFakeClock(1001);
    m_panel.m_mainSlot = {kPricedJewel, 0, 1, 0};
    m_panel.m_inputSlots[0] = {kPlainItem, 0, 2, 0};
    OnJewel2ItemButton(0, 0, nullptr);
    EXPECT_EQ(TakeSent().iMsgId, c.sent ? 45 : -1);
    EXPECT_EQ(TakeBox(), c.sent ? "" : "box:text 12");
  }
  g_szCastleGuild[0] = g_szCastleAlliance[0] = '\0';
  m_me.SetGuildName("");
  m_me.SetGuildYonhabName("");
  for (int i = 0; i < TAX_RATE_COUNT; ++i) g_aiTaxRate[i] = saved[i];
}
