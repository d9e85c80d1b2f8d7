// The conversion windows' equipment page: the empty slot-1 box gives the
// two-handed item of slot 0 with cell 0; a locked worn item is refused with
// 743 and a worn fishing rod with 807; items of other classes are passed
// over; on the meca companion's shared box the later row (slot 7) wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "support/numbered_texts.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/conversion_panels.h"
#include "windows/itemproc/crystal_panel.h"
#include "windows/itemproc/grade_panel.h"
#include "windows/itemproc/joker_marble_panel.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

class ConversionPageTest : public ::testing::Test, public EquipPageWorld {
 protected:
  void SetUp() override {
    g_iNationCode = 0;
    InitUILayout();
    const int texts[] = {462, 481, 743, 807, 1789};
    InsertNumberedTexts(texts);
    InitChatQueues();
    g_bZoneActive = 1;
    m_panel.m_iLeft = kWindowX;
    m_panel.m_iTop = kWindowY;
    m_panel.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
    m_crystal.m_iLeft = kWindowX;
    m_crystal.m_iTop = kWindowY;
    m_crystal.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
    m_grade.m_iLeft = kWindowX;
    m_grade.m_iTop = kWindowY;
    m_grade.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
    m_joker.m_iLeft = kWindowX;
    m_joker.m_iTop = kWindowY;
    m_joker.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
  }
  void TearDown() override {
    StopWorld();
    g_bZoneActive = 0;
  }
  BCEquipment* WearClass(BCVoUnit& wearer, int slot, int id, int itemClass, const WornSpec& spec = {}) {
    BCEquipment* item = Wear(wearer, slot, id, nullptr, spec);
    static_cast<BCEquipmentDef*>(item->m_pDef)->m_iItemClass = itemClass;
    return item;
  }

  BCRareJewel2ItemPanel m_panel;
  BCCrystal2ItemPanel m_crystal;
  BCGrade2ItemPanel m_grade;
  BCJokerLuckyMarbleItemPanel m_joker;
};

// The 12000 page: slot 0's box at P+(22,97)-(71,196), slot 1's at
// P+(190,97)-(239,196).
TEST_F(ConversionPageTest, CharacterPageRules) {
  struct Case {
    const char* name;
    int itemClass, twoHanded, expiry;
    int dx;  // which box is clicked
    int result, heldId, heldCell;
    std::vector<std::string> lines;
  } cases[] = {
      {"two-handed from the empty slot-1 box", 2, 1, 0, 200, 1, 40200, 0, {}},
      {"one-handed: slot 1 gives nothing", 2, 0, 0, 200, 1, 0, 0, {}},
      {"slot 0 itself", 3, 0, 0, 30, 1, 40200, 0, {}},
      {"class 1 is taken", 1, 0, 0, 30, 1, 40200, 0, {}},
      {"class 5 is passed over", 5, 0, 0, 30, 1, 0, 0, {}},
      {"locked", 2, 0, 2, 30, 0, 0, 0, {"text 743"}},
      {"fishing rod", 11, 0, 0, 30, 0, 0, 0, {"text 807"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld(12000);
    WearClass(m_me, 0, 40200, c.itemClass, {.twoHanded = c.twoHanded, .expiryKind = c.expiry});
    m_panel.m_heldSlot = {};
    EXPECT_EQ(m_panel.OnCharPageInput1(kPageX + c.dx, kPageY + 150, &m_me, 0), c.result);
    EXPECT_EQ(TakeSystemChatLines(), c.lines);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.heldId);
    if (c.heldId) {
      EXPECT_EQ(m_panel.m_heldSlot.iCell, c.heldCell);
      EXPECT_EQ(m_panel.m_heldSlot.bySource, 1);
    }
    StopWorld();
  }
}

// Meca rows 1 and 2 (slots 5 and 7) share C+(163,39)-(214,66): slot 7's
// item is the one held.
TEST_F(ConversionPageTest, MecaSharedBoxLaterRowWins) {
  StartWorld(10000);
  BCVoUnit* meca = BringCompanion(10001);
  WearClass(*meca, 5, 40305, 2);
  WearClass(*meca, 7, 40307, 3);
  const int cy = CompanionPageOriginY(&m_panel);
  EXPECT_EQ(cy, kPageY + 300);
  EXPECT_EQ(m_panel.OnCharPageInput4(kPageX + 180, cy + 50, &m_me, 0), 1);
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, 40307);
  EXPECT_EQ(m_panel.m_heldSlot.iCell, 7);
  EXPECT_EQ(m_panel.m_heldSlot.bySource, 2);
}
// The crystal window's pages only refuse: class 1 and convertible worn
// items with 1789, any state with 743 (state 1 on the meca driver's own
// rows goes on to the class tests), other items pass.
TEST_F(ConversionPageTest, CrystalPagesOnlyRefuse) {
  struct Case {
    const char* name;
    int kind, itemClass, expiry;
    int result;
    std::vector<std::string> lines;
  } cases[] = {
      {"class 1", 12000, 1, 0, 0, {"text 1789"}},
      {"class 5 passes", 12000, 5, 0, 1, {}},
      {"state 1 on the 12000 page", 12000, 5, 1, 0, {"text 743"}},
      {"state 1 on the driver's own row", 10000, 5, 1, 1, {}},
      {"state 1 class 1 on the driver's own row", 10000, 1, 1, 0, {"text 1789"}},
      {"state 2 on the driver's own row", 10000, 5, 2, 0, {"text 743"}},
      {"fishing rod", 12000, 11, 0, 0, {"text 807"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld(c.kind);
    WearClass(m_me, 0, 40200, c.itemClass, {.expiryKind = c.expiry});
    // Slot 0's box: P+(22,97)-(71,196) on the 12000 page, P+(24,109)-(73,183) on the 10000 page.
    const int result = c.kind == 12000 ? m_crystal.OnCharPageInput1(kPageX + 30, kPageY + 150, &m_me, 0)
                                       : m_crystal.OnCharPageInput4(kPageX + 30, kPageY + 150, &m_me, 0);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(TakeSystemChatLines(), c.lines);
    EXPECT_EQ(m_crystal.m_heldSlot.iItemId, 0) << "nothing is taken";
    StopWorld();
  }
}
// The grade window takes nothing from the pages: an occupied box adds 481,
// an equipment box of the 13000 page 462; an empty box adds nothing.
TEST_F(ConversionPageTest, GradePagesOnlyRefuse) {
  struct Case {
    const char* name;
    int kind;
    bool worn;
    std::vector<std::string> lines;
  } cases[] = {
      {"12000 page", 12000, true, {"text 481"}},
      {"13000 page equipment", 13000, true, {"text 462"}},
      {"empty box", 12000, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld(c.kind);
    if (c.worn) WearClass(m_me, 0, 40200, 2);
    // Slot 0's box: P+(22,97)-(71,196) on the 12000 page, P+(23,101)-(72,175) on the 13000 page.
    const int result = c.kind == 12000 ? m_grade.OnCharPageInput1(kPageX + 30, kPageY + 150, &m_me, 0)
                                       : m_grade.OnCharPageInput2(kPageX + 30, kPageY + 150, &m_me, 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(TakeSystemChatLines(), c.lines);
    EXPECT_EQ(m_grade.m_heldSlot.iItemId, 0);
    StopWorld();
  }
}
// The joker window picks worn class 2 and 3 items with the processing
// flag: the empty slot-1 box gives the two-handed slot-0 item with cell 0.
TEST_F(ConversionPageTest, JokerPicksWornItems) {
  struct Case {
    const char* name;
    int itemClass, flag, dx;
    int heldId, heldCell;
  } cases[] = {
      {"two-handed from the slot-1 box", 2, 1, 200, 40200, 0},
      {"slot 0 itself", 3, 1, 30, 40200, 0},
      {"no processing flag", 3, 0, 30, 0, 0},
      {"class 1", 1, 1, 30, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWorld(12000);
    BCEquipment* item = WearClass(m_me, 0, 40200, c.itemClass, {.twoHanded = 1});
    static_cast<BCEquipmentDef*>(item->m_pDef)->m_byProcessFlag = uint8_t(c.flag);
    m_joker.m_heldSlot = {};
    EXPECT_EQ(m_joker.OnCharPageInput1(kPageX + c.dx, kPageY + 150, &m_me, 0), 1);
    EXPECT_EQ(m_joker.m_heldSlot.iItemId, c.heldId);
    if (c.heldId) {
      EXPECT_EQ(m_joker.m_heldSlot.iCell, c.heldCell);
      EXPECT_EQ(m_joker.m_heldSlot.bySource, 1);
    }
    StopWorld();
  }
}
}  // namespace
