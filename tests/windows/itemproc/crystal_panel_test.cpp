// The crystal-to-item window on the null device: what each grid gives (a
// convertible item only with bonus 300 or 200 and only from the main bag),
// where drops and right clicks place, the locked cell's 743, the request's
// crystal-group rule (1128, 1129) and its 28-byte 329, the answer line
// "[before ---> after]" with unsigned values that empties only the crystal
// and material slots, and the visibility the right-click rules ask.
#include "windows/itemproc/crystal_panel.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/unit_globals.h"
#include "bag_grid_window_fixture.h"
#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "ui/button.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/ui_layout.h"

namespace {
// Drives the conversion window through simulated clicks and checks what they lead to: the panel's
// slots, the chat line or box shown, and the packet sent. Put fills a cell, a left click moves the
// item through m_heldSlot into a slot, and a right click places it at once. OnRequestCrystal2Item
// then works from the slots, while Poll takes the answer from g_itemConvertResult. Tax rates,
// castle guild and the fake clock are globals that influence a request, so they are set before the
// press.
constexpr int kCrystalA = 48325, kCrystalB = 48326, kMaterial = 47956;
constexpr int kItem2 = 40010, kItem3 = 40011;

class CrystalPanelTest : public BagGridWindowWorld<BCCrystal2ItemPanel> {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 743, 1128, 1129, 1130, 1131};
    InsertNumberedTexts(kTexts);
    PlaceBagGrid();
    Def(kCrystalA, {.itemClass = CRYSTAL_ITEM_CLASS});
    Def(kCrystalB, {.itemClass = CRYSTAL_ITEM_CLASS});
    Def(kMaterial, {});
    Def(kItem2, {.itemClass = 2});
    Def(kItem3, {.itemClass = 3});
    // Both items carry the process flag, so a refused click in the tests below comes from the
    // bonus or the grid, not from a missing flag.
    for (int id : {kItem2, kItem3})
      static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)))->m_byProcessFlag = 1;
    m_me.m_i64Money = 1000000;
    OpenWindow(CRYSTAL2ITEM_PANEL_ID);
  }
  void TearDown() override {
    CloseWindow(CRYSTAL2ITEM_PANEL_ID);
    CardWindowWorld::TearDown();
  }
  // Two left releases make one move: the first picks the cell's item into m_heldSlot, the second
  // drops it at the given offset. A drop the target refuses leaves the item held.
  void PickDrop(int cell, int dx, int dy) {
    m_panel.OnLButtonUp(X(cell), Y(cell));
    m_panel.OnLButtonUp(Bx(dx), By(dy));
  }
};

TEST_F(CrystalPanelTest, GridsGiveCrystalsMaterialsAndConvertibleItems) {
  // Class 2 is tried around 300 attack (299 refused, 300 taken) and class 3 at 200 defence. The
  // last two rows use the second grid, where a crystal passes but the same item with bonus 300
  // does not.
  struct Case {
    const char* name;
    int id;
    CellSpec cell;
    bool second;
    bool taken;
  } cases[] = {
      {"crystal", kCrystalA, {}, false, true},
      {"material", kMaterial, {}, false, true},
      {"item with bonus 299", kItem2, {.attackPlus = 299}, false, false},
      {"item with bonus 300", kItem2, {.attackPlus = 300}, false, true},
      {"item with bonus 200", kItem3, {.defencePlus = 200}, false, true},
      {"crystal from the second grid", kCrystalB, {}, true, true},
      {"convertible item from the second grid", kItem2, {.attackPlus = 300}, true, false},
  };
  int cell = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++cell;
    Put(c.id, cell, c.cell, c.second);
    // Cleared so that a pick left from the previous case cannot be mistaken for one made by this
    // click.
    m_panel.m_heldSlot = {};
    EXPECT_EQ(m_panel.OnLButtonUp(c.second ? BagX(cell) : X(cell), c.second ? BagY(cell) : Y(cell)), 1);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.taken ? c.id : 0);
    if (c.taken) {
      EXPECT_EQ(m_panel.m_heldSlot.bySource, c.second ? 3 : 0);
    }
  }
}

TEST_F(CrystalPanelTest, AnyCellStateIsRefused) {
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    Put(kCrystalA, state, {.tieFlag = state});
    EXPECT_EQ(m_panel.OnLButtonUp(X(state), Y(state)), 0);
    EXPECT_EQ(m_panel.OnRButtonUp(X(state), Y(state)), 0);
    EXPECT_EQ(TakeSystemChatLines(), (std::vector<std::string>{"text 743", "text 743"}));
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  }
}

TEST_F(CrystalPanelTest, DropsAndRightClicksPlaceByKind) {
  Put(kCrystalA, 1);
  Put(kMaterial, 2);
  Put(kItem2, 3, {.attackPlus = 300});
  PickDrop(3, 12, 12);
  EXPECT_EQ(m_panel.m_inputSlots[1].iItemId, kItem2) << "B+(12,12) is only in item slot 1";
  PickDrop(3, 40, 40);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem2) << "B+(40,40) is in both: slot 0";
  PickDrop(1, 40, 40);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kCrystalA) << "a crystal only goes to its own slot";
  // No new pick is needed: the crystal refused by the item slots one step earlier is still held
  // and now lands in its own slot.
  m_panel.OnLButtonUp(Bx(150), By(30));
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, kCrystalA);
  EXPECT_EQ(m_panel.m_mainSlot.iCell, 1);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
  m_panel.ResetSlots();
  m_panel.OnRButtonUp(X(1), Y(1));
  m_panel.OnRButtonUp(X(2), Y(2));
  m_panel.OnRButtonUp(X(3), Y(3));
  EXPECT_EQ(m_panel.m_mainSlot.iItemId, kCrystalA);
  EXPECT_EQ(m_panel.m_extraSlot.iItemId, kMaterial);
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem2);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 0);
}

TEST_F(CrystalPanelTest, RequestByCrystalGroup) {
  struct Case {
    // Crystal A goes with the class 2 item and is refused for class 3; crystal B is refused for
    // class 2 with a different text.
    int crystal, item;
    const char* box;
  } cases[] = {
      {kCrystalA, kItem3, "box:text 1128"},
      {kCrystalB, kItem2, "box:text 1129"},
      {kCrystalA, kItem2, ""},
  };
  Put(kCrystalA, 1);
  Put(kCrystalB, 4);
  Put(kMaterial, 2);
  Put(kItem2, 3, {.attackPlus = 300});
  Put(kItem3, 5, {.attackPlus = 300});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    PlatAdvanceFakeClock(1001);
    const int crystalCell = c.crystal == kCrystalA ? 1 : 4, itemCell = c.item == kItem2 ? 3 : 5;
    m_panel.ResetSlots();
    m_panel.OnRButtonUp(X(crystalCell), Y(crystalCell));
    m_panel.OnRButtonUp(X(itemCell), Y(itemCell));
    m_panel.OnRButtonUp(X(2), Y(2));
    OnRequestCrystal2Item(0, 0, nullptr);
    const SentPacket sent = TakeSent();
    EXPECT_EQ(TakeBox(), c.box);
    if (*c.box) {
      EXPECT_EQ(sent.iMsgId, -1);
      continue;
    }
    EXPECT_EQ(sent.iMsgId, 329);
    // Seven words make the 28 bytes. For the accepted case they are 48325, 1, 0, 40010, 3, 0,
    // 47956: id, cell and a zero for crystal and item, then the material's id alone, without its
    // cell 2.
    EXPECT_EQ(sent.body, WordBytes({uint32_t(c.crystal), uint32_t(crystalCell), 0, uint32_t(c.item), uint32_t(itemCell),
                                    0, uint32_t(kMaterial)}));
    OnRequestCrystal2Item(0, 0, nullptr);
    EXPECT_EQ(TakeSent().iMsgId, -1) << "a second press within 1000 ms";
  }
}

// Item slot 1 alone sends nothing.
TEST_F(CrystalPanelTest, ItemSlotOneAloneSendsNothing) {
  Put(kCrystalA, 1);
  Put(kItem2, 3, {.attackPlus = 300});
  m_panel.OnRButtonUp(X(1), Y(1));
  // A right click would fill item slot 0 first, so the item is dropped by hand at the point that
  // belongs to slot 1 alone.
  PickDrop(3, 12, 12);
  ASSERT_EQ(m_panel.m_inputSlots[1].iItemId, kItem2);
  OnRequestCrystal2Item(0, 0, nullptr);
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), "");
}

TEST_F(CrystalPanelTest, AnswersShowValuesAndEmptyCrystalAndMaterial) {
  struct Case {
    uint8_t code;
    // Values above 32767 such as 40000 and 65535 would print as negative numbers if the line
    // treated them as signed 16-bit.
    uint16_t before, after;
    std::string line;
  } cases[] = {
      {0, 40000, 65535, "text 1130[40000 ---> 65535]"},
      {1, 3, 2, "text 1131[3 ---> 2]"},
      {2, 0, 0, "text 54"},
      {3, 0, 0, "text 12"},
      {7, 0, 0, "text 55"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    m_panel.m_mainSlot = {kCrystalA, 0, 1, 0};
    m_panel.m_inputSlots[0] = {kItem2, 0, 3, 0};
    m_panel.m_extraSlot = {kMaterial, 0, 2, 0};
    g_itemConvertResult.byCode = c.code;
    g_itemConvertResult.wBefore = c.before;
    g_itemConvertResult.wAfter = c.after;
    g_itemConvertResult.iValue = 0;
    m_panel.Poll();
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(TakeBox(), "box:" + c.line);
    EXPECT_EQ(m_panel.m_mainSlot.iItemId, 0);
    EXPECT_EQ(m_panel.m_extraSlot.iItemId, 0);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem2) << "the converted item stays";
    EXPECT_EQ(g_itemConvertResult.iValue, PANEL_RESULT_NONE);
  }
}

// The line is cut within its buffer and always ends.
TEST_F(CrystalPanelTest, ConversionLineIsBounded) {
  const std::string text(300, 'a');
  char line[32];
  // Fills the buffer with non-zero bytes, so a length of 31 in 32 bytes shows that the function
  // wrote the terminator itself.
  std::memset(line, 'x', sizeof line);
  FormatConversionLine(line, sizeof line, text.c_str(), 1, 2);
  EXPECT_EQ(std::strlen(line), sizeof line - 1);
  FormatConversionLine(line, sizeof line, nullptr, 65535, 0);
  EXPECT_STREQ(line, "[65535 ---> 0]");
}

TEST_F(CrystalPanelTest, VisibilityForTheRightClickRules) {
  EXPECT_EQ(UIIsCrystalPanelVisible(), 1);
  OnCloseCrystal2ItemPanel(0, 0, nullptr);
  EXPECT_EQ(m_panel.m_bVisible, 0);
  EXPECT_EQ(UIIsCrystalPanelVisible(), 0);
}
// The crystal's price is taxed at the third castle rate: 1000 at 10 %
// asks 1100; the other two rates play no part, and the owning guild pays
// the bare price.
TEST_F(CrystalPanelTest, PriceUsesTheThirdCastleRate) {
  int32_t saved[TAX_RATE_COUNT];
  // The rates are process-wide, so they are kept here and put back at the end; the checks in
  // between use EXPECT, which does not leave the function early.
  for (int i = 0; i < TAX_RATE_COUNT; ++i) saved[i] = g_aiTaxRate[i];
  constexpr int kPricedCrystal = 48327;
  Def(kPricedCrystal, {.itemClass = CRYSTAL_ITEM_CLASS, .fee = 1000});
  Put(kPricedCrystal, 1);
  Put(kItem2, 3, {.attackPlus = 300});
  struct Case {
    // With rate 10 a price of 1000 becomes 1000 + 100 = 1100, so 1099 fails and 1100 passes. Rates
    // of 50 in the first two places leave 1000 enough. The player is in Hawks: with Hawks as
    // castle guild 1000 suffices, with Crows it does not.
    int rates[3];
    int64_t money;
    bool sent;
    const char* castleGuild = "";
  } cases[] = {
      {{0, 0, 10}, 1099, false},         {{0, 0, 10}, 1100, true},           {{50, 50, 0}, 1000, true},
      {{0, 0, 10}, 1000, true, "Hawks"}, {{0, 0, 10}, 1000, false, "Crows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    for (int i = 0; i < 3; ++i) g_aiTaxRate[i] = c.rates[i];
    snprintf(g_szCastleGuild, sizeof g_szCastleGuild, "%s", c.castleGuild);
    m_me.SetGuildName("Hawks");
    PlatAdvanceFakeClock(1001);
    m_me.m_i64Money = c.money;
    m_panel.ResetSlots();
    // No material is placed here, so these sends also show that a request goes out without one.
    m_panel.OnRButtonUp(X(1), Y(1));
    m_panel.OnRButtonUp(X(3), Y(3));
    OnRequestCrystal2Item(0, 0, nullptr);
    EXPECT_EQ(TakeSent().iMsgId, c.sent ? 329 : -1);
    EXPECT_EQ(TakeBox(), c.sent ? "" : "box:text 12");
  }
  for (int i = 0; i < TAX_RATE_COUNT; ++i) g_aiTaxRate[i] = saved[i];
  g_szCastleGuild[0] = '\0';
  m_me.SetGuildName("");
}
}  // namespace
