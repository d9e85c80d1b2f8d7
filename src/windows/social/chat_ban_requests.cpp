/*
 * Checks and sends the player's requests to ban or unban a name from chat, and applies the
 * answers. Requests are tested against the local list first, so pointless ones are dropped here.
 * Sending leaves that list untouched; the answer handlers add or remove the name once the result
 * is OK.
 */
#include "windows/social/chat_ban_requests.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "ui/ui_requests.h"
#include "windows/social/chat_lists.h"

namespace {
constexpr int kTextNotListed = 107, kTextRefused = 1798, kTextFull = 1800, kTextSelf = 1801;
// The two zones where the list can be neither changed nor consulted by a
// request.
constexpr int kNoBanZoneA = 37, kNoBanZoneB = 38;

// The player's name, or null without a unit or in a zone without bans.
const char* RequesterName() {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return nullptr;
  const int zone = g_iCurrentZone;
  if (zone == kNoBanZoneA || zone == kNoBanZoneB) return nullptr;
  return unit->GetNickName();
}

void Send(uint16_t msgId, const char* own, const char* target) {
  // Zeroed first, so no stray stack bytes are sent.
  uint8_t body[CHAT_BAN_REQUEST_BODY_SIZE] = {};
  PutNameField(body, own);
  PutNameField(body + REQUEST_NAME_FIELD_SIZE, target);
  SendRequestBody(msgId, body, sizeof body);
}

// Guards both answer handlers: an answer to another requester, or one that comes without a player
// unit, changes nothing.
bool ForMe(const char* requester) {
  const BCVoUnit* unit = g_bcMyUnit.GetUnit();
  return unit && SameListName(unit->GetNickName(), requester);
}
}  // namespace

int RequestChatBan(const char* target) {
  const char* own = RequesterName();
  if (own == nullptr || target == nullptr) return 0;
  if (SameListName(own, target)) {
    AddSystemChatMsg(TextOf(kTextSelf));
    return 0;
  }
  // Tested before the duplicate check, so with a full list even a name already on it gets the
  // full-list text.
  if (IsChatBanListFull()) {
    AddSystemChatMsg(TextOf(kTextFull));
    return 0;
  }
  if (IsChatBanned(target)) return 0;
  Send(MSG_REQ_CHAT_BAN_ADD, own, target);
  return 1;
}

int RequestChatUnban(const char* target) {
  const char* own = RequesterName();
  if (own == nullptr || target == nullptr || !IsChatBanned(target)) return 0;
  Send(MSG_REQ_CHAT_BAN_DEL, own, target);
  return 1;
}

void OnChatBanAddAnswer(const char* requester, const char* target, int result) {
  if (!ForMe(requester) || target == nullptr) return;
  char line[256];
  switch (result) {
    case CHAT_BAN_RESULT_OK: AddChatBanName(target); break;
    case CHAT_BAN_RESULT_FULL: AddSystemChatMsg(TextOf(kTextFull)); break;
    case CHAT_BAN_RESULT_REFUSED:
      std::snprintf(line, sizeof line, "'%s' --> %s", target, TextOf(kTextRefused));
      AddSystemChatMsg(line);
      break;
    // An unknown result leaves both the list and the chat unchanged.
    default: break;
  }
}

void OnChatBanDelAnswer(const char* requester, const char* target, int result) {
  if (!ForMe(requester) || target == nullptr) return;
  char line[256];
  switch (result) {
    // The name leaves the list here, not when the request was sent, so a refused request keeps it
    // listed.
    case CHAT_BAN_RESULT_OK: RemoveChatBanName(target); break;
    case CHAT_BAN_RESULT_REFUSED:
      FormatQuotedNameText(line, sizeof line, target, kTextNotListed);
      AddSystemChatMsg(line);
      break;
    default: break;
  }
}
