// The grade-to-item window on the null device: the item below grade 400
// goes only to input slot 0, materials 48358 and 48359 to the three small
// slots (a right click fills the first free one, else the first), a locked
// bag item gives 769, worn items only add 481 (462 on the 13000 page's
// equipment), and the question's OK sends unit command 8026 with its
// packed bytes once a second; the answers' lines empty the materials.
#include "windows/itemproc/grade_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bag_grid_window_fixture.h"
#include "core/state/app_globals.h"
#include "objects/equipment_def.h"
#include "ui/button.h"
#include "uimgr/ui_layout.h"

namespace {
// Drives the grade window through its mouse handlers, its OK button and Poll(), and looks at
// slots, chat lines, the message box and sent packets instead of pixels. A bag click stages an
// item in m_heldSlot, and a second click drops it into the input or a material slot; a right click
// does both at once. OK merely opens a question, whose yes callback sends the command. Answers
// come in through the global g_itemConvertResult, which Poll() reads.
constexpr int kItem = 45000, kHighItem = 45001, kPlainItem = 45002, kMat9 = 48359, kMat8 = 48358;

class GradePanelTest : public BagGridWindowWorld<BCGrade2ItemPanel> {
 protected:
  void SetUp() override {
    CardWindowWorld::SetUp();
    static const int kTexts[] = {12, 54, 55, 63, 64, 769, 1502};
    InsertNumberedTexts(kTexts);
    PlaceBagGrid();
    // 399 and 400 sit on either side of the grade limit. kPlainItem is well below it but gets no
    // process flag, so its refusal can come from the flag alone.
    Def(kItem, {.grade = 399});
    Def(kHighItem, {.grade = 400});
    Def(kPlainItem, {.grade = 10});
    for (int id : {kItem, kHighItem})
      static_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)))->m_byProcessFlag = 1;
    Def(kMat9, {});
    Def(kMat8, {});
    // The send time is a global that outlives a test; without the reset an earlier send could
    // block the first one here.
    g_grade2ItemSendTime.Reset();
    OpenWindow(GRADE2ITEM_PANEL_ID);
  }
  void TearDown() override {
    CloseWindow(GRADE2ITEM_PANEL_ID);
    CardWindowWorld::TearDown();
  }
  // The question's OK as the box would run it.
  void Confirm() {
    // This press sends nothing. It opens the yes/no box, and the request goes out when the box's
    // yes callback is run below.
    EXPECT_EQ(OnGrade2ItemButton(0, 0, nullptr), 1);
    BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    ASSERT_EQ(box->m_iType, MESSAGE_TYPE_YES_NO);
    EXPECT_EQ(std::string(box->m_aszLines[0]), "text 1502");
    ASSERT_EQ(YesCallback(), OnRequestGrade2Item);
    YesCallback()(0, 0, nullptr);
  }
};

TEST_F(GradePanelTest, GridsAndDrops) {
  Put(kItem, 1);
  Put(kHighItem, 2);
  Put(kPlainItem, 3);
  Put(kMat9, 4);
  // The last argument puts the item in the second bag, whose grid is clicked through BagX() and
  // BagY().
  Put(kItem, 5, {}, true);
  Put(kMat8, 6, {}, true);
  struct Case {
    const char* name;
    int x, y;
    int held;
  } picks[] = {
      {"grade 399 with the flag", X(1), Y(1), kItem},
      {"grade 400", X(2), Y(2), 0},
      {"no flag", X(3), Y(3), 0},
      {"material", X(4), Y(4), kMat9},
      {"item from the second grid", BagX(5), BagY(5), 0},
      {"material from the second grid", BagX(6), BagY(6), kMat8},
  };
  for (const Case& c : picks) {
    SCOPED_TRACE(c.name);
    // Emptied before each case so that an expected 0 means this click picked nothing up, not that
    // an earlier item was left.
    m_panel.m_heldSlot = {};
    m_panel.OnLButtonUp(c.x, c.y);
    EXPECT_EQ(m_panel.m_heldSlot.iItemId, c.held);
  }
  m_panel.OnLButtonUp(X(1), Y(1));
  m_panel.OnLButtonUp(Bx(150), By(30));
  EXPECT_EQ(m_panel.m_heldSlot.iItemId, kItem) << "a material slot leaves the item held";
  m_panel.OnLButtonUp(Bx(40), By(40));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem);
  // The refused drop on the input slot leaves the material held, which is why the next click can
  // still put it into material slot 2.
  m_panel.OnLButtonUp(BagX(6), BagY(6));
  m_panel.OnLButtonUp(Bx(40), By(40));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem) << "a material never goes to the input";
  m_panel.OnLButtonUp(Bx(150), By(80));
  EXPECT_EQ(m_panel.m_materials[2].iItemId, kMat8);
  // Source 3 marks a material from the second bag's grid; those from the first carry 0.
  EXPECT_EQ(m_panel.m_materials[2].bySource, 3);
}

TEST_F(GradePanelTest, RightClicksFillTheFirstFreeMaterialElseTheFirst) {
  Put(kItem, 1);
  Put(kMat9, 4);
  Put(kMat8, 5);
  m_panel.OnRButtonUp(X(1), Y(1));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem);
  // One bag cell may fill several material slots: three clicks on cell 4 fill all three.
  m_panel.OnRButtonUp(X(4), Y(4));
  m_panel.OnRButtonUp(X(4), Y(4));
  m_panel.OnRButtonUp(X(4), Y(4));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_panel.m_materials[i].iItemId, kMat9) << i;
  m_panel.OnRButtonUp(X(5), Y(5));
  EXPECT_EQ(m_panel.m_materials[0].iItemId, kMat8) << "all taken: the first is replaced";
  EXPECT_EQ(m_panel.m_materials[1].iItemId, kMat9);
}

TEST_F(GradePanelTest, LockedBagItemGives769) {
  Put(kItem, 1, {.tieFlag = 2});
  // A locked item makes both handlers return 0, and each click adds its own chat line.
  EXPECT_EQ(m_panel.OnLButtonUp(X(1), Y(1)), 0);
  EXPECT_EQ(m_panel.OnRButtonUp(X(1), Y(1)), 0);
  EXPECT_EQ(TakeSystemChatLines(), (std::vector<std::string>{"text 769", "text 769"}));
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, 0);
}

// Item 45000 at cell 17 with materials 48359, none and 48358: bytes 13 to
// 22 of the command are C8 AF 11 00 E7 BC 00 00 E6 BC.
TEST_F(GradePanelTest, OkSendsThePackedCommandOnceASecond) {
  // Every byte of the two numbers differs, so a swapped order would show. They go out lowest byte
  // first: 04 03 02 01 for the id and 0D 0C 0B 0A for the tick. Command 8026 is 0x1F5A, hence 5A
  // 1F 00 00.
  m_me.m_iServerId = 0x01020304;
  g_iServerTick = 0x0A0B0C0D;
  m_panel.m_inputSlots[0] = {kItem, 0, 17, 0};
  m_panel.m_materials[0] = {kMat9, 0, 4, 0};
  m_panel.m_materials[2] = {kMat8, 0, 5, 3};
  Confirm();
  const SentPacket sent = TakeSent();
  ASSERT_EQ(sent.iMsgId, 201);
  ASSERT_EQ(sent.body.size(), 37u);
  // The lengths are given because the bytes contain zeros, at which a plain C string would end.
  // The parts add up to 13 + 10 + 14 = 37. Material cells and sources are not in the body.
  const std::string expected = std::string("\x00\x0D\x0C\x0B\x0A\x5A\x1F\x00\x00\x04\x03\x02\x01", 13) +
                               std::string("\xC8\xAF\x11\x00\xE7\xBC\x00\x00\xE6\xBC", 10) + std::string(14, '\0');
  EXPECT_EQ(sent.body, expected);
  EXPECT_EQ(m_panel.m_materials[0].iItemId, 0) << "the send empties the materials";
  EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem) << "the item stays";
  // Exactly 1000 ms after the send is still blocked and 1001 ms passes. The materials were emptied
  // by the first send, so the later one also shows that the item alone is enough.
  PlatAdvanceFakeClock(1000);
  Confirm();
  EXPECT_EQ(TakeSent().iMsgId, -1) << "within a second";
  PlatAdvanceFakeClock(1);
  Confirm();
  EXPECT_EQ(TakeSent().iMsgId, 201);
}

TEST_F(GradePanelTest, OkWithoutTheItemSendsNothing) {
  m_panel.m_materials[0] = {kMat9, 0, 4, 0};
  Confirm();
  EXPECT_EQ(TakeSent().iMsgId, -1);
  EXPECT_EQ(TakeBox(), "") << "the question closed";
  EXPECT_EQ(m_panel.m_materials[0].iItemId, kMat9);
}

TEST_F(GradePanelTest, AnswersEmptyTheMaterialsAndKeepTheItem) {
  struct Case {
    uint8_t code;
    int text;
  } cases[] = {{0, 63}, {1, 64}, {2, 54}, {3, 12}, {8, 55}};
  // Both slots are refilled for every code, since each answer empties the materials while the
  // input item has to survive. Code 8, outside 0 to 3, gives text 55.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_panel.m_inputSlots[0] = {kItem, 0, 17, 0};
    m_panel.m_materials[1] = {kMat9, 0, 4, 0};
    g_itemConvertResult.byCode = c.code;
    g_itemConvertResult.iValue = 0;
    m_panel.Poll();
    const std::string text = "text " + std::to_string(c.text);
    EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{text});
    EXPECT_EQ(TakeBox(), "box:" + text);
    EXPECT_EQ(m_panel.m_materials[1].iItemId, 0);
    EXPECT_EQ(m_panel.m_inputSlots[0].iItemId, kItem);
  }
}
}  // namespace
