// The buttons of the request boxes (uimgr/boxes/request_boxes.h): each closes
// message box 0, answers the server from the pending record with the id
// that follows the request's id, and clears what it must. The refusing
// buttons add the name to the refuse list. Main thread.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

struct NetUIRequest;

inline constexpr int GUILD_ANSWER_SIZE = 68;
inline constexpr int GUILD_WAR_ANSWER_SIZE = 80;
inline constexpr int PEER_ANSWER_SIZE = 43;
inline constexpr int ITEM_47709_ANSWER_SIZE = 47;
inline constexpr int GUILD_JOB_CHANGE_SIZE = 55;
inline constexpr int NAME_REQUEST_217_SIZE = 34;

// The own requests whose windows keep their record here.
struct PendingGuildJobChange {
  int32_t iJobKind;  // 1 to 6
  char szMember[17];
};
extern PendingGuildJobChange g_guildJobChange;
extern char g_szPartyExpelName[17];

// The answer bodies, for the senders and the tests.
void BuildGuildAnswer(uint8_t* out, int size, int code, const NetUIRequest& request, int withTail);
void BuildPeerAnswer(uint8_t out[PEER_ANSWER_SIZE], int code, const NetUIRequest& request);
void BuildItem47709Answer(uint8_t out[ITEM_47709_ANSWER_SIZE], int code, int32_t a, int32_t b, const char* name1,
                          const char* name2, int32_t c);

// Senders of the automatic answers.
int SendGuildAnswer(uint16_t msgId, int code, const NetUIRequest& request, int withTail);
int SendPeerAnswer(uint16_t msgId, int code, const NetUIRequest& request);
int SendItem47709Answer(uint16_t msgId, int code, int32_t a, int32_t b, const char* name1, const char* name2,
                        int32_t c);

// Party invitation (25).
int32_t OnInviteAnswerYes(intptr_t, intptr_t, BCButton*);
int32_t OnInviteAnswerNo(intptr_t, intptr_t, BCButton*);
int32_t OnInviteBlock(intptr_t, intptr_t, BCButton*);
// Trade invitation: the third button only (its yes and no are the trade
// window's).
int32_t OnRequestType1Block(intptr_t, intptr_t, BCButton*);
// Guild invitation (68); the block button also serves the alliance box.
int32_t OnGuildInviteYes(intptr_t, intptr_t, BCButton*);
int32_t OnGuildInviteNo(intptr_t, intptr_t, BCButton*);
int32_t OnGuildInviteBlock(intptr_t, intptr_t, BCButton*);
// One-on-one match (79).
int32_t OnTradeRequestYes(intptr_t, intptr_t, BCButton*);
int32_t OnTradeRequestNo(intptr_t, intptr_t, BCButton*);
int32_t OnTradeRequestBlock(intptr_t, intptr_t, BCButton*);
// Item-47709 request (128).
int32_t OnPlayerRequestYes(intptr_t, intptr_t, BCButton*);
int32_t OnPlayerRequestNo(intptr_t, intptr_t, BCButton*);
// Request 167 (168) and the talk request 189 (190).
int32_t OnRequest167Yes(intptr_t, intptr_t, BCButton*);
int32_t OnRequest167No(intptr_t, intptr_t, BCButton*);
int32_t OnRequest167Block(intptr_t, intptr_t, BCButton*);
int32_t OnRequest189Yes(intptr_t, intptr_t, BCButton*);
int32_t OnRequest189No(intptr_t, intptr_t, BCButton*);
int32_t OnRequest189Block(intptr_t, intptr_t, BCButton*);
// Guild-war declaration (196).
int32_t OnRequest195Yes(intptr_t, intptr_t, BCButton*);
int32_t OnRequest195No(intptr_t, intptr_t, BCButton*);
// Alliance invitation (283).
int32_t OnAllianceInviteYes(intptr_t, intptr_t, BCButton*);
int32_t OnAllianceInviteNo(intptr_t, intptr_t, BCButton*);

// The player's own requests.
int32_t OnPartyInviteConfirm(intptr_t, intptr_t, BCButton*);
int32_t OnPlayerRequestConfirm(intptr_t, intptr_t, BCButton*);
int32_t OnNameRequest217Yes(intptr_t, intptr_t, BCButton*);
int32_t OnGuildJobChangeYes(intptr_t, intptr_t, BCButton*);
int32_t OnPartyExpelYes(intptr_t, intptr_t, BCButton*);
int32_t OnP2PTradeNoticeOk(intptr_t, intptr_t, BCButton*);
