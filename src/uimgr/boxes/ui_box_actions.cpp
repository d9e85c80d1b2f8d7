/*
 * Carries out the OK, Enter and cancel actions of the numbered input boxes. A confirm reads the
 * typed value from g_bcUI, checks it against its limits and often the player's bag, sends the
 * request and only then closes the box; when a check fails the box usually stays open for another
 * try. What the request is about mostly comes from shared state, such as g_iInputBox7Mode,
 * g_warehousePasswordSet or the pending quest, so that state must still be valid when OK is
 * pressed. Throttles kept at file scope hold back repeated sends between calls.
 */
#include "uimgr/boxes/ui_box_actions.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/input/input_facade.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "platform/system/little_endian.h"
#include "rules/npc_actions.h"
#include "rules/tables/inv_bag.h"
#include "ui/message_menu.h"
#include "uimgr/npc/ui_npc_actions.h"
#include "uimgr/requests/item_skill_confirmations.h"
#include "uimgr/requests/password_action.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/social/gm_switches.h"
#include "windows/trade/cash_shop_purchase.h"
#include "windows/trade/own_listings_panel.h"

// Each box has its own throttle, so an OK in one does not hold back the other.
RequestThrottle g_tenMaterialThrottle{MATERIAL_COUNT_THROTTLE_MS};
RequestThrottle g_fourMaterialThrottle{MATERIAL_COUNT_THROTTLE_MS};

namespace {
constexpr int kDikRightAlt = 184, kDikLeftAlt = 56;
constexpr int kTextNoPassword = 760, kTextPasswordsDiffer = 761, kTextPasswordShort = 762;
constexpr int kPasswordMinLength = 4;
constexpr int kTextNoCount = 633, kTextTooFewItems = 634;
// Box 21's register question, shown 140 pixels above the box's middle.
constexpr int kTextRegisterConfirm = 1276;
constexpr int kRegisterQuestionDy = -140;

// Null when there is no player unit, so callers must test the result before counting items.
BCInvBag* MainBag() {
  BCVoUnit* me = GetRequestUnit();
  return me ? me->GetInvBag() : nullptr;
}

// Box 7's modes: the item, how many make one unit, the message and the
// refusal box.
struct ExchangeMode {
  int iItemId;
  int iPerUnit;
  uint16_t wMsgId;
  int iRefusalText;
};
// g_iInputBox7Mode is the index into this table, so the order of the rows matters. Typing 3 needs
// 90 of item 49122 in mode 0 and 30 of item 49123 in mode 1.
constexpr ExchangeMode kExchangeModes[] = {{49122, 30, MSG_MATERIAL_EXCHANGE_0, 506},
                                           {49123, 10, MSG_MATERIAL_EXCHANGE_1, 507}};

// Boxes 14 and 15: the item, how many make one unit and the action.
struct MaterialCountBox {
  int iItemId;
  int iPerUnit;
  uint32_t dwCode;
  // Points at a file-scope throttle, because the record itself is a temporary and the time of the
  // last OK must outlive it.
  RequestThrottle* pThrottle;
  // Pointers to BCUI members let one function serve both boxes; each pair must name the same box,
  // or the wrong one would be read or closed.
  int64_t (BCUI::*pfnNumber)();
  void (BCUI::*pfnClose)();
};

int32_t ConfirmMaterialCount(const MaterialCountBox& box) {
  const uint32_t now = timeGetTime();
  if (box.pThrottle->IsBlocked(now)) {
    (g_bcUI.*box.pfnClose)();
    return 1;
  }
  // Marked before the checks, so a refused count starts the wait too: an OK with 0 at 5000 ms
  // followed by another at 5400 ms closes the box without sending.
  box.pThrottle->MarkSent(now);
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(box.iItemId));
  BCInvBag* bag = MainBag();
  if (!def || !bag) return 0;
  const int64_t n = (g_bcUI.*box.pfnNumber)();
  if (n <= 0) return ReportBox(kTextNoCount);
  // The limit is tested before the product is formed, and n is 64 bits wide, so the multiplication
  // stays small. With 10 per unit, a count of 12 needs 120 items. A count over the limit ends in
  // the same message as a shortage.
  if (n <= TRADE_COUNT_MAX && bag->CountItem(box.iItemId) >= n * box.iPerUnit) {
    SendPlayerUnitAction(box.dwCode, uint32_t(n));
    g_bcUI.PostUIEventKind(UIE_NPC_DIALOG_CLOSE);
    (g_bcUI.*box.pfnClose)();
    return 1;
  }
  char text[512];
  // A null name is replaced by an empty one, since %s must not be given a null pointer.
  std::snprintf(text, sizeof text, "'%s'%s", def->GetName() ? def->GetName() : "", TextOf(kTextTooFewItems));
  return ReportBoxText(text);
}
}  // namespace

int32_t ConfirmAmount(intptr_t, intptr_t, BCButton*) {
  if (!GetRequestUnit()) return 0;
  // Kept at 64 bits until the range test has passed, so the later cast to 32 bits loses nothing.
  const int64_t n = g_bcUI.GetInputBoxNumber0();
  if (n < 1 || n > TRADE_COUNT_MAX) return 0;
  // Either Alt key will do, but it changes the command only together with power-user mode.
  const bool alt = IsKeyDown(kDikRightAlt) || IsKeyDown(kDikLeftAlt);
  SendPlayerUnitAction(g_bGmPowerUser && alt ? AMOUNT_CMD_POWER_USER : AMOUNT_CMD, uint32_t(n));
  g_bcUI.CloseInputBox0();
  return 1;
}

int32_t ConfirmMaterialExchange(intptr_t, intptr_t, BCButton*) {
  // Guards the table lookup: a mode outside the rows does nothing and leaves the box open.
  if (g_iInputBox7Mode < 0 || g_iInputBox7Mode >= int(sizeof kExchangeModes / sizeof kExchangeModes[0])) return 0;
  const ExchangeMode& mode = kExchangeModes[g_iInputBox7Mode];
  BCInvBag* bag = MainBag();
  if (!bag) return 0;
  const int64_t n = g_bcUI.GetInputBoxNumber7();
  if (n <= 0) return 0;
  // Too large a count and too few items share the mode's refusal box, while a count of 0 or less
  // returns without a message.
  if (n > TRADE_COUNT_MAX || bag->CountItem(mode.iItemId) < n * mode.iPerUnit) return ReportBox(mode.iRefusalText);
  ItemBatchRequest request;
  request.Clear();
  request.iHead = -1;
  request.aiValues[0] = int32_t(n);
  // The 164 bytes hold the 4-byte head and at most 40 values of 4 bytes each, so
  // ITEM_BATCH_VALUE_COUNT and this size must change together.
  uint8_t body[MATERIAL_EXCHANGE_BODY_SIZE];
  StoreU32(body, uint32_t(request.iHead));
  for (int i = 0; i < ITEM_BATCH_VALUE_COUNT; ++i) StoreU32(body + 4 + 4 * i, uint32_t(request.aiValues[i]));
  SendRequestBody(mode.wMsgId, body, sizeof body);
  g_bcUI.CloseInputBox7();
  return 1;
}

int32_t ConfirmWarehousePasswordChange(intptr_t, intptr_t, BCButton*) {
  if (!GetRequestUnit()) return 0;
  const char* first = g_bcUI.GetInputBox8Text();
  const char* second = g_bcUI.GetInputBox8Text2();
  // The order decides which message appears: empty text gets 760 before its length is looked at,
  // and "abc" with its 3 bytes gets 762 before the two entries are compared.
  if (!first || !*first) return ReportBox(kTextNoPassword);
  if (std::strlen(first) < size_t(kPasswordMinLength)) return ReportBox(kTextPasswordShort);
  if (!second || strcasecmp(first, second) != 0) return ReportBox(kTextPasswordsDiffer);
  const BSWarehousePasswordSet set = g_warehousePasswordSet;
  // first is the pointer the box handed out, not a copy made here, so it is used before the box
  // closes.
  SendPasswordUnitAction(set.bSecondForm ? PASSWORD_SET_CMD_BAG2 : PASSWORD_SET_CMD, uint32_t(set.iValue1),
                         uint32_t(set.iValue2), first);
  g_bcUI.CloseInputBox8();
  // Back to the first form, so the next change uses PASSWORD_SET_CMD unless the flag is set again.
  g_warehousePasswordSet.bSecondForm = 0;
  return 1;
}

int32_t ConfirmTenMaterialCount(intptr_t, intptr_t, BCButton*) {
  return ConfirmMaterialCount(
      {48047, 10, MATERIAL_CMD_TEN, &g_tenMaterialThrottle, &BCUI::GetInputBoxNumber14, &BCUI::CloseInputBox14});
}

// A count of 5 needs 20 of item 48046.
int32_t ConfirmFourMaterialCount(intptr_t, intptr_t, BCButton*) {
  return ConfirmMaterialCount(
      {48046, 4, MATERIAL_CMD_FOUR, &g_fourMaterialThrottle, &BCUI::GetInputBoxNumber15, &BCUI::CloseInputBox15});
}

// Box 21, the market register box: Enter and the yes of the register
// button's question send the register request of the item the box
// remembers, then both close; a refusal keeps the box open.
int32_t ConfirmMarketRegister(intptr_t, intptr_t, BCButton*) {
  if (!SendConsignRegisterFrom(g_bcUI.m_inputBox[MARKET_REGISTER_BOX])) return 0;
  g_bcUI.CloseInputBox21();
  // On the Enter path no question was asked; the same call serves both ways in.
  g_bcUI.CloseMsgBox();
  return 1;
}
// Nothing is sent here. The register box stays open under the question, because
// ConfirmMarketRegister reads the item from it after the yes.
int32_t AskMarketRegister(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ShowMsgBox(TextOf(kTextRegisterConfirm), MESSAGE_TYPE_YES_NO, ConfirmMarketRegister, nullptr, 0, 0, 0, 0,
                    kRegisterQuestionDy, 1);
  return 1;
}
int32_t CloseMarketRegisterBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox21();
  return 1;
}

// Box 18, the cash shop's buy count.
int32_t ConfirmBuyCount(intptr_t arg1, intptr_t arg2, BCButton* button) { return OnCashBuyCountOk(arg1, arg2, button); }
int32_t CloseBuyCountBox(intptr_t arg1, intptr_t arg2, BCButton* button) {
  return OnCashBuyCountCancel(arg1, arg2, button);
}

// The cancel actions that only close their count box.
int32_t CloseRainbowDalCountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox3();
  return 1;
}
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
  // The request's outcome is not looked at, so the box closes in either case.
  g_bcUI.RequestExchangeRainbowDal();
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

int32_t ConfirmChangeAmount(intptr_t, intptr_t, BCButton*) {
  if (!GetRequestUnit()) return 0;
  const int64_t n = g_bcUI.GetInputBoxNumber1();
  // A count outside the range is dropped without a message and the box stays open.
  if (n < 1 || n > TRADE_COUNT_MAX) return 0;
  SendPlayerUnitAction(QUEST_COUNT_CMD, {uint32_t(GetPendingQuestId()), uint32_t(GetPendingQuestValue()), uint32_t(n)});
  g_bcUI.PostUIEventKind(UIE_NPC_DIALOG_CLOSE);
  g_bcUI.CloseInputBox1();
  return 1;
}

// The cancels of boxes 0, 1, 4, 5, 7, 8, 14, 15 and 24 only close their box.
#define ORUN_UIMGR_BOX_CLOSER(name, close)      \
  int32_t name(intptr_t, intptr_t, BCButton*) { \
    g_bcUI.close();                             \
    return 1;                                   \
  }
// Each line expands to a whole function definition, so no semicolon follows. The second argument
// must be the name of a BCUI method that takes no arguments.
ORUN_UIMGR_BOX_CLOSER(CloseAmountBox, CloseInputBox0)
ORUN_UIMGR_BOX_CLOSER(CloseSplitDalCountBox, CloseInputBox4)
ORUN_UIMGR_BOX_CLOSER(CloseSplitMagicStoneCountBox, CloseInputBox5)
ORUN_UIMGR_BOX_CLOSER(CloseChangeAmountBox, CloseInputBox1)
ORUN_UIMGR_BOX_CLOSER(CloseMaterialExchangeCountBox, CloseInputBox7)
ORUN_UIMGR_BOX_CLOSER(CloseWarehousePasswordPairBox, CloseInputBox8)
ORUN_UIMGR_BOX_CLOSER(CloseTenMaterialCountBox, CloseInputBox14)
ORUN_UIMGR_BOX_CLOSER(CloseFourMaterialCountBox, CloseInputBox15)
ORUN_UIMGR_BOX_CLOSER(CloseSmallCountBox, CloseInputBox24)

RequestThrottle g_smallCountThrottle{SMALL_COUNT_THROTTLE_MS};

int32_t ConfirmSmallCount(intptr_t itemId, intptr_t place, BCButton*) {
  const int32_t n = int32_t(g_bcUI.m_inputBox[SMALL_COUNT_BOX].GetNumber());
  if (n <= 0) return 0;
  if (!GetRequestUnit()) return 0;
  const uint32_t now = timeGetTime();
  // Within the wait nothing is sent, yet the box still closes. Unlike the material boxes, the time
  // is marked only after a real send, so a rejected count does not start the wait.
  if (!g_smallCountThrottle.IsBlocked(now)) {
    // m_iValue1 is the value BCUI::OpenItemValueBox stored when it opened the box; 0 picks the
    // first command, anything else the second.
    const uint32_t code = g_bcUI.m_inputBox[SMALL_COUNT_BOX].m_iValue1 == 0 ? SMALL_COUNT_CMD : SMALL_COUNT_CMD_BAG2;
    SendPlayerUnitAction(code, {uint32_t(itemId), uint32_t(place), uint32_t(n)});
    g_smallCountThrottle.MarkSent(now);
  }
  g_bcUI.CloseInputBox24();
  return 1;
}
