/*
 * Gives the UI manager's input boxes their button callbacks, which share one signature, ignore
 * their arguments and, where they have a body, work on the global g_bcUI. A closing action with a
 * body makes a single CloseInputBox call and answers 1. A confirming action with a body makes its
 * request first and closes the box with the matching number afterwards. The actions made by the
 * macro touch nothing and answer 0.
 */
#include "uimgr/ui_box_actions.h"

#include "uimgr/ui.h"

// PLACEHOLDER: stand-ins until the UI manager's box actions land.
#define ORUN_UIMGR_BOX_STAND_IN(name) \
  int32_t name(intptr_t, intptr_t, BCButton*) { return 0; }

// The macro expands to a whole function, body included, so these lines take only the name and no
// semicolon.
ORUN_UIMGR_BOX_STAND_IN(ConfirmAmount)
ORUN_UIMGR_BOX_STAND_IN(CloseAmountBox)
ORUN_UIMGR_BOX_STAND_IN(ConfirmChangeAmount)
ORUN_UIMGR_BOX_STAND_IN(CloseChangeAmountBox)
ORUN_UIMGR_BOX_STAND_IN(CloseRainbowDalCountBox)
ORUN_UIMGR_BOX_STAND_IN(CloseSplitDalCountBox)
ORUN_UIMGR_BOX_STAND_IN(CloseSplitMagicStoneCountBox)
ORUN_UIMGR_BOX_STAND_IN(ConfirmMaterialExchange)
ORUN_UIMGR_BOX_STAND_IN(CloseMaterialExchangeCountBox)
ORUN_UIMGR_BOX_STAND_IN(ConfirmWarehousePasswordChange)
ORUN_UIMGR_BOX_STAND_IN(CloseWarehousePasswordPairBox)
ORUN_UIMGR_BOX_STAND_IN(ConfirmTenMaterialCount)
ORUN_UIMGR_BOX_STAND_IN(CloseTenMaterialCountBox)
ORUN_UIMGR_BOX_STAND_IN(ConfirmFourMaterialCount)
ORUN_UIMGR_BOX_STAND_IN(CloseFourMaterialCountBox)
ORUN_UIMGR_BOX_STAND_IN(ConfirmBuyCount)
ORUN_UIMGR_BOX_STAND_IN(CloseBuyCountBox)
ORUN_UIMGR_BOX_STAND_IN(ConfirmSmallCount)
ORUN_UIMGR_BOX_STAND_IN(CloseSmallCountBox)
ORUN_UIMGR_BOX_STAND_IN(ConfirmMarketRegister)
ORUN_UIMGR_BOX_STAND_IN(AskMarketRegister)
ORUN_UIMGR_BOX_STAND_IN(CloseMarketRegisterBox)

// The cancel actions that only close their count box.
int32_t CloseJupCountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox9();
  return 1;
}
int32_t ClosePartExchangeCountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox10();
  return 1;
}
int32_t CloseStoneExchangeCountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox11();
  return 1;
}
int32_t CloseStoneExchange60CountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox12();
  return 1;
}
int32_t CloseTripleExchangeCountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox13();
  return 1;
}

// The count boxes of the rainbow-Dal exchange (3) and the two splits (4, 5):
// the request reads the number typed, then the box closes.
int32_t ConfirmRainbowDalCount(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestExchangeRainbowDal();
  // Nothing the request did is looked at here, so the box closes and the action answers 1 however
  // the request went. The two split actions below work the same way.
  g_bcUI.CloseInputBox3();
  return 1;
}
int32_t ConfirmSplitDalCount(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestSplitDal();
  g_bcUI.CloseInputBox4();
  return 1;
}
int32_t ConfirmSplitMagicStoneCount(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestSplitMagicStone();
  g_bcUI.CloseInputBox5();
  return 1;
}
