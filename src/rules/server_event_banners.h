// The banners of the server's timed world events: message 107 announces
// eight event kinds (0 to 7), message 112 the team event's five (0 to 4).
// One record per running event: the even kinds of 107, its odd kinds and
// 112's. The handlers run on the connection's worker, show a system line
// when an event starts or ends, and write the records under
// g_csServerEventBanners; the head-up display on the main thread reads a
// copy taken under the same lock, so a record's four fields always belong
// together. Message 112 also sets g_iTeamEventPhase: the kind while its
// event runs, 0 once it ends.
#pragma once

#include <cstdint>
#include <mutex>

#include "net/msg_dispatcher.h"

struct ServerEventBanner {
  int32_t iActive = 0;
  int32_t iKind = 0;
  int32_t iValueA = 0;  // a signed byte of the message
  int32_t iValueB = 0;
};

inline constexpr int SERVER_EVENT_KINDS = 8;  // message 107
inline constexpr int TEAM_EVENT_KINDS = 5;    // message 112

// The records, written only under the lock.
extern std::mutex g_csServerEventBanners;
extern ServerEventBanner g_serverEventA;  // 107, kinds 0, 2, 4, 6
extern ServerEventBanner g_serverEventB;  // 107, kinds 1, 3, 5, 7
extern ServerEventBanner g_serverEventC;  // 112, kinds 0 to 4

enum ServerEventBannerSlot { SERVER_EVENT_BANNER_A = 0, SERVER_EVENT_BANNER_B = 1, SERVER_EVENT_BANNER_C = 2 };
// A copy of one record taken under the lock.
ServerEventBanner GetServerEventBanner(ServerEventBannerSlot slot);
// The text the head-up display names a banner's event with: message 107 or
// 112 and the kind; 0 for a kind the message does not have.
int GetServerEventBannerNameText(int msgId, int kind);

// Clear the records of message 107 (both) and of message 112 (and the team
// event's phase); each zone start runs both.
void ClearServerEventBanners107();
void ClearServerEventBanner112();

// The two handlers: a u8 sub-type (0 start, 1 update, 2 end) and a u8 kind;
// an update carries a u32 value B and a u8 value A. A start or end shows its
// text (AddSystemChatMsgAlt); an update activates the record without a line
// (also when no start came before it). An unknown kind or sub-type, and a
// message too short for its fields, change nothing. The global edition
// ignores message 112.
void OnServerMsg107(MsgContext& ctx);
void OnServerMsg112(MsgContext& ctx);
// The item timers: message 229 drives the paired records as 107 does, 241
// the kind record (and the phase) as 112 does, with the same texts.
void OnServerMsg229(MsgContext& ctx);
void OnServerMsg241(MsgContext& ctx);
// Enters the four handlers into the dispatcher's table (start-up).
void RegisterServerEventMsgHandlers(MsgHandlerTable& table);
