/*
 * Turns clicks in the NPC shop, skill and riding-animal windows into player unit actions, after
 * checks that may refuse with a box or a system line. A stackable item takes two steps: the choice
 * stores its id and cell or limit in g_pendingTrade and opens a count box, and the box's OK reads
 * them back. In edition 1 a sale can also pass through a yes/no question, and then
 * OnSaleConfirmYes sends it. Purchases of single pieces and of animals are held back by one
 * throttle each.
 */
#include "uimgr/npc/shop_callbacks.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "ui/message_menu.h"
#include "ui/panel.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/requests/pending_trade.h"
#include "uimgr/ui.h"
#include "windows/social/gm_switches.h"

RequestThrottle g_shopBuyThrottle{SHOP_BUY_THROTTLE_MS};
RequestThrottle g_animalBuyThrottle{ANIMAL_BUY_THROTTLE_MS};

namespace {
// The editions whose rules differ here (g_iNationCode).
constexpr int kQuarvEdition = 1, kKelEdition = 3, kGlobalEdition = 4;
constexpr int kShopWindow = 2;
constexpr int kTextNoMoney = 12;
constexpr int kTextLowLevel = 13;
constexpr int kTextHasCompanion = 15;
constexpr int kTextPickUpNoCompanion = 789;
constexpr int kTextHoldsRod = 796;
constexpr int kTextHoldsHoeItem = 1124;
constexpr int kTextNotSellable = 403;
constexpr int kTextFixedNotSellable = 445;
constexpr int kTextSaleA = 1503, kTextSaleB = 58, kTextSaleC = 1504, kTextSaleD = 263, kTextSaleE = 1505;
constexpr int kUnsellableIds[] = {49727, 48440, 48480};
constexpr uint16_t kPickUpNoCompanion = 0x80;
constexpr int kSaleQuestionSize = 512;

// The riding skill each class needs in the global edition, and the line
// that says it is missing.
struct ClassSkillRule {
  int iClass;
  int iSkillId;
  int iTextId;
};
constexpr ClassSkillRule kRidingSkills[] = {{3, 42621, 1139}, {2, 42961, 1140}, {0, 42356, 1137}};

// An id of 0 or less gives null without a lookup; cast to unsigned, -1 would otherwise be looked
// up as 4294967295.
BCVoObjectDef* ItemDef(int id) { return id > 0 ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr; }

BCPanel* Shop() { return g_bcUI.GetPanel(kShopWindow); }

// Tested in 64 bits before the count is narrowed, so a huge typed amount cannot wrap around into
// the allowed range.
int InCount(int64_t count) { return count >= 1 && count <= TRADE_COUNT_MAX; }

// The sale rule of the sale question and the sell count box: 1 when the
// item's category refuses it in this edition.
int IsSaleRefused(BCVoObjectDef* def) {
  const int category = GetDefCategory(def);
  // Edition 3 refuses just the dated and timed categories, and the GM switch changes nothing
  // there. Elsewhere any category but 0 is refused unless the GM switch is on.
  if (g_iNationCode == kKelEdition) return category == ITEM_CATEGORY_DATED || category == ITEM_CATEGORY_TIMED;
  return category != 0 && !g_bGmPowerUser;
}

// price x count above the money, reckoned without overflow.
int CostsMoreThan(int64_t price, int64_t count, int64_t money) {
  // A price or count of 0 or less is never too dear; this also keeps the division below from
  // dividing by zero.
  if (price <= 0 || count <= 0) return 0;
  // The product would overflow exactly when the price is above this quotient. For a count of 2 the
  // quotient is 4611686018427387903; one more would double to past INT64_MAX, which is more than
  // any money value can hold.
  if (price > INT64_MAX / count) return 1;
  return price * count > money;
}

int SendSale(int fromBag2, int cell, int64_t count) {
  // The bags differ only in the command; cell, NPC and count keep the same order.
  return SendPlayerUnitAction(fromBag2 ? SHOP_CMD_SELL_BAG2 : SHOP_CMD_SELL,
                              {uint32_t(cell), uint32_t(g_iTalkNpc), uint32_t(count)});
}

void OpenSaleQuestion(BCVoObjectDef* def, int count) {
  char text[kSaleQuestionSize];
  // The question shows GetPriceB unmultiplied beside the count. The count travels as the yes
  // callback's first argument, while cell and bag are read from g_pendingTrade, so those must be
  // set before the question opens.
  FormatSaleQuestion(text, sizeof text, def->GetPriceB(), count, def->GetName());
  g_bcUI.ShowMsgBox(text, MESSAGE_TYPE_YES_NO, OnSaleConfirmYes, OnMsgBoxClose, count, 0, 0, 0, 0, 0);
}

BCInvBag* SaleBag(BCVoUnit* me, int fromBag2) { return fromBag2 ? me->GetInvBag3() : me->GetInvBag(); }

// The sell choice of either bag.
int32_t SellChoice(intptr_t mode, intptr_t cellArg, int fromBag2) {
  // Tested first, so these modes answer 1 even without the player's unit.
  if (mode == SHOP_SELL_MODE_NONE_0 || mode == SHOP_SELL_MODE_NONE_1) return 1;
  BCVoUnit* me = GetRequestUnit();
  if (!me) return 0;
  BCInvBag* bag = SaleBag(me, fromBag2);
  if (!bag) return 0;
  const int cell = int(cellArg);
  const int id = bag->GetItemIdAt(cell);
  BCVoObjectDef* def = ItemDef(id);
  if (!def) return 0;
  // Second-bag items and GM power users skip both refusals. Either refusal answers 1 and leaves
  // the balloon menu open.
  if (!fromBag2 && !g_bGmPowerUser) {
    if (GetDefCategory(def) != 0) {
      ReportLine(kTextNotSellable);
      return 1;
    }
    for (int fixed : kUnsellableIds)
      if (id == fixed) {
        ReportLine(kTextFixedNotSellable);
        return 1;
      }
  }
  if (def->IsStackable()) {
    // A GM power user gets no count box: if CountItem gives 30 for the id, all 30 go out in one
    // request.
    if (g_bGmPowerUser) {
      const int count = bag->CountItem(id);
      if (count > 0) SendSale(fromBag2, cell, count);
      return 1;
    }
    // OnShopSellCountOk reads these once the count is confirmed. All three must be set together,
    // or the sale would use the cell or bag of an earlier choice.
    g_pendingTrade.iSellItemId = id;
    g_pendingTrade.iSellCell = cell;
    g_pendingTrade.iSellFromBag2 = fromBag2;
    if (BCPanel* shop = Shop()) shop->OpenInputBox2();
    g_bcUI.CloseBalloonMenu();
    return 1;
  }
  // Only a main-bag piece in edition 1 waits for the question; any other single piece is sent at
  // once.
  if (!fromBag2 && g_iNationCode == kQuarvEdition) {
    g_pendingTrade.iSellItemId = id;
    g_pendingTrade.iSellCell = cell;
    g_pendingTrade.iSellFromBag2 = 0;
    OpenSaleQuestion(def, 1);
  } else {
    SendSale(fromBag2, cell, 1);
  }
  g_bcUI.CloseBalloonMenu();
  return 1;
}
}  // namespace

void FormatSaleQuestion(char* out, int size, int64_t price, int count, const char* itemName) {
  if (!out || size <= 0) return;
  char name[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  SplitBrText(itemName ? itemName : "", name);
  char whole[4 * 1024];
  // The text is built in the larger buffer first, so that the final cut to the caller's size is
  // left to SafeCopyDbcs, which is given one byte less than that size: 511 for a 512-byte buffer.
  std::snprintf(whole, sizeof whole, "%s%" PRId64 "%s%s%d%s%s%s", TextOf(kTextSaleA), price, TextOf(kTextSaleB),
                TextOf(kTextSaleC), count, TextOf(kTextSaleD), name[0], TextOf(kTextSaleE));
  SafeCopyDbcs(out, whole, size - 1);
}

int32_t OnShopBuyChoice(intptr_t itemArg, intptr_t, BCButton*) {
  BCVoUnit* me = GetRequestUnit();
  if (!me) return 0;
  const int id = int(itemArg);
  BCVoObjectDef* def = ItemDef(id);
  if (!def) return 0;
  if (def->IsStackable()) {
    BCInvBag* bag = me->GetInvBag();
    const int held = bag ? bag->CountItem(id) : 0;
    g_pendingTrade.iBuyItemId = id;
    // The limit is the room left up to TRADE_COUNT_MAX. Holding that many or more gives 0, never a
    // negative limit, and a missing bag counts as nothing held.
    g_pendingTrade.iBuyLimit = held < TRADE_COUNT_MAX ? TRADE_COUNT_MAX - held : 0;
    if (BCPanel* shop = Shop()) shop->OpenInputBox1();
    g_bcUI.CloseBalloonMenu();
    return 1;
  }
  if (me->GetMoney() < def->GetPriceA()) return ReportBox(kTextNoMoney);
  const uint32_t now = timeGetTime();
  // The throttle is marked only when a request goes out, so a refusal for money does not start the
  // wait and a blocked click does not restart it.
  if (g_shopBuyThrottle.IsBlocked(now)) return 1;
  g_shopBuyThrottle.MarkSent(now);
  SendPlayerUnitAction(SHOP_CMD_BUY_ONE, {uint32_t(id), uint32_t(g_iTalkNpc)});
  g_bcUI.CloseBalloonMenu();
  return 1;
}

int32_t OnShopSellChoice(intptr_t mode, intptr_t cell, BCButton*) { return SellChoice(mode, cell, 0); }

int32_t OnShopSellButton(intptr_t mode, intptr_t cell, BCButton* button) {
  const int32_t result = OnShopSellChoice(mode, cell, button);
  OnMsgBoxClose(0, 0, nullptr);
  return result;
}

int32_t OnShopSellChoice3(intptr_t mode, intptr_t cell, BCButton*) { return SellChoice(mode, cell, 1); }

int32_t OnShopActionChoice(intptr_t which, intptr_t cell, BCButton*) {
  if (!GetRequestUnit()) return 0;
  const uint32_t code = which == 0 ? SHOP_CMD_ACTION_0 : which == 1 ? SHOP_CMD_ACTION_1 : SHOP_CMD_SELL;
  SendPlayerUnitAction(code, {uint32_t(cell), uint32_t(g_iTalkNpc), 1});
  g_bcUI.CloseBalloonMenu();
  return 1;
}

int32_t OnSaleConfirmYes(intptr_t count, intptr_t, BCButton*) {
  BCVoUnit* me = GetRequestUnit();
  if (!me) return 0;
  // The item is read again from the bag it was chosen in, so a sale of the
  // second bag is checked against its own item.
  BCInvBag* bag = SaleBag(me, g_pendingTrade.iSellFromBag2);
  BCVoObjectDef* def = bag ? ItemDef(bag->GetItemIdAt(g_pendingTrade.iSellCell)) : nullptr;
  if (!def) return 0;
  // The question closes once answered, so a second yes cannot sell again.
  g_bcUI.CloseMsgBox();
  // The rule is tested again because the cell is read at the time of the answer and may no longer
  // hold the item that the question named.
  if (IsSaleRefused(def)) {
    ReportLine(kTextNotSellable);
    return 1;
  }
  SendSale(g_pendingTrade.iSellFromBag2, g_pendingTrade.iSellCell, count);
  g_bcUI.CloseBalloonMenu();
  return 1;
}

int32_t OnShopBuyCountOk(intptr_t, intptr_t, BCButton*) {
  BCPanel* shop = Shop();
  if (!shop) return 0;
  // The box closes before the checks, so it goes away even when they refuse. The amount is read
  // from the panel afterwards, which relies on closing to leave the typed value in place.
  shop->CloseInputBox1();
  BCVoUnit* me = GetRequestUnit();
  if (!me) return 0;
  BCVoObjectDef* def = ItemDef(g_pendingTrade.iBuyItemId);
  if (!def || !def->IsStackable()) return 0;
  const int64_t count = shop->GetInputAmount();
  if (!InCount(count)) return 0;
  // At a price of 300, 4 pieces cost 1200; with 1000 in money the box appears and nothing is sent.
  if (CostsMoreThan(def->GetPriceA(), count, me->GetMoney())) return ReportBox(kTextNoMoney);
  SendPlayerUnitAction(SHOP_CMD_BUY_COUNT,
                       {uint32_t(g_pendingTrade.iBuyItemId), uint32_t(g_iTalkNpc), uint32_t(count)});
  return 1;
}

int32_t OnShopSellCountOk(intptr_t, intptr_t, BCButton*) {
  BCPanel* shop = Shop();
  if (!shop) return 0;
  shop->CloseInputBox2();
  if (!GetRequestUnit()) return 0;
  BCVoObjectDef* def = ItemDef(g_pendingTrade.iSellItemId);
  if (!def || !def->IsStackable()) return 0;
  if (IsSaleRefused(def)) {
    ReportLine(kTextNotSellable);
    return 1;
  }
  const int64_t count = shop->GetInputAmount2();
  if (!InCount(count)) return 0;
  // Nothing is sold yet in this edition. The stored cell and bag must stay unchanged until the
  // question is answered.
  if (g_iNationCode == kQuarvEdition) {
    OpenSaleQuestion(def, int(count));
    g_bcUI.CloseBalloonMenu();
    return 1;
  }
  SendSale(g_pendingTrade.iSellFromBag2, g_pendingTrade.iSellCell, count);
  return 1;
}

int32_t OnSkillBuy(intptr_t skillId, intptr_t value, BCButton*) {
  BCVoUnit* me = GetRequestUnit();
  if (!me) return 0;
  BCVoObjectDef* def = skillId > 0 ? g_bcVoDefMgr.FindDef(uint32_t(skillId)) : nullptr;
  if (!def) return 0;
  // Money comes before level, so a player short of both sees only the money box.
  if (me->GetMoney() < def->GetPriceA()) return ReportBox(kTextNoMoney);
  if (me->GetLevel() < def->GetRequiredLevel()) return ReportBox(kTextLowLevel);
  SendPlayerUnitAction(SHOP_CMD_SKILL_BUY, {uint32_t(skillId), uint32_t(value)});
  g_bcUI.CloseSkillTradePanel();
  return 1;
}

int32_t OnAnimalBuy(intptr_t animalId, intptr_t, BCButton*) {
  BCVoUnit* me = GetRequestUnit();
  if (!me) return 0;
  BCVoObjectDef* def = animalId > 0 ? g_bcVoDefMgr.FindDef(uint32_t(animalId)) : nullptr;
  if (!def) return 0;
  if (me->GetMoney() < def->GetPriceA()) return ReportBox(kTextNoMoney);
  if (me->GetLevel() < def->GetRequiredLevel()) return ReportBox(kTextLowLevel);
  if (me->HasCompanion()) return ReportBox(kTextHasCompanion);
  if (g_playerBlockValues.awValues62[0] & kPickUpNoCompanion) return ReportBox(kTextPickUpNoCompanion);
  if (me->HoldsFishingRod()) return ReportLine(kTextHoldsRod);
  if (me->HoldsHoeQuestItem()) return ReportLine(kTextHoldsHoeItem);
  if (g_iNationCode == kGlobalEdition) {
    const int cls = me->GetClass();
    for (const ClassSkillRule& rule : kRidingSkills)
      if (rule.iClass == cls && !me->FindSkill(rule.iSkillId)) return ReportLine(rule.iTextId);
  }
  // The throttle comes after all refusals, so a refused purchase does not start the 2000 ms wait.
  const uint32_t now = timeGetTime();
  if (g_animalBuyThrottle.IsBlocked(now)) return 1;
  g_animalBuyThrottle.MarkSent(now);
  SendPlayerUnitAction(SHOP_CMD_ANIMAL_BUY, uint32_t(animalId));
  return 1;
}
