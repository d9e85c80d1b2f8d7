/*
 * Builds and sends the consignment market's messages: two list requests that carry the player's
 * published name, and three unit actions sent for the player's unit. For an action, a fill
 * function writes the body, then one shared sender stamps tick and actor and sends the packet.
 * Buying takes two steps over the same box: the first handler checks the input and asks, the
 * second checks again and sends. The market record's helpers for options, bonus splits and counts
 * are here as well.
 */
#include "windows/trade/market_requests.h"

#include <strings.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/unit_cmd.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "ui/message_menu.h"
#include "ui/money_input_box.h"
#include "ui/text_input_mgr.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/ui.h"

void MarketItemRecord::Clear() { std::memset(this, 0, sizeof *this); }

void MarketItemRecord::CopyOptions(uint8_t* block) const {
  // The copy starts at 23 - 20 = 3, so the caller's block must hold all 23 bytes.
  std::memcpy(block + (MARKET_OPTION_BLOCK_SIZE - MARKET_OPTION_BYTES), options, MARKET_OPTION_BYTES);
}

// Base and extra always add up to the stored bonus: 350 splits into 300 and 50, while 300 splits
// into 300 and 0.
int MarketItemRecord::GetAttackBonusBase() const {
  return attackBonus > MARKET_ATTACK_BONUS_SPLIT ? MARKET_ATTACK_BONUS_SPLIT : int(attackBonus);
}
int MarketItemRecord::GetAttackBonusExtra() const {
  return attackBonus > MARKET_ATTACK_BONUS_SPLIT ? int(attackBonus) - MARKET_ATTACK_BONUS_SPLIT : 0;
}
int MarketItemRecord::GetDefenceBonusBase() const {
  return defenceBonus > MARKET_DEFENCE_BONUS_SPLIT ? MARKET_DEFENCE_BONUS_SPLIT : int(defenceBonus);
}
int MarketItemRecord::GetDefenceBonusExtra() const {
  return defenceBonus > MARKET_DEFENCE_BONUS_SPLIT ? int(defenceBonus) - MARKET_DEFENCE_BONUS_SPLIT : 0;
}
int MarketItemRecord::GetBonusExtra() const {
  // Defence wins when both bonuses pass their splits: defence 230 with attack 350 gives 30, not
  // 50.
  if (const int d = GetDefenceBonusExtra()) return d;
  return GetAttackBonusExtra();
}
int MarketItemRecord::GetAvailableCount() const { return int(listedCount) - int(soldCount); }

void RequestMarketPage(int64_t cursor, int category) {
  // Zeroed because the whole buffer goes into the packet, not just the characters of the name.
  char name[PUBLISHED_NAME_SIZE] = {};
  GetPublishedUnitName(name);
  if (name[0] == '\0') return;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(name, PUBLISHED_NAME_SIZE);
  // Low half first. The first-page cursor goes out as 0xFFFFFFFF, then 0x7FFFFFFF.
  out.PutU64(uint32_t(uint64_t(cursor)), uint32_t(uint64_t(cursor) >> 32));
  out.PutU8(uint8_t(category));
  if (out.SetHeader(MSG_REQ_CONSIGN_MARKET_PAGE)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

void RequestOwnListings() {
  char name[PUBLISHED_NAME_SIZE] = {};
  GetPublishedUnitName(name);
  if (name[0] == '\0') return;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(name, PUBLISHED_NAME_SIZE);
  if (out.SetHeader(MSG_REQ_CONSIGN_MY_LIST)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

namespace {

// A 64-bit value in the places of x and y: low half in x, high half in y.
void PutQwordAtXY(BSUnitCmd* cmd, int64_t value) {
  // The halves are copied as raw bytes, since an assignment could convert them as numbers and lose
  // bits of a price or listing id.
  const uint32_t low = uint32_t(uint64_t(value)), high = uint32_t(uint64_t(value) >> 32);
  std::memcpy(&cmd->m_fX, &low, 4);
  std::memcpy(&cmd->m_fY, &high, 4);
}

// Overwrites tick and actor, so callers fill in only the action's own values. Without a unit it
// returns 0 and cmd stays as it was.
int SendWithPlayerUnit(BSUnitCmd& cmd) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  cmd.m_iServerTick = g_iServerTick;
  cmd.m_iActorId = uint32_t(unit->m_iServerId);
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(cmd, packet);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

// A decimal text read as a 64-bit integer; overflow saturates.
int64_t ReadDecimal(const char* text) {
  errno = 0;
  // Parsing stops at the first character that is not a digit: "12a" reads as 12 and "abc" as 0.
  const long long v = std::strtoll(text, nullptr, 10);
  return int64_t(v);
}

// Clamps instead of cutting off high bits: a plain cast would turn 4294967297 into 1, which would
// pass as a real count.
int32_t ReadDecimal32(const char* text) {
  const int64_t v = ReadDecimal(text);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return int32_t(v);
}

int IsEmptyText(const char* text) { return text == nullptr || text[0] == '\0'; }

const char* InputText(TextInputMgr* input) { return input ? input->GetText() : nullptr; }

int RefuseWithBox(int textId) {
  g_bcUI.ShowMsgBox(NoticeText(textId), MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 1);
  return 0;
}

// Hands the caller a copy of the box's listing, so a purchase is sent from the same record that
// was checked. The count is set only when the result is 0.
int CheckBox(BCMoneyInputBox* box, MarketItemRecord* listing, int32_t* count) {
  if (box == nullptr) return CONSIGN_REFUSE_SILENT;
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return CONSIGN_REFUSE_SILENT;
  std::memcpy(listing, box->m_abyMarketItem, sizeof *listing);
  char seller[MARKET_NAME_SIZE] = {};
  // Copies 16 of the 17 bytes; the last one stays 0 and ends the text.
  std::memcpy(seller, box->m_szMarketName, MARKET_NAME_SIZE - 1);
  char player[PUBLISHED_NAME_SIZE] = {};
  GetPublishedUnitName(player);
  return CheckMarketPurchase(*listing, seller, InputText(box->GetInput()), unit->GetMoney(), player, count);
}

}  // namespace

void FillConsignRegisterCmd(BSUnitCmd* cmd, int column, int row, int bag, int32_t count, int64_t price) {
  cmd->m_iCmdCode = UNIT_CMD_CONSIGN_REGISTER;
  // One byte each, so column 2, row 3 and bag 1 pack to 0x010302.
  cmd->m_iParam1 = uint32_t(uint8_t(column)) | uint32_t(uint8_t(row)) << 8 | uint32_t(uint8_t(bag)) << 16;
  cmd->m_iParam2 = uint32_t(count);
  cmd->m_iParam3 = 0;
  PutQwordAtXY(cmd, price);
}

void FillConsignWithdrawCmd(BSUnitCmd* cmd, int32_t itemId, int32_t available, int64_t listingId) {
  cmd->m_iCmdCode = UNIT_CMD_CONSIGN_WITHDRAW;
  cmd->m_iParam1 = uint32_t(itemId);
  cmd->m_iParam2 = uint32_t(available);
  cmd->m_iParam3 = 0;
  PutQwordAtXY(cmd, listingId);
}

void FillConsignBuyCmd(BSUnitCmd* cmd, int32_t itemId, int32_t count, int64_t unitPrice, int64_t listingId) {
  cmd->m_iCmdCode = UNIT_CMD_CONSIGN_BUY;
  // Item id 1000 with count 5 packs to 0x000503E8. The price takes the other two parameters
  // because x and y hold the listing id.
  cmd->m_iParam1 = (uint32_t(itemId) & 0xFFFFu) | (uint32_t(count) & 0xFFFFu) << 16;
  cmd->m_iParam2 = uint32_t(uint64_t(unitPrice));
  cmd->m_iParam3 = uint32_t(uint64_t(unitPrice) >> 32);
  PutQwordAtXY(cmd, listingId);
}

// Nothing is written to out unless both texts pass.
int CheckConsignRegisterTexts(const char* countText, const char* priceText, ConsignRegisterInput* out) {
  if (IsEmptyText(countText)) return TEXT_CONSIGN_NO_COUNT;
  if (IsEmptyText(priceText)) return TEXT_CONSIGN_NO_PRICE;
  const int32_t count = ReadDecimal32(countText);
  const int64_t price = ReadDecimal(priceText);
  if (price <= 0) return TEXT_CONSIGN_BAD_PRICE;
  if (price > CONSIGN_MAX_PRICE) return CONSIGN_REFUSE_SILENT;
  out->count = count;
  out->price = price;
  return 0;
}

int CheckConsignRegisterItem(int stackable, int32_t count, int owned) {
  // Tested before ownership, so a single item with count 5 gets this text even when the player
  // owns fewer.
  if (!stackable && count != 1) return TEXT_CONSIGN_NOT_STACKABLE;
  if (owned < count) return TEXT_CONSIGN_TOO_FEW;
  return 0;
}

int CheckMarketPurchase(const MarketItemRecord& listing, const char* seller, const char* countText, int64_t money,
                        const char* playerName, int32_t* count) {
  if (IsEmptyText(countText)) return TEXT_BUY_BAD_COUNT;
  const int32_t n = ReadDecimal32(countText);
  if (n <= 0) return TEXT_BUY_BAD_COUNT;
  // A listing with nothing left on sale refuses every count.
  if (n > listing.GetAvailableCount()) return TEXT_BUY_TOO_MANY;
  int64_t total = 0;
  // A wrapped product could come out small or negative and pass the money test below, so overflow
  // counts as too expensive.
  if (__builtin_mul_overflow(int64_t(n), int64_t(listing.unitPrice), &total)) return TEXT_BUY_NO_MONEY;
  if (total > money) return TEXT_BUY_NO_MONEY;
  // Ignores case and compares at most 16 characters; a null name skips the test.
  if (seller && playerName && strncasecmp(seller, playerName, MARKET_NAME_SIZE - 1) == 0) return TEXT_BUY_OWN_LISTING;
  *count = n;
  return 0;
}

int SendConsignRegisterCmd(int column, int row, int bag, int32_t count, int64_t price) {
  BSUnitCmd cmd;
  FillConsignRegisterCmd(&cmd, column, row, bag, count, price);
  return SendWithPlayerUnit(cmd);
}

int SendConsignWithdraw(int64_t listingId, int32_t itemId, int32_t available) {
  if (g_bcMyUnit.GetUnit() == nullptr || listingId == -1) return 0;
  BSUnitCmd cmd;
  FillConsignWithdrawCmd(&cmd, itemId, available, listingId);
  // The message box closes only after a send, so a failed one leaves it open.
  if (!SendWithPlayerUnit(cmd)) return 0;
  g_bcUI.CloseMsgBox();
  return 1;
}

int OnMarketBuyConfirm(BCMoneyInputBox* box, UIButtonCallback onYes) {
  MarketItemRecord listing;
  int32_t count = 0;
  // A silent refusal ends here without a box; the others show their text.
  const int refusal = CheckBox(box, &listing, &count);
  if (refusal == CONSIGN_REFUSE_SILENT) return 0;
  if (refusal != 0) return RefuseWithBox(refusal);
  g_bcUI.ShowMsgBox(NoticeText(TEXT_BUY_CONFIRM), MESSAGE_TYPE_YES_NO, onYes, nullptr, 0, 0, 0, 0, 0, 1);
  return 1;
}

int SendMarketPurchase(BCMoneyInputBox* box) {
  MarketItemRecord listing;
  int32_t count = 0;
  // Checked again because the count text or the player's money may have changed since the question
  // was asked. Here any refusal is silent.
  if (CheckBox(box, &listing, &count) != 0) return 0;
  BSUnitCmd cmd;
  FillConsignBuyCmd(&cmd, listing.itemId, count, listing.unitPrice, listing.listingId);
  if (!SendWithPlayerUnit(cmd)) return 0;
  box->Close();
  g_bcUI.CloseMsgBox();
  return 1;
}
