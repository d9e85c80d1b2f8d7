// The question before an item of the bags is used: the zone refusal, the
// look-up in the bags, and the answer each form opens.
#include "rules/item_use_question.h"

#include <SDL.h>

#include "core/state/current_zone.h"
#include "frontend/login_state.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "support/item_use_fixture.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/requests/item_value_answers.h"
#include "uimgr/ui.h"
#include "windows/inventory/item_use_requests.h"

namespace {
// A definition with a chosen name. It keeps the pointer without copying the text, so the string
// must outlive the object; the tests pass literals.
class NamedDef : public BCVoObjectDef {
 public:
  NamedDef(int id, const char* name) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pszName(name) {}
  const char* GetName() override { return m_pszName; }
  const char* m_pszName;
};

// The question's form depends on the Ctrl state and on g_iPlayTimeMode. Both are process-wide, so
// they are reset before and after each test to keep one test's form out of the next.
class ItemUseQuestionTest : public ItemUseWorldTest {
 protected:
  void SetUp() override {
    ItemUseWorldTest::SetUp();
    SDL_SetModState(KMOD_NONE);
    g_iPlayTimeMode = 0;
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    g_iPlayTimeMode = 0;
    // Drops definitions registered through AddDef, so that a later look-up cannot find them.
    g_bcVoDefMgr.Clear();
    ItemUseWorldTest::TearDown();
  }
  static BCMessageMenu* Box() { return g_bcUI.m_pMsgMenu[0]; }
};
}  // namespace

// The definition is supplied and valid, so the refusal comes from the zone. It is a chat line, and
// no question opens.
TEST_F(ItemUseQuestionTest, RefusedInZones37And38WhateverTheItem) {
  NamedDef def(40001, "Potion");
  for (int zone : {37, 38}) {
    g_iCurrentZone = zone;
    EXPECT_EQ(ConfirmItemUse(40001, &def, 3, 0, 0), 0);
    EXPECT_EQ(TakeChatLines(), std::vector<std::string>{"text 730"});
    EXPECT_EQ(OpenBoxText(), "");
  }
}

// Outside play-time mode Ctrl picks both the text and the pair of answers, and the bag flag picks
// one of that pair. In play-time mode the text carries no item name and Ctrl has no effect: the
// row {1, 1, 0} ends in OnUseItemOk just as {0, 0, 0} does.
TEST_F(ItemUseQuestionTest, FormsPickTheirTextAndAnswer) {
  NamedDef def(40001, "Potion");
  struct Case {
    int playTime, ctrl, secondBag;
    const char* text;
    UIButtonCallback yes;
  } cases[] = {
      {0, 0, 0, "[Potion]text 1753", OnUseItemOk},  {0, 0, 1, "[Potion]text 1753", OnUseSecondBagItemOk},
      {0, 1, 0, "[Potion]text 1751", OnItemUseYes}, {0, 1, 1, "[Potion]text 1751", OnItemUseYes2},
      {1, 1, 0, "text 1707", OnUseItemOk},          {1, 0, 1, "text 1707", OnUseSecondBagItemOk},
  };
  for (const Case& c : cases) {
    // Makes the row readable from the trace: play time 1, no Ctrl and second bag give 101.
    SCOPED_TRACE(c.playTime * 100 + c.ctrl * 10 + c.secondBag);
    g_iPlayTimeMode = c.playTime;
    // The right Ctrl key here and the left one in the look-up test show that either key counts.
    SDL_SetModState(c.ctrl ? KMOD_RCTRL : KMOD_NONE);
    EXPECT_EQ(IsCtrlDown(), c.ctrl);
    EXPECT_EQ(ConfirmItemUse(40001, &def, 7, c.secondBag, 0), 1);
    EXPECT_EQ(OpenBoxText(), c.text);
    EXPECT_EQ(Box()->m_iType, MESSAGE_TYPE_YES_NO);
    ASSERT_NE(Box()->m_apButtons[0], nullptr);
    EXPECT_EQ(Box()->m_apButtons[0]->m_pfnLCallback, c.yes);
    // The yes button carries the item id and the slot, so the answer handler needs nothing else
    // from the caller.
    EXPECT_EQ(Box()->m_apButtons[0]->m_iLArg1, 40001);
    EXPECT_EQ(Box()->m_apButtons[0]->m_iLArg2, 7);
  }
}

TEST_F(ItemUseQuestionTest, LookUpFindsTheItemInTheSecondBag) {
  // Allocated with new because the manager still refers to it when TearDown clears it; a local
  // object would already be gone.
  auto* def = new NamedDef(40005, "Scroll");
  ASSERT_EQ(g_bcVoDefMgr.AddDef(def, 40005), 1);
  PutItems(SecondBag(), 40005, 1, 11);
  SDL_SetModState(KMOD_LCTRL);
  // The last argument asks for the look-up, which supplies what the others leave out: the
  // definition is null, the slot is -1 and the bag flag says main bag, yet the question names
  // Scroll and its answer points to slot 11 of the second bag.
  EXPECT_EQ(ConfirmItemUse(40005, nullptr, -1, 0, 1), 1);
  EXPECT_EQ(OpenBoxText(), "[Scroll]text 1751");
  ASSERT_NE(Box()->m_apButtons[0], nullptr);
  EXPECT_EQ(Box()->m_apButtons[0]->m_pfnLCallback, &OnItemUseYes2);
  EXPECT_EQ(Box()->m_apButtons[0]->m_iLArg2, 11);
  // The yes opens the item-value box in mode 1 and closes the question.
  EXPECT_EQ(OnItemUseYes2(40005, 11, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox24Open(), 1);
  EXPECT_EQ(g_bcUI.m_inputBox[24].m_iValue1, 1);
  EXPECT_EQ(Box()->m_iState, MENU_STATE_CLOSING);

  // The main bag answers first.
  PutItems(MainBag(), 40005, 1, 30);
  SDL_SetModState(KMOD_NONE);
  // The item is now in both bags and the caller passes the second-bag flag, but the look-up
  // overrides it: the answer is the main bag's, with slot 30.
  EXPECT_EQ(ConfirmItemUse(40005, nullptr, -1, 1, 1), 1);
  EXPECT_EQ(Box()->m_apButtons[0]->m_pfnLCallback, &OnUseItemOk);
  EXPECT_EQ(Box()->m_apButtons[0]->m_iLArg2, 30);
}

// A look-up that fails returns 0 without a chat line being needed to explain it, and no question
// box opens.
TEST_F(ItemUseQuestionTest, LookUpWithoutItemDefinitionOrUnitOpensNothing) {
  EXPECT_EQ(ConfirmItemUse(40006, nullptr, 0, 0, 1), 0);  // in no bag
  PutItems(MainBag(), 40006, 1);
  EXPECT_EQ(ConfirmItemUse(40006, nullptr, 0, 0, 1), 0);  // no definition
  g_bcMyUnit.Reset();
  EXPECT_EQ(ConfirmItemUse(40006, nullptr, 0, 0, 1), 0);
  g_bcMyUnit.Set(&m_me);
  EXPECT_EQ(OpenBoxText(), "");
}
