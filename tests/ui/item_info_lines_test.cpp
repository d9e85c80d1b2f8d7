// The market register box's item description: its two text lines and the
// empty cell that draws the box alone.
#include "ui/item_info_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/money_input_box.h"
#include "ui_device_test.h"

namespace {
// Feeds an item definition with settable answers to FormatItemValuesLine and FormatItemGradeLine
// and compares the finished lines as whole strings. The fixture fills the shared text list with
// "T" plus the id, so an expected string shows which text was picked and where. The formatters
// write into a buffer given with its size, which the helpers Values and Grade turn into a string.
// The drawing test instead places a unit in g_bcMyUnit and counts the recorded draws, first with
// the box open on an empty cell and then after Close.
class InfoDef : public BCVoObjectDef {
 public:
  InfoDef() : BCVoObjectDef(&g_bcVoDefMgr, 40200) {}
  int GetRequiredLevel() override { return m_iLevel; }
  int GetItemClass() override { return m_iKind; }
  int GetTradeKind() override { return m_iCategory; }
  int GetMaxDurability() override { return m_iDurability; }
  int m_iLevel = 0, m_iKind = 0, m_iCategory = 0, m_iDurability = 0;
};

class ItemInfoLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    for (int id : {22, 26, 291, 292, 442, 470, 471, 478, 1132}) {
      // The strings are kept in the fixture, so the pointers passed to Insert stay valid for the
      // whole test.
      m_texts[id] = "T" + std::to_string(id);
      g_bcTextList.Insert(id, m_texts[id].c_str());
    }
  }
  std::string Values(const ItemInfoValues& v) {
    char line[256];
    FormatItemValuesLine(&m_def, v, line, sizeof line);
    return line;
  }
  std::string Grade(const ItemInfoValues& v) {
    char line[256];
    FormatItemGradeLine(&m_def, v, line, sizeof line);
    return line;
  }
  std::string m_texts[2000];
  InfoDef m_def;
};

TEST_F(ItemInfoLinesTest, ValuesLineParts) {
  ItemInfoValues v;
  v.defId = 40200;
  // Required level 0 and no defence: the line starts with the kind part.
  m_def.m_iKind = 8;
  v.timeValue = 3600;
  EXPECT_EQ(Values(v), "T442: 3600 ");
  m_def.m_iKind = 0;
  m_def.m_iLevel = 50;
  v.levelReduction = 5;
  v.attackLevel = 3;
  m_def.m_iDurability = 100;
  v.wear = 30;
  // The reduction is printed after the level, not subtracted from it: 50-5. T26 shows what is left
  // of the durability, 100 - 30 = 70.
  EXPECT_EQ(Values(v), "T22: 50-5 T1132: +3 T26: 70 ");
  v.levelReduction = 0;
  v.attackLevel = 0;
  v.defenceLevel = 4;
  // A reduction of 0 drops the "-0", and with no attack level T1132 shows the defence level.
  EXPECT_EQ(Values(v), "T22: 50 T1132: +4 T26: 70 ");
}

TEST_F(ItemInfoLinesTest, AValuesLineStaysInItsBuffer) {
  ItemInfoValues v;
  m_def.m_iLevel = 123456789;
  m_def.m_iDurability = 100;
  char small[12];
  FormatItemValuesLine(&m_def, v, small, sizeof small);
  // Twelve bytes hold 11 characters and the terminator: "T22: " takes five, so six digits of the
  // level fit.
  EXPECT_EQ(std::string(small), "T22: 123456");
}

TEST_F(ItemInfoLinesTest, GradeZeroBelowLevel400ShowsTheOptionLineAloneAndAt400TheTierFirst) {
  ItemInfoValues v;
  m_def.m_iLevel = 399;
  EXPECT_EQ(Grade(v), "");
  v.grade = 3;
  EXPECT_EQ(Grade(v), "3T478 ");
  v.grade = 0;
  m_def.m_iLevel = 400;
  EXPECT_EQ(Grade(v), "T470: 1T478 ");
  v.grade = 12;
  // From level 400 the grade picks both the tier text and the number after it: 0 gave T470 and 1,
  // 12 gives T471 and 3.
  EXPECT_EQ(Grade(v), "T471: 3T478 ");
  // Every option of the record on the one line, each after a space but the
  // first.
  v.grade = 0;
  v.options[3] = 2;
  v.options[4] = 7;
  EXPECT_EQ(Grade(v), "T470: 1T478 T291+2 T292+7");
  m_def.m_iLevel = 399;
  EXPECT_EQ(Grade(v), "T291+2 T292+7");
  v.options[3] = v.options[4] = 0;
  // Kind 4 keeps the plain form at any level.
  m_def.m_iKind = 4;
  v.grade = 2;
  EXPECT_EQ(Grade(v), "2T478 ");
}

class ItemInfoDrawTest : public UiDeviceTest {};

TEST_F(ItemInfoDrawTest, AnEmptyCellDrawsTheBoxOnly) {
  BCImage background;
  ASSERT_EQ(background.CreateBlank(64, 32, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
  BCVoUnit me;
  me.InitFromDef(nullptr);
  me.m_unitPD = new BSUnitPD;
  ASSERT_EQ(me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
  g_bcMyUnit.Set(&me);
  BCMoneyInputBox box;
  box.SetSharedBackground(&background);
  box.m_bOpen = 1;
  box.m_iValue1 = 2;
  box.m_iValue2 = 3;
  ClearRecord();
  box.DrawItemInfo();
  EXPECT_EQ(Device()->Draws().size(), 1u);
  EXPECT_EQ(QuadsOf(&background, 0).size(), 1u);
  box.Close();
  ClearRecord();
  box.DrawItemInfo();
  EXPECT_EQ(Device()->Draws().size(), 0u);
  // The holder was given the address of a local unit, so it is cleared before that unit goes out
  // of scope.
  g_bcMyUnit.ClearUnit();
}
}  // namespace
