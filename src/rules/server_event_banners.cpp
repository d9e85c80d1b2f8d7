/*
 * Keeps three event banner records in step with server messages and prints the start and end lines
 * in the chat. Each message is read into a BannerChange and applied to one record under the mutex,
 * and the returned text is shown once the lock is released. Paired messages choose between the
 * first two records by kind, while the other messages share the third. Readers get copies through
 * GetServerEventBanner.
 */
#include "rules/server_event_banners.h"

#include "Share/unit/unit_globals.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"

std::mutex g_csServerEventBanners;
ServerEventBanner g_serverEventA;
ServerEventBanner g_serverEventB;
ServerEventBanner g_serverEventC;

namespace {

constexpr int kGlobalEdition = 4;

enum ServerEventSubType : uint8_t { SERVER_EVENT_START = 0, SERVER_EVENT_UPDATE = 1, SERVER_EVENT_END = 2 };

// Start, end and banner-name texts by kind.
struct EventTexts {
  int start, end, name;
};
constexpr EventTexts kServerEventTexts[SERVER_EVENT_KINDS] = {
    {652, 658, 664}, {653, 659, 665}, {654, 660, 666},    {655, 661, 667},
    {656, 662, 668}, {657, 663, 669}, {1224, 1222, 1226}, {1225, 1223, 1227},
};
constexpr EventTexts kTeamEventTexts[TEAM_EVENT_KINDS] = {
    {712, 716, 714}, {713, 717, 715}, {1294, 1298, 1296}, {1295, 1299, 1297}, {1601, 1603, 1602},
};

// What one message asks of its record.
struct BannerChange {
  uint8_t subType = 0;
  uint8_t kind = 0;
  uint32_t valueB = 0;
  int8_t valueA = 0;
};

// Reads the message; 0 when it is short or its sub-type or kind is not one
// of the message's.
int ReadChange(MsgContext& ctx, int kinds, BannerChange* out) {
  ctx.m_in.GetU8(&out->subType);
  if (out->subType > SERVER_EVENT_END) return 0;
  ctx.m_in.GetU8(&out->kind);
  // Only an update carries values, so it takes 7 bytes (1 + 1 + 4 + 1) against 2 for a start or an
  // end.
  if (out->subType == SERVER_EVENT_UPDATE) {
    ctx.m_in.GetU32(&out->valueB);
    ctx.m_in.GetI8(&out->valueA);
  }
  // Overflow is tested once after the reads, which covers them all. The kind test keeps the later
  // text table lookup in range.
  return !ctx.m_in.m_bOverflow && out->kind < kinds;
}

// Applies the change to the record under the lock; the text to show, or 0.
int Apply(ServerEventBanner& banner, const BannerChange& c, const EventTexts& texts) {
  std::lock_guard<std::mutex> lock(g_csServerEventBanners);
  switch (c.subType) {
    case SERVER_EVENT_START:
      banner.iActive = 1;
      banner.iKind = c.kind;
      return texts.start;
    case SERVER_EVENT_UPDATE:
      // An update also switches the banner on, so it works without a start before it, and it shows
      // no text.
      banner.iActive = 1;
      banner.iKind = c.kind;
      banner.iValueB = int32_t(c.valueB);
      banner.iValueA = c.valueA;
      return 0;
    default:
      // The two values keep their last contents; only the active flag and the kind are reset.
      banner.iActive = 0;
      banner.iKind = 0;
      return texts.end;
  }
}

void Show(int textId) {
  if (textId) AddSystemChatMsgAlt(g_bcTextList.GetText(textId));
}

}  // namespace

// Copies the whole record under the lock, so a reader does not see half an update.
ServerEventBanner GetServerEventBanner(ServerEventBannerSlot slot) {
  std::lock_guard<std::mutex> lock(g_csServerEventBanners);
  switch (slot) {
    case SERVER_EVENT_BANNER_A: return g_serverEventA;
    case SERVER_EVENT_BANNER_B: return g_serverEventB;
    default: return g_serverEventC;
  }
}

int GetServerEventBannerNameText(int msgId, int kind) {
  // Kind 6 of MSG_SERVER_EVENT gives 1226; an unknown message or kind gives 0, which stands for no
  // text.
  if (msgId == MSG_SERVER_EVENT && kind >= 0 && kind < SERVER_EVENT_KINDS) return kServerEventTexts[kind].name;
  if (msgId == MSG_TEAM_EVENT && kind >= 0 && kind < TEAM_EVENT_KINDS) return kTeamEventTexts[kind].name;
  return 0;
}

void ClearServerEventBanners107() {
  std::lock_guard<std::mutex> lock(g_csServerEventBanners);
  g_serverEventA = ServerEventBanner{};
  g_serverEventB = ServerEventBanner{};
}

void ClearServerEventBanner112() {
  std::lock_guard<std::mutex> lock(g_csServerEventBanners);
  g_serverEventC = ServerEventBanner{};
  g_iTeamEventPhase = 0;
}

namespace {
// The paired records (107 and 229): even kinds the first, odd kinds the
// second.
void OnPairedEventMsg(MsgContext& ctx) {
  BannerChange c;
  if (!ReadChange(ctx, SERVER_EVENT_KINDS, &c)) return;
  // Kind 3 is odd, so its start goes to the second record and shows text 655.
  Show(Apply(c.kind % 2 == 0 ? g_serverEventA : g_serverEventB, c, kServerEventTexts[c.kind]));
}

// The kind record (112 and 241) and the phase beside it.
void OnKindEventMsg(MsgContext& ctx) {
  // Edition 4 drops the message before reading it, so record and phase stay as they are.
  if (g_iNationCode == kGlobalEdition) return;
  BannerChange c;
  if (!ReadChange(ctx, TEAM_EVENT_KINDS, &c)) return;
  const int textId = Apply(g_serverEventC, c, kTeamEventTexts[c.kind]);
  g_iTeamEventPhase = c.subType == SERVER_EVENT_END ? 0 : c.kind;
  Show(textId);
}
}  // namespace

void OnServerMsg107(MsgContext& ctx) { OnPairedEventMsg(ctx); }
void OnServerMsg112(MsgContext& ctx) { OnKindEventMsg(ctx); }
void OnServerMsg229(MsgContext& ctx) { OnPairedEventMsg(ctx); }
void OnServerMsg241(MsgContext& ctx) { OnKindEventMsg(ctx); }

void RegisterServerEventMsgHandlers(MsgHandlerTable& table) {
  table.Set(MSG_SERVER_EVENT, OnServerMsg107);
  table.Set(MSG_TEAM_EVENT, OnServerMsg112);
  table.Set(MSG_ANS_ITEM_EXCHANGE, OnServerMsg229);
  table.Set(MSG_ITEM_RESULT_241, OnServerMsg241);
}
