/*
 * Enters one shared empty handler in the message table for a fixed list of ids, so the bodies of
 * those messages are dropped unread.
 */
#include "net/unbuilt_msg_handlers.h"

#include "net/msg_ids.h"

void ConsumeUnbuiltMsg(MsgContext&) {}

void RegisterPartyMsgHandlers(MsgHandlerTable& table) {
  static const int ids[] = {
      MSG_PARTY_INVITE,        MSG_PARTY_NOTICE,     MSG_PARTY_INFO,      MSG_UI_REQUEST_1,   MSG_NOTICE_34,
      MSG_DUEL_NOTICE,         MSG_DUEL_START,       MSG_PARTY_STATE,     MSG_PLAYER_REQUEST, MSG_UI_REQUEST_10,
      MSG_NOTICE_168,          MSG_ANS_CHINGU_LIST,  MSG_UI_REQUEST_11,   MSG_NOTICE_190,     MSG_TALK_WINDOW_GONE,
      MSG_UI_REQUEST_12,       MSG_ANS_CAMPAIGN,     MSG_ANS_CAMPAIGN_15, MSG_ANS_CAMPAIGN2,  MSG_UI_REQUEST_13,
      MSG_PLAYER_NAME_REQUEST, MSG_PARTY_INFO_NAMED,
  };
  // An id belongs in the array only while no other handler should own it.
  for (int id : ids) table.Set(id, ConsumeUnbuiltMsg);
}
