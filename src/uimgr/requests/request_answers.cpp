#include "uimgr/requests/request_answers.h"

#include <strings.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/player_names.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/coder.h"
#include "net/fixed_packets.h"
#include "net/net_ui_event_list.h"
#include "net/request_send.h"
#include "net/ui_request_answers.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/little_endian.h"
#include "ui/message_menu.h"
#include "ui/ui_requests.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/requests/campaign_invite.h"
#include "uimgr/requests/pending_requests.h"
#include "uimgr/ui.h"
#include "windows/social/chat_lists.h"

PendingGuildJobChange g_guildJobChange = {};
char g_szPartyExpelName[17] = {};

namespace {
constexpr uint16_t kMsgGuildAnswer = 68;
constexpr uint16_t kMsgGuildWarAnswer = 196;
constexpr uint16_t kMsgYonhabAnswer = 283;
constexpr uint16_t kMsgAnswer168 = 168;
constexpr uint16_t kMsgAnswer190 = 190;
constexpr uint16_t kMsgItem47709Own = 127;
constexpr uint16_t kMsgItem47709Answer = 128;
constexpr uint16_t kMsgGuildJobChange = 116;
constexpr uint16_t kMsgNameRequest217 = 217;
constexpr uint16_t kMsgPartyExpel = 360;
constexpr int kTextGuildFee = 309;
constexpr int kGuildInfoWindow = 25;
constexpr int kNameField = 17;

void CloseBox() { g_bcUI.CloseMsgBox(); }

void PutName(uint8_t* at, const char* name) { PutNameField(reinterpret_cast<char*>(at), name); }

int SendBody(uint16_t id, const uint8_t* body, int size) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(body, size);
  if (!out.SetHeader(id)) return 0;
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

int SendFixed(uint16_t id, const uint8_t* record) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeFixedPacket(record, packet, id);
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

int32_t PartyAnswer(int answer) {
  CloseBox();
  SendPartyInvitationAnswer(answer, uint32_t(g_partyInvite.iValue), g_partyInvite.szName);
  g_bPartyInviteOpen = 0;
  return 1;
}

int32_t GuildAnswer(uint16_t id, int code, int withTail) {
  CloseBox();
  SendGuildAnswer(id, code, g_guildRequest, withTail);
  ClearGuildRequest();
  return 1;
}

int32_t PeerAnswer(uint16_t id, int code) {
  CloseBox();
  SendPeerAnswer(id, code, g_peerRequest);
  std::memset(&g_peerRequest, 0, sizeof g_peerRequest);
  return 1;
}

int32_t PeerBlock() {
  CloseBox();
  AddRefusedName(g_peerRequest.szName1);
  std::memset(&g_peerRequest, 0, sizeof g_peerRequest);
  return 1;
}

int32_t Item47709Answer(int code) {
  CloseBox();
  const PendingItem47709Request& r = g_item47709Request;
  SendItem47709Answer(kMsgItem47709Answer, code, r.a, r.b, r.szName1, r.szName2, r.c);
  return 1;
}
}  // namespace

void BuildGuildAnswer(uint8_t* out, int size, int code, const NetUIRequest& request, int withTail) {
  std::memset(out, 0, size_t(size));
  out[0] = uint8_t(code);
  StoreU32(out + 1, request.a);
  StoreU32(out + 5, request.b);
  PutName(out + 12, request.szName1);
  PutName(out + 29, request.szName3);
  PutName(out + 46, request.szName2);
  if (size < GUILD_WAR_ANSWER_SIZE || !withTail) return;
  out[67] = request.byD;
  StoreU32(out + 68, request.e);
  StoreU32(out + 72, request.f);
  StoreU32(out + 76, request.g);
}

void BuildPeerAnswer(uint8_t out[PEER_ANSWER_SIZE], int code, const NetUIRequest& request) {
  std::memset(out, 0, PEER_ANSWER_SIZE);
  out[0] = uint8_t(code);
  StoreU32(out + 1, request.a);
  StoreU32(out + 5, request.b);
  PutName(out + 9, request.szName1);
  PutName(out + 26, request.szName2);
}

void BuildItem47709Answer(uint8_t out[ITEM_47709_ANSWER_SIZE], int code, int32_t a, int32_t b, const char* name1,
                          const char* name2, int32_t c) {
  std::memset(out, 0, ITEM_47709_ANSWER_SIZE);
  out[0] = uint8_t(code);
  StoreU32(out + 1, uint32_t(a));
  StoreU32(out + 5, uint32_t(b));
  PutName(out + 9, name1);
  PutName(out + 26, name2);
  StoreU32(out + 43, uint32_t(c));
}

int SendGuildAnswer(uint16_t msgId, int code, const NetUIRequest& request, int withTail) {
  const int size = msgId == kMsgGuildWarAnswer ? GUILD_WAR_ANSWER_SIZE : GUILD_ANSWER_SIZE;
  uint8_t body[GUILD_WAR_ANSWER_SIZE];
  BuildGuildAnswer(body, size, code, request, withTail);
  return SendBody(msgId, body, size);
}

int SendPeerAnswer(uint16_t msgId, int code, const NetUIRequest& request) {
  uint8_t body[PEER_ANSWER_SIZE];
  BuildPeerAnswer(body, code, request);
  return SendBody(msgId, body, PEER_ANSWER_SIZE);
}

int SendItem47709Answer(uint16_t msgId, int code, int32_t a, int32_t b, const char* name1, const char* name2,
                        int32_t c) {
  uint8_t record[ITEM_47709_ANSWER_SIZE];
  BuildItem47709Answer(record, code, a, b, name1, name2, c);
  return SendFixed(msgId, record);
}

int32_t OnInviteAnswerYes(intptr_t, intptr_t, BCButton*) { return PartyAnswer(PARTY_INVITE_YES); }
int32_t OnInviteAnswerNo(intptr_t, intptr_t, BCButton*) { return PartyAnswer(PARTY_INVITE_NO); }
int32_t OnInviteBlock(intptr_t, intptr_t, BCButton*) {
  PartyAnswer(PARTY_INVITE_REFUSED);
  AddRefusedName(g_partyInvite.szName);
  return 1;
}

int32_t OnRequestType1Block(intptr_t, intptr_t, BCButton*) {
  CloseBox();
  AddRefusedName(g_tradeInvite.szName);
  return 1;
}

int32_t OnGuildInviteYes(intptr_t, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  // The joining fee is 0: only a negative purse is refused, and the box
  // stays for another answer.
  if (me->GetMoney() < 0) {
    char line[256];
    std::snprintf(line, sizeof line, "[%" PRId64 "]%s", int64_t{0}, TextOf(kTextGuildFee));
    AddSystemChatMsg(line);
    return 1;
  }
  return GuildAnswer(kMsgGuildAnswer, 3, 0);
}
int32_t OnGuildInviteNo(intptr_t, intptr_t, BCButton*) { return GuildAnswer(kMsgGuildAnswer, 4, 0); }
int32_t OnGuildInviteBlock(intptr_t, intptr_t, BCButton*) {
  CloseBox();
  AddRefusedName(g_guildRequest.szName1);
  ClearGuildRequest();
  return 1;
}

int32_t OnTradeRequestYes(intptr_t, intptr_t, BCButton*) {
  CloseBox();
  SendMatchRequestAnswer(MATCH_REQUEST_YES, uint32_t(g_matchRequest.iValue), g_matchRequest.szName);
  return 1;
}
int32_t OnTradeRequestNo(intptr_t, intptr_t, BCButton*) {
  CloseBox();
  SendMatchRequestAnswer(MATCH_REQUEST_NO, uint32_t(g_matchRequest.iValue), g_matchRequest.szName);
  return 1;
}
int32_t OnTradeRequestBlock(intptr_t, intptr_t, BCButton*) {
  CloseBox();
  AddRefusedName(g_matchRequest.szName);
  return 1;
}

int32_t OnPlayerRequestYes(intptr_t, intptr_t, BCButton*) { return Item47709Answer(1); }
int32_t OnPlayerRequestNo(intptr_t, intptr_t, BCButton*) { return Item47709Answer(2); }

int32_t OnRequest167Yes(intptr_t, intptr_t, BCButton*) { return PeerAnswer(kMsgAnswer168, 3); }
int32_t OnRequest167No(intptr_t, intptr_t, BCButton*) { return PeerAnswer(kMsgAnswer168, 4); }
int32_t OnRequest167Block(intptr_t, intptr_t, BCButton*) { return PeerBlock(); }
int32_t OnRequest189Yes(intptr_t, intptr_t, BCButton*) { return PeerAnswer(kMsgAnswer190, 3); }
int32_t OnRequest189No(intptr_t, intptr_t, BCButton*) { return PeerAnswer(kMsgAnswer190, 4); }
int32_t OnRequest189Block(intptr_t, intptr_t, BCButton*) { return PeerBlock(); }

int32_t OnRequest195Yes(intptr_t, intptr_t, BCButton*) { return GuildAnswer(kMsgGuildWarAnswer, 3, 1); }
int32_t OnRequest195No(intptr_t, intptr_t, BCButton*) { return GuildAnswer(kMsgGuildWarAnswer, 4, 0); }

int32_t OnAllianceInviteYes(intptr_t, intptr_t, BCButton*) { return GuildAnswer(kMsgYonhabAnswer, 3, 0); }
int32_t OnAllianceInviteNo(intptr_t, intptr_t, BCButton*) { return GuildAnswer(kMsgYonhabAnswer, 4, 0); }

int32_t OnPartyInviteConfirm(intptr_t, intptr_t, BCButton*) {
  CloseBox();
  return SendPartyInvite(g_szPartyInviteTarget);
}

int32_t OnPlayerRequestConfirm(intptr_t, intptr_t, BCButton*) {
  CloseBox();
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  const PendingItem47709Request& r = g_item47709Request;
  return SendItem47709Answer(kMsgItem47709Own, 0, r.a, r.b, r.szName1, r.szName2, 0);
}

int32_t OnNameRequest217Yes(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  uint8_t body[NAME_REQUEST_217_SIZE] = {};
  PutName(body, me->GetNickName());
  PutName(body + kNameField, g_szCampaignName);
  SendBody(kMsgNameRequest217, body, NAME_REQUEST_217_SIZE);
  CloseBox();
  return 1;
}

int32_t OnGuildJobChangeYes(intptr_t, intptr_t, BCButton*) {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  const int job = g_guildJobChange.iJobKind;
  const bool allowed = me->m_byGuildRank == 1 || (me->m_byGuildRank == 3 && job != 1 && job != 3);
  if (!allowed) return 0;
  uint8_t body[GUILD_JOB_CHANGE_SIZE] = {};
  StoreU32(body, uint32_t(job));
  PutName(body + 4, me->GetNickName());
  PutName(body + 4 + kNameField, g_guildJobChange.szMember);
  SendBody(kMsgGuildJobChange, body, GUILD_JOB_CHANGE_SIZE);
  CloseBox();
  g_bcUI.ClosePanel(kGuildInfoWindow);
  return 1;
}

int32_t OnPartyExpelYes(intptr_t, intptr_t, BCButton*) {
  char own[PUBLISHED_NAME_SIZE];
  GetPublishedCharacterName(own);
  const BSPartyState party = CopyPartyState();
  if (own[0] == 0 || strncasecmp(party.info.szLeader, own, kNameField) != 0) return 0;
  uint8_t body[kNameField] = {};
  PutName(body, g_szPartyExpelName);
  SendBody(kMsgPartyExpel, body, kNameField);
  CloseBox();
  return 1;
}

int32_t OnP2PTradeNoticeOk(intptr_t, intptr_t, BCButton*) {
  CloseBox();
  g_bcUI.CloseP2PTradePanel();
  return 1;
}
