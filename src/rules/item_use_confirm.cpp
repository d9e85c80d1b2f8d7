/*
 * Turns a count typed into the number box into a request to use that many of a special item, or
 * that many hours of a timed one. OpenItemUseConfirmBox asks GetItemUseConfirmAction for the
 * item's OK action and opens the box with it; the action then reads the count, runs its checks and
 * sends. The ConfirmUse and OnUse actions are thin entries to UsePlain, UseWithFee and UseTimed,
 * which differ in the checks made before SendCountedUse. ConfirmMoneyNoteExchange follows the same
 * steps with its own fee and request. No state is kept here: the count stays in g_bcUI and is read
 * afresh each time.
 */
#include "rules/item_use_confirm.h"

#include <climits>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "rules/player_unit_action.h"
#include "rules/tables/unit_pd.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"

namespace {
constexpr int64_t kSecondsPerHour = 3600;

// a x b, held at INT64_MAX instead of wrapping.
int64_t MulSaturated(int64_t a, int64_t b) {
  int64_t product;
  // The callers pass positive factors, so the upper limit is the right one to hold. At the default
  // fee of 1,000,000,000,000 a count of 10,000,000 would give 10^19, above the 64-bit maximum of
  // about 9.22 x 10^18; a wrapped product could turn negative and pass the money check.
  if (__builtin_mul_overflow(a, b, &product)) return INT64_MAX;
  return product;
}

void ShowSystemLine(int textId) { AddSystemChatMsg(g_bcTextList.GetText(textId)); }

void ShowLineAndBox(int textId) {
  const char* text = g_bcTextList.GetText(textId);
  AddSystemChatMsg(text);
  g_bcUI.ShowMsgBox(text ? text : "", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 1);
}

// The player's unit with its persistent data, and the typed count: 1 when
// the action may go on.
int TakeUseContext(BCVoUnit** outUnit, int64_t* outCount) {
  // Both outputs are written only on success, so callers that leave them uninitialised must test
  // the result before reading either.
  BCVoUnit* unit = g_bcMyUnit.GetAsUnit();
  if (unit == nullptr || unit->m_unitPD == nullptr) return 0;
  const int64_t count = g_bcUI.GetNumberInputValue();
  if (count <= 0) return 0;
  *outUnit = unit;
  *outCount = count;
  return 1;
}

int HasEnough(BCVoUnit* unit, int itemId, int64_t count) {
  // Only the main bag is counted, and holding exactly the count is enough. The persistent data is
  // not tested here because TakeUseContext has already done so.
  if (unit->m_unitPD->m_mainBag.CountItem(itemId) >= count) return 1;
  ShowLineAndBox(ITEM_USE_TEXT_TOO_FEW);
  return 0;
}

int CanPay(BCVoUnit* unit, int64_t fee) {
  // This only compares: no money is deducted on this side. A balance equal to the fee passes.
  if (unit->GetMoney() >= fee) return 1;
  ShowSystemLine(ITEM_USE_TEXT_NO_MONEY);
  return 0;
}

// 8029 (param2 the count, param3 the item), then the box closes.
int32_t SendCountedUse(int itemId, int64_t count) {
  // The box closes only after a successful send; on failure it stays open with the action still
  // attached.
  if (!SendPlayerUnitAction(UNIT_ACTION_USE_COUNTED_ITEM, 0, uint32_t(count), uint32_t(itemId))) return 0;
  g_bcUI.CloseNumberInputBox();
  return 1;
}

int32_t UsePlain(int itemId) {
  BCVoUnit* unit;
  int64_t count;
  // The short circuit matters: HasEnough reads unit and count, which are unset when TakeUseContext
  // fails.
  if (!TakeUseContext(&unit, &count) || !HasEnough(unit, itemId, count)) return 0;
  return SendCountedUse(itemId, count);
}

int32_t UseWithFee(int itemId, int64_t feePerUnit) {
  BCVoUnit* unit;
  int64_t count;
  // Holdings are tested before money, so a player short of both sees only the too-few text. Three
  // of item 49286 at 200,000,000 each need 600,000,000.
  if (!TakeUseContext(&unit, &count) || !HasEnough(unit, itemId, count)) return 0;
  if (!CanPay(unit, MulSaturated(count, feePerUnit))) return 0;
  return SendCountedUse(itemId, count);
}

// The count is hours: the item must be held with time left covering them.
int32_t UseTimed(int itemId, int64_t feePerHour, int noTimeText) {
  BCVoUnit* unit;
  int64_t count;
  if (!TakeUseContext(&unit, &count)) return 0;
  BCInvBag& bag = unit->m_unitPD->m_mainBag;
  // Holding one is enough, since the typed count stands for hours and not for pieces. This refusal
  // and the one for no time left show no text.
  if (bag.CountItem(itemId) <= 0) return 0;
  const int timeLeft = bag.GetItemTime(itemId);
  if (timeLeft <= 0) return 0;
  // Two hours need 7200 seconds: 7200 left passes, 7199 is refused with the caller's text.
  if (int64_t(timeLeft) < MulSaturated(count, kSecondsPerHour)) {
    ShowLineAndBox(noTimeText);
    return 0;
  }
  // The fee is per hour: two hours of 48375 cost 4,000,000,000, which no longer fits in 32 bits.
  if (!CanPay(unit, MulSaturated(count, feePerHour))) return 0;
  return SendCountedUse(itemId, count);
}

// Callback arguments are pointer-sized; the id started as an int, so narrowing it back loses
// nothing.
int ItemOf(intptr_t arg) { return int(arg); }
}  // namespace

int64_t GetItemUseFeePerUnit(int itemId) {
  switch (itemId) {
    case 48375:
    case 49734: return 2000000000LL;
    case 49547:
    case 49548:
    case 49549:
    case 49983: return 200000000LL;
    case 49563: return 3000000000LL;
    case 49720: return 4000000000LL;
    // An id without a case gets the highest fee of the table, not a free use.
    default: return 1000000000000LL;
  }
}

int64_t GetMoneyNoteExchangeFee(int itemId) {
  if (itemId == 48473) return 1400000000LL;
  if (itemId == 49722) return 200000000LL;
  return 10000000000LL;
}

// These ids also need their own case in GetItemUseFeePerUnit, because ConfirmUseTimedItem takes
// its hourly fee from there; without one an hour would cost 1,000,000,000,000.
bool IsTimedUseItemId(int itemId) { return itemId == 48375 || itemId == 49563 || itemId == 49720 || itemId == 49734; }
bool IsItemGroup49460A(int itemId) { return itemId >= 49460 && itemId <= 49463; }
bool IsItemGroup49547(int itemId) { return (itemId >= 49547 && itemId <= 49549) || itemId == 49983; }
bool IsItemGroup48393(int itemId) { return itemId >= 48393 && itemId <= 48396; }

// The plain actions share one body, and the id in the first argument decides which item is counted
// and sent.
int32_t ConfirmUseItem48390(intptr_t itemId, intptr_t, BCButton*) { return UsePlain(ItemOf(itemId)); }
int32_t ConfirmUseItem48391(intptr_t itemId, intptr_t, BCButton*) { return UsePlain(ItemOf(itemId)); }
int32_t ConfirmUseItem48392(intptr_t itemId, intptr_t, BCButton*) { return UsePlain(ItemOf(itemId)); }
int32_t ConfirmUseItemGroup48477(intptr_t itemId, intptr_t, BCButton*) { return UsePlain(ItemOf(itemId)); }
int32_t ConfirmUseItem49799(intptr_t itemId, intptr_t, BCButton*) { return UsePlain(ItemOf(itemId)); }
int32_t ConfirmUseItemGroup49460(intptr_t itemId, intptr_t, BCButton*) { return UsePlain(ItemOf(itemId)); }
int32_t ConfirmUseItemGroup48393(intptr_t itemId, intptr_t, BCButton*) { return UsePlain(ItemOf(itemId)); }

int32_t ConfirmUseItem49286(intptr_t itemId, intptr_t, BCButton*) {
  return UseWithFee(ItemOf(itemId), ITEM_USE_FIXED_FEE);
}
int32_t ConfirmUseItem49287(intptr_t itemId, intptr_t, BCButton*) {
  return UseWithFee(ItemOf(itemId), ITEM_USE_FIXED_FEE);
}
int32_t ConfirmUseItem49546(intptr_t itemId, intptr_t, BCButton*) {
  return UseWithFee(ItemOf(itemId), ITEM_USE_FIXED_FEE);
}
int32_t ConfirmUseItem49970(intptr_t itemId, intptr_t, BCButton*) {
  return UseWithFee(ItemOf(itemId), ITEM_USE_FIXED_FEE);
}
int32_t ConfirmUseItemGroup49547(intptr_t itemId, intptr_t, BCButton*) {
  return UseWithFee(ItemOf(itemId), GetItemUseFeePerUnit(ItemOf(itemId)));
}
int32_t ConfirmUseTimedItem(intptr_t itemId, intptr_t, BCButton*) {
  return UseTimed(ItemOf(itemId), GetItemUseFeePerUnit(ItemOf(itemId)), ITEM_USE_TEXT_NO_TIME);
}

int32_t OnUseTimeItem48332Ok(intptr_t, intptr_t, BCButton*) {
  // The fee is passed directly because 48332 has no case in GetItemUseFeePerUnit and would get the
  // default there.
  return UseTimed(48332, 2000000000LL, ITEM_USE_TEXT_NO_TIME_48332);
}
int32_t OnUseTimeItem49591Ok(intptr_t, intptr_t, BCButton*) {
  return UseTimed(49591, 1000000000LL, ITEM_USE_TEXT_NO_TIME_49591);
}
int32_t OnUseCountItem49795Ok(intptr_t, intptr_t, BCButton*) { return UsePlain(49795); }
int32_t OnUseCountItem49796Ok(intptr_t, intptr_t, BCButton*) { return UsePlain(49796); }

int32_t ConfirmMoneyNoteExchange(intptr_t itemArg, intptr_t, BCButton*) {
  const int itemId = ItemOf(itemArg);
  // The id comes from the callback argument, so others are turned away before
  // GetMoneyNoteExchangeFee could give them its default fee.
  if (itemId != 48473 && itemId != 49722) return 0;
  BCVoUnit* unit;
  int64_t count;
  if (!TakeUseContext(&unit, &count) || !HasEnough(unit, itemId, count)) return 0;
  if (!CanPay(unit, MulSaturated(count, GetMoneyNoteExchangeFee(itemId)))) return 0;
  // The parameter order differs from SendCountedUse: here the item is first and the count second,
  // there the count is second and the item third.
  if (!SendPlayerUnitAction(UNIT_ACTION_MONEY_NOTE_EXCHANGE, uint32_t(itemId), uint32_t(count))) return 0;
  g_bcUI.CloseNumberInputBox();
  return 1;
}

// Looks for an exact row first, then tries the id families. No id is in both or in two families,
// so the order does not affect the answer; a new id that overlaps would make it matter. outArg1 is
// written without a null test.
UIButtonCallback GetItemUseConfirmAction(int itemId, intptr_t* outArg1) {
  struct Row {
    int itemId;
    UIButtonCallback action;
    // False leaves the argument at 0 for actions that have their item id built in.
    bool passItem;
  };
  static const Row kRows[] = {
      {48332, OnUseTimeItem48332Ok, false},    {48390, ConfirmUseItem48390, true},
      {48391, ConfirmUseItem48391, true},      {48392, ConfirmUseItem48392, true},
      {48477, ConfirmUseItemGroup48477, true}, {49794, ConfirmUseItemGroup48477, true},
      {49286, ConfirmUseItem49286, true},      {49287, ConfirmUseItem49287, true},
      {49546, ConfirmUseItem49546, true},      {49591, OnUseTimeItem49591Ok, false},
      {49795, OnUseCountItem49795Ok, false},   {49796, OnUseCountItem49796Ok, false},
      {49799, ConfirmUseItem49799, true},      {49970, ConfirmUseItem49970, true},
  };
  *outArg1 = 0;
  for (const Row& row : kRows) {
    if (row.itemId != itemId) continue;
    if (row.passItem) *outArg1 = itemId;
    return row.action;
  }
  *outArg1 = itemId;
  if (IsTimedUseItemId(itemId)) return ConfirmUseTimedItem;
  if (IsItemGroup49460A(itemId)) return ConfirmUseItemGroup49460;
  if (IsItemGroup49547(itemId)) return ConfirmUseItemGroup49547;
  if (IsItemGroup48393(itemId)) return ConfirmUseItemGroup48393;
  *outArg1 = 0;
  return nullptr;
}

namespace {
void OpenCountBox(UIButtonCallback action, intptr_t arg1) {
  // The action and its argument go in twice, once for OK and once for Enter, so both keys do the
  // same thing.
  g_bcUI.OpenNumberInputBox(action, arg1, 0, BCUI::CloseNumberInputBoxCallback, 0, 0, action, int(arg1), 0, 0);
}
}  // namespace

int OpenItemUseConfirmBox(int itemId) {
  intptr_t arg1 = 0;
  // An id with no action yields null and skips the box, yet the result is still 1, so callers
  // cannot tell from it whether a box opened.
  if (UIButtonCallback action = GetItemUseConfirmAction(itemId, &arg1)) OpenCountBox(action, arg1);
  return 1;
}
