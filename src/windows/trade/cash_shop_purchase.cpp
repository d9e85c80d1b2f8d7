/*
 * Turns clicks in the cash shop's balloon, count boxes and window buttons into purchase commands.
 * The three buying callbacks find the player and the item's definition, run their own set of
 * checks and hand the id and count to SendPurchase. Affordability is judged against
 * g_iCashBalance, which stays 0 until a balance answer has been applied. Sending a purchase does
 * not lower that balance here. The other callbacks open or close boxes, turn pages and switch
 * tabs.
 */
#include "windows/trade/cash_shop_purchase.h"

#include <cstdint>
#include <iterator>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "frontend/char_slots.h"
#include "frontend/login_state.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/requests/ui_requests.h"
#include "uimgr/ui.h"
#include "windows/trade/cash_shop_panel.h"

int32_t g_iCashBalance = 0;

namespace {
constexpr int kTextNoCash = 400;
constexpr int kTextPackOwned = 427;
constexpr int kTextClassBound = 552;
constexpr int kPackValue = 2;
constexpr int kPackItems = 7;
constexpr int kQuarvEdition = 2;
constexpr int kCountBoxMax = 99999;
constexpr int kLevelLimit = 50;
const char* const kSmsLine = "SMS";

// One guard for each buying path, so a send on one path does not hold back the other two.
RequestThrottle g_buyOneGuard(CASH_RESEND_GUARD_MS);
RequestThrottle g_buyCountGuard(CASH_RESEND_GUARD_MS);
RequestThrottle g_countBoxGuard(CASH_RESEND_GUARD_MS);

BCVoUnit* Player() {
  BCVoUnit* held = g_bcMyUnit.GetUnit();
  return held ? held->AsUnit() : nullptr;
}

// Null when the table entry is empty or holds another panel type, so callers test it before use.
BCCashTradePanel* Window() { return dynamic_cast<BCCashTradePanel*>(g_bcUI.GetPanel(CASH_TRADE_PANEL_INDEX)); }

// The balloon goes, the text shows in box 0 with its own type; 0.
int Refuse(int text, int type) {
  g_bcUI.CloseBalloonMenu();
  g_bcUI.ShowMsgBox(TextOf(text), type, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
  return 0;
}

// The definition of a purchasable item: one that exists and has a trade
// value; else null.
BCVoObjectDef* BuyableDef(int id) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  if (def == nullptr || def->GetTradeKind() == 0) return nullptr;
  return def;
}

// The cost is worked out in 64 bits: 3 items at 1,000,000,000 cost 3,000,000,000, which would not
// fit the 32-bit balance type. A cost equal to the balance still passes.
int Affordable(BCVoObjectDef* def, int count) {
  int64_t cost = 0;
  if (!CashCost(def->GetPriceA(), count, &cost)) return 0;
  return cost <= int64_t(g_iCashBalance) ? 1 : 0;
}

// The class test, then the packs; 1 when the purchase goes on.
int ClassAndPacks(BCVoObjectDef* def, BCVoUnit* player) {
  if (!CashClassAllows(def->m_iDefId, player->m_iDefId)) return Refuse(kTextClassBound, MESSAGE_TYPE_OK);
  int text = 0;
  // A pack check that fails without a text ends the purchase silently and leaves the balloon open.
  if (!CashPackAllows(def, player, &text)) {
    if (text != 0) return Refuse(text, CashPackRefusalBoxType(g_iNationCode));
    return 0;
  }
  return 1;
}

void SendPurchase(int id, int count) {
  SendPlayerUnitAction(UNIT_CMD_BUY_CASH_ITEM, {uint32_t(id), uint32_t(count), 0});
}

// The verification rule: the request and the line instead of the
// purchase. 1 when it held.
int Verify() {
  if (!NeedsSmsVerification()) return 0;
  SendSmsVerifyRequest(0);
  AddSystemChatMsg(kSmsLine);
  return 1;
}

using Family = bool (*)(int);
// CashPackAllows walks this table from the front and nation 2 stops after 17 of the 18 entries, so
// IsItemGroup47864 has to stay last and kFamiliesQuarv has to follow any change in length.
const Family kFamilies[] = {IsItemGroup47773,    IsEffectItemFamily2, IsEffectItemFamily1, IsItemId47950,
                            IsEffectItemFamily3, IsEffectItemFamily4, IsEffectItemFamily5, IsItemId47881,
                            IsItemId47785,       IsItemId47883,       IsItemId47885,       IsItemId47887,
                            IsItemId47892,       IsItemGroup47943,    IsItemId47944,       IsItemId47946,
                            IsItemId47948,       IsItemGroup47864};
// Nation 2 checks all but the last.
constexpr int kFamiliesQuarv = 17;
}  // namespace

bool IsItemGroup47773(int id) {
  switch (id) {
    case 47773:
    case 47777:
    case 47781:
    case 47822:
    case 47996:
    case 47999:
    case 49802:
    case 49805: return true;
    default: return false;
  }
}

// A function even for a single id, because kFamilies and HasItemMatchingAnywhere take a pointer to
// a predicate.
bool IsItemId47881(int id) { return id == 47881; }

bool NeedsSmsVerification() {
  // Both conditions must hold: grade 2 with a balance of 50000 gives true, grade 3 or a balance of
  // 49999 gives false. The grade is loaded atomically because the login connection's thread writes
  // it.
  return g_iCashTradeAccountValue.load() <= CASH_SMS_GRADE_MAX && g_iCashBalance >= CASH_SMS_BALANCE_MIN;
}

int SendSmsVerifyRequest(uint32_t value) {
  // The value goes out lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03
  // 02 01.
  uint8_t body[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  return SendRequestBody(MSG_REQ_SMS_VERIFY, body, sizeof body) ? 1 : 0;
}

int SendCashBalanceRequest() { return SendRequestBody(MSG_REQ_CASH_BALANCE, nullptr, 0) ? 1 : 0; }

void ApplyCashBalanceAnswer(int result, int balance) {
  if (result == 1) {
    AddSystemChatMsg(TextOf(kTextNoCash));
    return;
  }
  g_iCashBalance = balance;
}

int CashCost(int64_t price, int count, int64_t* cost) {
  if (price < 0 || count < 0) return 0;
  // The limit is divided instead of multiplying first, since a signed product that overflows is
  // undefined. The count is tested for 0 beforehand to avoid dividing by zero; a count of 0 costs
  // 0.
  if (count != 0 && price > INT64_MAX / count) return 0;
  *cost = price * count;
  return 1;
}

// Four blocks of four ids are each bound to one player kind test. The ids between the blocks, such
// as 47864 and 47869, fall through and are open to every kind.
int CashClassAllows(int itemId, int playerKind) {
  if (itemId >= 47860 && itemId <= 47863) return IsMecaDriverKind(playerKind) ? 1 : 0;
  if (itemId >= 47865 && itemId <= 47868) return IsUnitKind13000(playerKind) ? 1 : 0;
  if (itemId >= 47870 && itemId <= 47873) return IsAnimalDriverKind(playerKind) ? 1 : 0;
  if (itemId >= 47875 && itemId <= 47878) return playerKind == 14000 ? 1 : 0;
  return 1;
}

int CashPackRefusalBoxType(int nation) { return nation == kQuarvEdition ? MESSAGE_TYPE_CASH_OK : MESSAGE_TYPE_OK; }

int CashPackAllows(BCVoObjectDef* def, BCVoUnit* player, int* refusalText) {
  if (refusalText) *refusalText = 0;
  if (def == nullptr || player == nullptr) return 0;
  // Items whose trade kind is not 2, and the ids of IsItemGroup47797, skip the content check and
  // pass.
  if (def->GetTradeKind() != kPackValue || IsItemGroup47797(def->m_iDefId)) return 1;
  const int families = g_iNationCode == kQuarvEdition ? kFamiliesQuarv : int(std::size(kFamilies));
  for (int index = 0; index < kPackItems; ++index) {
    const int c = def->GetItemListB(index);
    if (c == 0) continue;
    BCVoObjectDef* part = g_bcVoDefMgr.FindDefBase(uint32_t(c));
    // A pack with an undefined part, or with a part of trade kind 0 that is not a hoe quest item,
    // is refused with *refusalText still 0.
    if (part == nullptr) return 0;
    if (part->GetTradeKind() == 0 && !IsHoeQuestItemId(c)) return 0;
    for (int f = 0; f < families; ++f) {
      if (!kFamilies[f](c)) continue;
      // Ownership is tested by family, not by exact id: a pack containing 47777 is refused when
      // the player holds 47822, since IsItemGroup47773 accepts both.
      if (player->HasItemMatchingAnywhere(kFamilies[f])) {
        if (refusalText) *refusalText = kTextPackOwned;
        return 0;
      }
    }
  }
  return 1;
}

int32_t OnCashBuyOne(intptr_t itemArg, intptr_t, BCButton*) {
  BCVoUnit* player = Player();
  if (player == nullptr) return 0;
  const int id = int(itemArg);
  BCVoObjectDef* def = BuyableDef(id);
  if (def == nullptr) return 0;
  if (!Affordable(def, 1)) return Refuse(kTextNoCash, MESSAGE_TYPE_OK);
  // Verification comes after affordability and before the class and pack tests, so an item the
  // player cannot pay for never triggers the SMS request.
  if (Verify()) return 0;
  if (!ClassAndPacks(def, player)) return 0;
  const uint32_t now = timeGetTime();
  // A repeat click inside the guard time counts as handled: it returns 1, sends nothing and leaves
  // the balloon open.
  if (g_buyOneGuard.IsBlocked(now)) return 1;
  g_buyOneGuard.MarkSent(now);
  SendPurchase(id, 1);
  g_bcUI.CloseBalloonMenu();
  return 1;
}

int32_t OnCashBuyCountAsk(intptr_t itemArg, intptr_t, BCButton*) {
  // The balloon makes way for the count box. Nothing is checked here; OnCashBuyCountOk does that
  // once a count is confirmed.
  g_bcUI.CloseBalloonMenu();
  g_bcUI.OpenBuyCountBox(int(itemArg));
  return 1;
}

int32_t OnCashBuyCountOk(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseBuyCountBox();
  // The id and the count are read after the box has closed, so CloseBuyCountBox must leave both
  // values in place.
  const int id = g_bcUI.GetBuyCountValue();
  const int count = int(g_bcUI.GetInputBoxNumber18());
  if (count < 1) return 0;
  BCVoUnit* player = Player();
  if (player == nullptr) return 0;
  BCVoObjectDef* def = BuyableDef(id);
  if (def == nullptr) return 0;
  // The box takes three digits; a cost beyond 64 bits refuses as one
  // above the balance.
  if (!Affordable(def, count)) return Refuse(kTextNoCash, MESSAGE_TYPE_OK);
  if (!ClassAndPacks(def, player)) return 0;
  const uint32_t now = timeGetTime();
  if (g_buyCountGuard.IsBlocked(now)) return 1;
  g_buyCountGuard.MarkSent(now);
  SendPurchase(id, count);
  g_bcUI.CloseBalloonMenu();
  return 1;
}

int32_t OnCashBuyCountCancel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseBuyCountBox();
  return 1;
}

int32_t OnCashCountBoxOk(intptr_t, intptr_t, BCButton*) {
  BCCashTradePanel* window = Window();
  // The amount is read before the box closes. Without the window it is 0, which the range test
  // below turns away.
  const int64_t typed = window ? window->GetInputAmount() : 0;
  g_bcUI.CashTradeCloseInputBox1();
  BCVoUnit* player = Player();
  if (player == nullptr) return 0;
  // This path takes its item from the pending trade record, not from a callback argument, and
  // accepts stackable items only.
  const int id = g_pendingTrade.iBuyItemId;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
  if (def == nullptr || !def->IsStackable()) return 0;
  if (typed < 1 || typed > kCountBoxMax) return 0;
  // This path goes by character level, not by account grade: with the flag set and a balance of
  // 50000 or more, level 50 is held for verification and level 51 goes on.
  if (g_bNoCharAboveLevel50 && player->GetLevel() <= kLevelLimit && g_iCashBalance >= CASH_SMS_BALANCE_MIN) {
    SendSmsVerifyRequest(0);
    AddSystemChatMsg(kSmsLine);
    return 0;
  }
  const uint32_t now = timeGetTime();
  if (g_countBoxGuard.IsBlocked(now)) return 1;
  SendPurchase(id, int(typed));
  g_countBoxGuard.MarkSent(timeGetTime());
  return 1;
}

int32_t OnCashCountBoxCancel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CashTradeCloseInputBox1();
  return 1;
}

int32_t OnCashBalloonClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseBalloonMenu();
  return 1;
}

int32_t OnCashCloseButton(intptr_t, intptr_t, BCButton*) { return g_bcUI.CloseCashTradePanel(); }

int32_t OnCashTabButton(intptr_t tab, intptr_t, BCButton*) { return g_bcUI.CashTradeSelectTab(int(tab)); }

int32_t OnCashPrevPageButton(intptr_t, intptr_t, BCButton*) {
  BCCashTradePanel* window = Window();
  if (window == nullptr) return 0;
  window->PrevPage();
  return 1;
}

int32_t OnCashNextPageButton(intptr_t, intptr_t, BCButton*) {
  BCCashTradePanel* window = Window();
  if (window == nullptr) return 0;
  window->NextPage();
  return 1;
}

// After this the next purchase on any path is not held back by an earlier send.
void ResetCashPurchaseGuards() {
  g_buyOneGuard.Reset();
  g_buyCountGuard.Reset();
  g_countBoxGuard.Reset();
}
