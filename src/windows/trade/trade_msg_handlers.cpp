/*
 * Turns the bodies of the trade messages into mailbox entries, prices, UI events, chat lines or
 * market window rows. A handler reads its fields from ctx.m_in through MsgFields, and fixed-size
 * bodies are checked for length before anything is published from them. Row lists are walked
 * instead until their end mark, and the complete rows before a cut still count. Private-shop
 * answers wait in g_pshopMailbox, while listing rows are handed over inside BCUI::WithPanel.
 */
#include "windows/trade/trade_msg_handlers.h"

#include <cstring>
#include <mutex>

#include "core/state/app_globals.h"
#include "core/state/player_names.h"
#include "net/chat_msg_queue.h"
#include "net/msg_fields.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/notice_lines.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/trade/consignment_panel.h"
#include "windows/trade/own_listings_panel.h"
#include "windows/trade/p2p_trade_msg.h"
#include "windows/trade/pshop_mailbox.h"

namespace {

constexpr int kTextRegistered = 1232;
constexpr int kTextRegisterLimit = 1264;
constexpr int kTextNoListings = 1275;
constexpr int kRegisterOk = 0;
constexpr int kRegisterLimit = 14;
constexpr int kCashTradeNoValue = 1;

void SystemLine(int textId) { AddSystemChatMsg(NoticeText(textId)); }

void OnP2PTrade(MsgContext& ctx) {
  // Outside a zone the offer is dropped with its body unread.
  if (InZone()) HandleP2PTradeMsg(ctx.m_in);
}

// 90 and 94: the answer's bytes go in first, the result byte last; a body
// shorter than the answer leaves the result at 255.
void OnPShopOpen(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  // The length is tested before the first read, so a short body leaves the items of the previous
  // answer whole instead of half overwritten.
  if (MsgBytesLeft(ctx.m_in) < 1 + PSHOP_ITEMS_SIZE) {
    MarkMsgShort(ctx.m_in);
    return;
  }
  const uint8_t result = r.U8();
  r.in.GetBytes(g_pshopMailbox.abyOpenItems, PSHOP_ITEMS_SIZE);
  StorePShopResult(g_pshopMailbox.byOpenResult, result);
}

void OnPShopState(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint8_t result = r.U8();
  // A body without its result byte leaves byCloseResult as it was.
  if (MsgIsShort(ctx.m_in)) return;
  StorePShopResult(g_pshopMailbox.byCloseResult, result);
}

void OnPShopView(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  if (MsgBytesLeft(ctx.m_in) < int(sizeof(PShopEnterReply))) {
    MarkMsgShort(ctx.m_in);
    return;
  }
  PShopEnterReply& reply = g_pshopMailbox.enterReply;
  const uint8_t result = r.U8();
  r.in.GetBytes(reply.szTitle, PSHOP_TITLE_SIZE);
  // The title arrives as raw bytes that need not end in zero, so the last one is overwritten; a
  // title that fills the whole field loses its final byte.
  reply.szTitle[PSHOP_TITLE_SIZE - 1] = '\0';
  r.in.GetBytes(reply.abyItems, PSHOP_ITEMS_SIZE);
  StorePShopResult(reply.result, result);
}

void OnPShopSlotCounts(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  uint16_t counts[SHOP_PRICE_COUNT];
  // All counts are read into a local array first, so a short body changes no price at all rather
  // than the first few.
  for (uint16_t& c : counts) c = r.U16();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  SetShopPrices(counts);
}

// 98: the visitors of the own shop; the mailbox keeps the first 24.
void OnTradeItemList(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int n = r.U8();
  uint32_t ids[PSHOP_VISITOR_MAX] = {};
  // Every announced id is read, even those not kept, so the short check below covers the whole
  // list: with n = 30, ids 24 to 29 are read and dropped.
  for (int i = 0; i < n; ++i) {
    const uint32_t id = r.U32();
    if (i < PSHOP_VISITOR_MAX) ids[i] = id;
  }
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  const int kept = n < PSHOP_VISITOR_MAX ? n : PSHOP_VISITOR_MAX;
  std::unique_lock<std::recursive_mutex> lock;
  // The lock is taken only when the mutex exists. Ids, count and dirty mark change together under
  // it, and the whole array is copied, so slots past the count become 0.
  if (g_csPrivateShop) lock = std::unique_lock<std::recursive_mutex>(*g_csPrivateShop);
  std::memcpy(g_pshopMailbox.adwVisitorIds, ids, sizeof ids);
  g_pshopMailbox.iVisitorCount = kept;
  g_pshopMailbox.bVisitorsDirty = 1;
}

void OnCashTrade(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int code = r.U8();
  // Code 1 comes without a value; reading four more bytes there would run past the end of such a
  // body, so the event carries 0.
  const uint32_t value = code != kCashTradeNoValue ? r.U32() : 0;
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  g_bcUI.PostUIEventInt2(UI_EVENT_CASH_TRADE, code, int(value));
}

// The own-list request with the player's 17-byte name.
void SendOwnListRequest() {
  // Zeroed first because the full fixed size is sent, not just the letters of the name.
  char name[PUBLISHED_NAME_SIZE] = {};
  GetPublishedUnitName(name);
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(name, PUBLISHED_NAME_SIZE);
  if (out.SetHeader(MSG_REQ_CONSIGNMENT_OWN_LIST)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
}

void OnConsignmentRegister(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const uint32_t code = r.U32();
  if (MsgIsShort(ctx.m_in) || !InZone()) return;
  // Success also asks for the player's own list again, since this answer carries no rows. Codes
  // other than 0 and 14 pass without a line.
  if (code == kRegisterOk) {
    SystemLine(kTextRegistered);
    SendOwnListRequest();
  } else if (code == kRegisterLimit) {
    SystemLine(kTextRegisterLimit);
  }
}

// Rows each behind a non-zero byte, a zero byte ends them; the first ten
// are kept. A row cut by the end of the body is not kept.
struct OwnListing {
  MarketItemRecord aRows[OWN_LISTINGS_MAX] = {};
  int iCount = 0;
};

void ReadOwnListing(MsgFields& r, OwnListing& list) {
  // The short test beside the marker matters when the body ends without its zero byte: the loop
  // then stops instead of reading another row.
  while (r.U8() != 0 && !MsgIsShort(r.in)) {
    MarketItemRecord row;
    r.in.GetBytes(&row, MARKET_ITEM_RECORD_SIZE);
    if (MsgIsShort(r.in)) break;
    // Rows past the tenth are still read so the walk reaches the end mark, but iCount never passes
    // the array.
    if (list.iCount < OWN_LISTINGS_MAX) list.aRows[list.iCount++] = row;
  }
}

// Callback for WithPanel. arg points at an OwnListing on the caller's stack, so it must not be
// kept after the call.
int HandOwnListing(BCPanel* panel, void* arg) {
  if (panel == nullptr) return 0;
  const auto* list = static_cast<const OwnListing*>(arg);
  PostOwnListings(panel, list->aRows, list->iCount);
  return 1;
}

int PanelExists(BCPanel* panel, void*) { return panel != nullptr ? 1 : 0; }

int WindowExists(int index) { return g_bcUI.WithPanel(index, PanelExists, nullptr); }

void OnConsignmentList(MsgContext& ctx) {
  // Spares the parsing when the window is absent. The hand-over below looks the window up a second
  // time, which is why HandOwnListing tests for null again.
  if (!WindowExists(OWN_LISTINGS_PANEL_ID)) return;
  MsgFields r{ctx.m_in};
  OwnListing list;
  ReadOwnListing(r, list);
  g_bcUI.WithPanel(OWN_LISTINGS_PANEL_ID, HandOwnListing, &list);
}

void OnConsignmentListNamed(MsgContext& ctx) {
  if (!WindowExists(OWN_LISTINGS_PANEL_ID)) return;
  MsgFields r{ctx.m_in};
  // The 16-bit field and the name are read only to reach the flag behind them.
  r.U16();
  char name[MSG_NAME_SIZE];
  r.Name(name);
  const int flag = r.U8();
  if (MsgIsShort(ctx.m_in)) return;
  // Flag 0 prints the notice but does not end the handler: the rows that follow, if there are any,
  // are read and handed over as usual.
  if (flag == 0) SystemLine(kTextNoListings);
  OwnListing list;
  ReadOwnListing(r, list);
  g_bcUI.WithPanel(OWN_LISTINGS_PANEL_ID, HandOwnListing, &list);
}

// 404 inside the window table's lock: every row to the window with the
// page kind as a signed byte; 20 rows or more ask for the next page, unless
// the list has reached its bound. The row append takes the window's list
// lock, a leaf lock taken inside no other but these.
int AppendSearchRows(BCPanel* panel, void* arg) {
  auto* window = dynamic_cast<BCTradeConsignmentPanel*>(panel);
  if (window == nullptr) return 0;
  MsgFields& r = *static_cast<MsgFields*>(arg);
  // Read as signed, so a byte of 0xFF gives kind -1 and not 255.
  const int kind = int(int8_t(r.U8()));
  int rows = 0;
  while (r.U8() != 0 && !MsgIsShort(r.in)) {
    MarketItemRecord item;
    char name[MARKET_NAME_SIZE];
    r.in.GetBytes(&item, MARKET_ITEM_RECORD_SIZE);
    r.in.GetBytes(name, MARKET_NAME_SIZE);
    // Tested after both reads, so a row cut in its record or in its name is neither counted nor
    // appended.
    if (MsgIsShort(r.in)) break;
    ++rows;
    window->AppendListRow(kind, &item, name);
  }
  // rows counts the complete rows of this message alone, not those the window already holds.
  if (rows >= CONSIGNMENT_PAGE_ROWS && !window->IsListFull()) window->RequestNextListings(kind);
  return 1;
}

void OnConsignmentSearch(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  // The body is parsed inside the callback from a reader on this stack frame, so the callback has
  // to finish before this handler returns.
  g_bcUI.WithPanel(CONSIGNMENT_PANEL_ID, AppendSearchRows, &r);
}

// Picks the chat text for a result code: 15 and 16 share text 1269, and a code without a case,
// such as 14, gets 1267.
int ResultText(int code) {
  switch (code) {
    case 0: return 287;
    case 13: return 1268;
    case 15:
    case 16: return 1269;
    case 17: return 246;
    default: return 1267;
  }
}

void OnConsignmentResult(MsgContext& ctx) {
  MsgFields r{ctx.m_in};
  const int code = r.U8();
  const int32_t a = r.I32();
  const int32_t b = r.I32();
  const uint32_t c = r.U32();
  if (MsgIsShort(ctx.m_in) || !WindowExists(CONSIGNMENT_PANEL_ID)) return;
  SystemLine(ResultText(code));
  UIEvent event{};
  event.kind = UI_EVENT_CONSIGNMENT_RESULT;
  // a and b are the low and high half of the listing id, which SetConsignmentList joins again; c
  // keeps its bits when stored as signed.
  event.a = a;
  event.b = b;
  event.c = int32_t(c);
  event.e = code;
  g_bcUI.PostUIEvent(&event);
}

}  // namespace

// Binds each handler to its message id; the handlers have internal linkage, so this table is the
// way in from outside.
void RegisterTradeAnswerMsgHandlers(MsgHandlerTable& table) {
  table.Set(MSG_P2P_TRADE, OnP2PTrade);
  table.Set(MSG_ANS_PSHOP_OPEN, OnPShopOpen);
  table.Set(MSG_ANS_PSHOP_STATE, OnPShopState);
  table.Set(MSG_ANS_PSHOP_VIEW, OnPShopView);
  table.Set(MSG_PSHOP_SLOT_COUNTS, OnPShopSlotCounts);
  table.Set(MSG_TRADE_ITEM_LIST, OnTradeItemList);
  table.Set(MSG_ANS_CASH_TRADE, OnCashTrade);
  table.Set(MSG_ANS_CONSIGNMENT_REGISTER, OnConsignmentRegister);
  table.Set(MSG_ANS_CONSIGNMENT_LIST, OnConsignmentList);
  table.Set(MSG_CONSIGNMENT_LIST_NAMED, OnConsignmentListNamed);
  table.Set(MSG_ANS_CONSIGNMENT_SEARCH, OnConsignmentSearch);
  table.Set(MSG_CONSIGNMENT_RESULT, OnConsignmentResult);
}
