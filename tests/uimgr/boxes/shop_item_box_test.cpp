// The NPC shop's item box: its refusal, the lines of the plain and the stat
// layout, the grade line, the special items and the buttons, with a text
// table in which every text reads as its own id, so each line shows which
// texts it took and in what order.
#include "uimgr/boxes/shop_item_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "support/numbered_texts.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/npc/shop_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/gm_switches.h"

namespace {
// An item definition whose trade kind (the restriction) the test chooses.
class BoxItemDef : public BCEquipmentDef {
 public:
  // Sets the id and a default name. With the restriction at 0, the item is shown unless a test
  // changes it.
  explicit BoxItemDef(int id) : BCEquipmentDef(&g_bcVoDefMgr, id) {
    m_iDefId = id;
    m_pszName = "Name";
  }
  int GetTradeKind() override { return m_iRestriction; }
  int m_iRestriction = 0;
};

class ShopItemBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, and map nodes do not move, so the pointers given to the text list stay valid. The
    // strings are made in the first test, but inserted again after each Init.
    static std::map<int, std::string> texts;
    g_bcTextList.Init(2000);
    for (int id = 1; id < 2000; ++id) {
      std::string& text = texts[id];
      if (text.empty()) text = std::to_string(id);
      g_bcTextList.Insert(id, text.c_str());
    }
    g_bZoneActive = 1;
    // Taking the lines also empties them, so messages from an earlier test are not counted in this
    // one.
    TakeSystemChatLines();
    g_iNationCode = 0;
    g_bGmPowerUser = 0;
  }
  void TearDown() override {
    g_iNationCode = 0;
    g_bGmPowerUser = 0;
    g_bZoneActive = 0;
  }
  // The box of the buy side, or empty lines when it was refused.
  ShopItemBoxText Build(BCVoObjectDef* def, ShopItemCell cell = {}, int sellSide = 0) {
    ShopItemBoxText text;
    // The return value goes into m_iBuilt because Build hands back the text. A test that cares
    // about refusal must read m_iBuilt before the next Build.
    m_iBuilt = BuildShopItemBox(def, cell, sellSide, 2, 17, 0, 0, &text);
    return text;
  }
  // Uses the program's own formatter, so the tests check where the grade text goes without
  // repeating its wording.
  static std::string GradeText(int grade) {
    char text[256] = {};
    FormatItemGradeText(grade, text, sizeof text);
    return text;
  }
  int m_iBuilt = 0;
};

TEST_F(ShopItemBoxTest, RestrictedItemsAreRefusedByEdition) {
  BoxItemDef def(47100);
  struct Case {
    int nation, restriction, powerUser, shown;
  };
  // Power-user mode lifts restriction 1 in nation 0, but not restriction 4 in nation 3. Nation 3
  // also shows restriction 1 to anyone, so the same kind can be refused in one edition and sold in
  // another.
  const Case cases[] = {{0, 1, 0, 0}, {0, 1, 1, 1}, {4, 2, 0, 0}, {3, 1, 0, 1},
                        {3, 3, 0, 0}, {3, 4, 1, 0}, {0, 0, 0, 1}, {2, 5, 0, 0}};
  for (const Case& c : cases) {
    // Makes one number per case for the failure message: nation 3, restriction 4 and power user 1
    // give 341.
    SCOPED_TRACE(c.nation * 100 + c.restriction * 10 + c.powerUser);
    g_iNationCode = c.nation;
    g_bGmPowerUser = c.powerUser;
    def.m_iRestriction = c.restriction;
    Build(&def);
    EXPECT_EQ(m_iBuilt, c.shown);
    // A refusal adds exactly one line, text 403, and a shown item adds none. Taking the lines here
    // also clears them for the next case.
    EXPECT_EQ(TakeSystemChatLines(), c.shown ? std::vector<std::string>{} : std::vector<std::string>{"403"});
  }
}

TEST_F(ShopItemBoxTest, PlainLayoutShowsClassesLevelAndPrices) {
  BoxItemDef def(47101);
  // Five bits give only four names: 0x800 adds nothing beside 0x10, and gives 395 when it stands
  // alone. The names do not follow bit order either, as 1146 comes before 21.
  def.m_iClassMask = 0x1 | 0x4 | 0x400 | 0x10 | 0x800;
  def.m_iRequiredLevel = 30;
  def.m_iPriceA = 1234567;
  // Too large for 32 bits, so a price cut to an int on its way to the line would show here.
  def.m_iPriceB = 5000000000LL;
  ShopItemCell cell;
  // The upper level comes from the cell and the lower one from the definition. Without a limit in
  // the cell, the line is just 30.
  cell.iLevelLimit = 60;
  ShopItemBoxText box = Build(&def, cell);
  ASSERT_EQ(m_iBuilt, 1);
  EXPECT_STREQ(box.aszLines[0], "Name");
  EXPECT_STREQ(box.aszLines[1], "16: 17,19,1146,21");
  EXPECT_STREQ(box.aszLines[2], "22: 30-60");
  EXPECT_STREQ(box.aszLines[3], "27: 1,234,567 28: 5,000,000,000 ");
  // Only one of the two last class bits names its own class.
  def.m_iClassMask = 0x800;
  def.m_iPriceA = 0;
  box = Build(&def);
  EXPECT_STREQ(box.aszLines[1], "16: 395");
  EXPECT_STREQ(box.aszLines[2], "22: 30");
  EXPECT_STREQ(box.aszLines[3], "28: 5,000,000,000 ") << "a free item shows no buy price";
  // The buttons: buy with the definition's id, close.
  EXPECT_STREQ(box.apszChoices[0], "36");
  EXPECT_STREQ(box.apszChoices[1], "37");
  EXPECT_EQ(box.aActions[0].pfnCallback, OnShopBuyChoice);
  EXPECT_EQ(box.aActions[0].iArg1, 47101);
  EXPECT_EQ(box.aActions[1].pfnCallback, OnShopItemBoxClose);
}

TEST_F(ShopItemBoxTest, StatLayoutJoinsItsPartsAndSkipsAPotionsStats) {
  BoxItemDef armour(47102);
  armour.m_iBaseStatA = 40;
  armour.m_iMaxDurability = 90;
  armour.m_aiStats[0] = 5;  // bonus stat A
  armour.m_iPriceA = 100;
  ShopItemCell cell;
  cell.iAttackBonus = 2;
  cell.iStatBonus = 3;
  ShopItemBoxText box = Build(&armour, cell);
  // The +5 is the item's own bonus stat and the +2 the cell's attack bonus. After them come the
  // base stat 40 and the cell's stat bonus of 3.
  EXPECT_STREQ(box.aszLines[3], "155: +5 +2 25: 40+3 ");
  EXPECT_STREQ(box.aszLines[4], "26: 90/90");
  EXPECT_STREQ(box.aszLines[5], "27: 100 ");
  // A potion with a base stat: no stat part, no durability line.
  BoxItemDef potion(47701);
  potion.m_iBaseStatA = 40;
  potion.m_iMaxDurability = 90;
  potion.m_iPriceA = 10;
  box = Build(&potion);
  EXPECT_STREQ(box.aszLines[3], "");
  EXPECT_STREQ(box.aszLines[4], "");
  EXPECT_STREQ(box.aszLines[5], "27: 10 ");
  // The (0,0) group without an attack bonus keeps the bare label.
  BoxItemDef fixed(49296);
  box = Build(&fixed);
  EXPECT_STREQ(box.aszLines[3], "23: ");
  cell = {};
  cell.iAttackBonus = 7;
  box = Build(&fixed, cell);
  EXPECT_STREQ(box.aszLines[3], "23: (0,0)+7 ");
}

TEST_F(ShopItemBoxTest, GradeLineByItemLevel) {
  BoxItemDef def(47103);
  def.m_iBaseStatA = 10;
  ShopItemCell cell;
  cell.iGrade = 5;
  def.m_iRequiredLevel = 400;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // allows more text after the grade.
  EXPECT_EQ(std::string(Build(&def, cell).aszLines[9]).rfind(GradeText(5), 0), 0u);
  cell.iGrade = 0;
  EXPECT_EQ(std::string(Build(&def, cell).aszLines[9]), GradeText(0));
  def.m_iRequiredLevel = 100;
  // The same grade 5 as above: only the required level, 100 instead of 400, changes how the line
  // begins.
  cell.iGrade = 5;
  EXPECT_EQ(std::string(Build(&def, cell).aszLines[9]).rfind("5478", 0), 0u);
}

TEST_F(ShopItemBoxTest, DalJewelShowsItsEffectAndBonus) {
  BoxItemDef dal(48009);  // kind 6
  dal.m_iPriceA = 25000;
  dal.m_aiTable2[0] = 4;
  ShopItemBoxText box = Build(&dal);
  EXPECT_STREQ(box.aszLines[1], "29: 25000") << "the plain layout writes the price in full";
  EXPECT_STREQ(box.aszLines[2], "30: 22 -1 - -3 343: +4");
  dal.m_aiTable2[0] = 0;
  dal.m_iBaseStatA = 1;
  box = Build(&dal);
  EXPECT_STREQ(box.aszLines[1], "29: 25,000");
  EXPECT_STREQ(box.aszLines[2], "30: 22 -1 - -3");
}

TEST_F(ShopItemBoxTest, SellSideChoosesTheSaleOfItsBagAndSplitsARestrictedName) {
  BoxItemDef def(47104);
  def.m_iRequiredLevel = 12;
  def.m_iPriceB = 9;
  ShopItemBoxText box;
  // Called directly because Build fixes the bag, the cell and both flags. The sell choice carries
  // bag 2 and cell 33, where the buy choice carried the definition's id.
  ASSERT_EQ(BuildShopItemBox(&def, {}, 1, 2, 33, 1, 0, &box), 1);
  EXPECT_STREQ(box.apszChoices[0], "35");
  EXPECT_EQ(box.aActions[0].pfnCallback, OnShopSellChoice3);
  EXPECT_EQ(box.aActions[0].iArg1, 2);
  EXPECT_EQ(box.aActions[0].iArg2, 33);
  ASSERT_EQ(BuildShopItemBox(&def, {}, 1, 2, 33, 0, 0, &box), 1);
  EXPECT_EQ(box.aActions[0].pfnCallback, OnShopSellChoice);
  // Of the last two flags, the first selects OnShopSellChoice3 and the second OnShopActionChoice.
  // With both at 0 it is the plain sale.
  ASSERT_EQ(BuildShopItemBox(&def, {}, 1, 2, 33, 0, 1, &box), 1);
  EXPECT_EQ(box.aActions[0].pfnCallback, OnShopActionChoice);
  // A restricted item sold in power-user mode: the name's pieces, then the
  // level and the price line.
  g_bGmPowerUser = 1;
  // Without power-user mode this restriction would be refused in nation 0, and there would be no
  // name to split.
  def.m_iRestriction = 1;
  def.m_pszName = "Title<br>first<BR>second";
  ASSERT_EQ(BuildShopItemBox(&def, {}, 1, 2, 33, 0, 0, &box), 1);
  EXPECT_STREQ(box.aszLines[0], "Title");
  EXPECT_STREQ(box.aszLines[1], "first");
  EXPECT_STREQ(box.aszLines[2], "second");
  EXPECT_STREQ(box.aszLines[3], "");
  EXPECT_STREQ(box.aszLines[9], "22: 12");
  // This layout writes a buy price of 0, while the plain layout leaves it out.
  EXPECT_STREQ(box.aszLines[10], "27: 0 28: 9 ");
}

TEST_F(ShopItemBoxTest, LinesStopAt255BytesOnACharacterBoundary) {
  // 127 double-byte characters and one more: the last would end at byte
  // 256, so the line keeps 254 bytes.
  std::string name;
  // The definition holds only a pointer to these bytes, so the string must live until the box is
  // built. A cut at exactly 255 bytes would leave half a character.
  for (int i = 0; i < 128; ++i) name += "\xB0\xA1";
  BoxItemDef def(47105);
  def.m_pszName = name.c_str();
  ShopItemBoxText box = Build(&def);
  EXPECT_EQ(std::strlen(box.aszLines[0]), 254u);
}

TEST_F(ShopItemBoxTest, CreatureBoxShowsTheCreaturesLines) {
  BCVoUnitDef creature(nullptr, 19001);
  creature.m_iHP = 100;
  creature.m_iMP = 50;
  ShopItemBoxText box;
  BuildShopCreatureBox(&creature, 80, 20, 3, 6000000000LL, 1, 7, 2, 40, &box);
  EXPECT_STREQ(box.aszLines[1], "");
  // Only the start of the line is compared. The part after the slash is the creature's maximum,
  // which the test does not spell out.
  EXPECT_EQ(std::string(box.aszLines[2]).rfind("31: 80/", 0), 0u);
  EXPECT_EQ(std::string(box.aszLines[3]).rfind("32: 20/", 0), 0u);
  EXPECT_STREQ(box.aszLines[4], "33: 3");
  // Written without commas, unlike the prices, and too large for 32 bits.
  EXPECT_EQ(std::string(box.aszLines[5]).rfind("34: 6000000000/", 0), 0u);
  EXPECT_STREQ(box.aszLines[6], "25: 7 ");
  EXPECT_EQ(std::string(box.aszLines[7]).rfind("144: ", 0), 0u);
  EXPECT_EQ(box.aActions[0].pfnCallback, OnShopSellChoice);
  EXPECT_EQ(box.aActions[0].iArg2, 40);
}
TEST_F(ShopItemBoxTest, ACarriedCreatureReplacesTheItemsLinesInTheOpenBox) {
  BCVoUnitDef creature(nullptr, 19002);
  // Without an open box nothing opens.
  ShowShopCreatureBox(100, 200, &creature, 1, 1, 2, 0, 0, 0, 2, 8);
  // The creature's lines only ever replace those of an open item box. This check also needs the
  // pointer to be null at the start, so any test that opens a balloon must clean it up.
  EXPECT_EQ(g_bcUI.m_pBalloonMenu, nullptr);
  BoxItemDef def(47106);
  def.m_iPriceA = 70;
  ShowShopItemBox(100, 200, &def, 1, -1, nullptr, 0, 0, 0, nullptr, 0, 0, 1, 2, 8, 0, 0);
  ASSERT_NE(g_bcUI.m_pBalloonMenu, nullptr);
  EXPECT_STREQ(g_bcUI.m_pBalloonMenu->m_aszLines[3], "27: 70 ");
  ShowShopCreatureBox(100, 200, &creature, 1, 1, 2, 0, 0, 0, 2, 8);
  BCBalloonMsgMenu* box = g_bcUI.m_pBalloonMenu;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_bVisible, 1);
  EXPECT_EQ(std::string(box->m_aszLines[2]).rfind("31: 1/", 0), 0u);
  EXPECT_STREQ(box->m_aszLines[4], "33: 2");
  // Goes through every line, because an old one could survive at a position that the creature's
  // text does not use.
  for (int i = 0; i < BALLOON_LINE_COUNT; ++i)
    EXPECT_EQ(std::string(box->m_aszLines[i]).find("27: 70"), std::string::npos) << "no item line stays: " << i;
  // TearDown does not touch the balloon, so the test closes and destroys it here and clears the
  // global pointer.
  g_bcUI.CloseBalloonMenu();
  DestroyBalloon(g_bcUI.m_pBalloonMenu);
  g_bcUI.m_pBalloonMenu = nullptr;
}
}  // namespace
