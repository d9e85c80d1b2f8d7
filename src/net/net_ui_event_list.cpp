/*
 * Queues the server's UI requests and replays them through the game's hooks. A producer builds a
 * zeroed node and Push links it at the head; Drain detaches the whole chain and passes each node
 * to Handle, which picks the hook by type. The mutex guards the links and the count but is never
 * held while a hook runs, so a hook may post requests itself. The list owns a node once it is
 * pushed, and whoever unlinks it must delete it.
 */
#include "net/net_ui_event_list.h"

#include "net/msg_dispatcher.h"

#include <cstdio>

#include "core/files/error_log.h"
#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "net/net_drain_hooks.h"
#include "net/ui_request_answers.h"

BCNetUIEventList g_bcNetUIEventList;

namespace {

// A null name becomes an empty string. The limit is 16 for a 17-byte field, and since NewNode
// zeroes the node, the last byte stays 0.
void CopyName(char* field, const char* name) { SafeCopyDbcs(field, name ? name : "", UI_REQUEST_NAME_SIZE - 1); }

void FreeNodes(NetUIRequest* head) {
  while (head) {
    NetUIRequest* next = head->pNext;
    delete head;
    head = next;
  }
}

void NoticeBox(int textId) {
  if (g_netDrainHooks.pfnShowNoticeBox) g_netDrainHooks.pfnShowNoticeBox(TextOf(textId));
}

void Handler(const NetUIRequest& request) {
  if (g_netDrainHooks.pfnHandleUIRequest) g_netDrainHooks.pfnHandleUIRequest(&request);
}

// A muted sound, or one without a player unit, is skipped silently; Handle still counts the
// request as done.
void Sound(int which, int muted) {
  if (NetHasPlayerUnit() && !muted && g_netDrainHooks.pfnPlayRequestSound) g_netDrainHooks.pfnPlayRequestSound(which);
}
}  // namespace

BCNetUIEventList::~BCNetUIEventList() { Release(); }

int BCNetUIEventList::Init() {
  Release();
  return 1;
}

void BCNetUIEventList::Release() {
  NetUIRequest* head;
  {
    // The chain is detached under the lock and freed after it, so producers never wait for the
    // deletes.
    std::lock_guard<std::mutex> lock(m_cs);
    head = m_pHead;
    m_pHead = nullptr;
    m_wCount = 0;
  }
  FreeNodes(head);
}

NetUIRequest* BCNetUIEventList::NewNode(int type, uint32_t a, uint32_t b, const char* name1, const char* name2,
                                        const char* name3) {
  NetUIRequest* node = new NetUIRequest{};
  node->byType = uint8_t(type);
  node->a = a;
  node->b = b;
  CopyName(node->szName1, name1);
  CopyName(node->szName2, name2);
  CopyName(node->szName3, name3);
  return node;
}

// Takes the node over in either case: a full list deletes it, so the caller must not touch it
// afterwards. DropConnForFullList runs with m_cs released, because the mutex is not recursive and
// would deadlock if that call came back to this list.
int BCNetUIEventList::Push(NetUIRequest* node) {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    if (m_wCount < NET_UI_EVENT_MAX) {
      node->pNext = m_pHead;
      m_pHead = node;
      ++m_wCount;
      return 1;
    }
  }
  delete node;
  DropConnForFullList("BCNetUIEventList::Push");
  return 0;
}

int BCNetUIEventList::AddType0(uint32_t a, uint32_t b, const char* name1, uint16_t shortA, uint16_t shortB) {
  NetUIRequest* node = NewNode(UI_REQUEST_PARTY_INVITE, a, b, name1, nullptr, nullptr);
  // Extra fields are set before Push: once linked, the node may be drained and deleted by another
  // thread.
  node->wShortA = shortA;
  node->wShortB = shortB;
  return Push(node);
}

int BCNetUIEventList::AddType1(uint32_t a, uint32_t b, const char* name1) {
  return Push(NewNode(UI_REQUEST_TRADE_INVITE, a, b, name1, nullptr, nullptr));
}

int BCNetUIEventList::AddType2() { return Push(NewNode(UI_REQUEST_TRADE_START, 0, 0, nullptr, nullptr, nullptr)); }
int BCNetUIEventList::AddType3() { return Push(NewNode(UI_REQUEST_TRADE_DONE, 0, 0, nullptr, nullptr, nullptr)); }
int BCNetUIEventList::AddType4() { return Push(NewNode(UI_REQUEST_TRADE_CANCELLED, 0, 0, nullptr, nullptr, nullptr)); }
int BCNetUIEventList::AddType5() { return Push(NewNode(UI_REQUEST_NOTICE_183, 0, 0, nullptr, nullptr, nullptr)); }

int BCNetUIEventList::AddType6(uint32_t a, uint32_t b, const char* name1, const char* name2, const char* name3) {
  return Push(NewNode(UI_REQUEST_GUILD_INVITE, a, b, name1, name2, name3));
}

int BCNetUIEventList::AddType7(uint32_t a, uint32_t b, const char* name1, const char* name2) {
  return Push(NewNode(UI_REQUEST_MATCH, a, b, name1, name2, nullptr));
}

int BCNetUIEventList::AddType8(uint32_t a, uint32_t b, uint32_t c, const char* name1, const char* name2) {
  NetUIRequest* node = NewNode(UI_REQUEST_ITEM_47709, a, b, name1, name2, nullptr);
  node->c = c;
  return Push(node);
}

int BCNetUIEventList::AddType9(uint32_t a, uint32_t b) {
  return Push(NewNode(UI_REQUEST_SOUND_0, a, b, nullptr, nullptr, nullptr));
}

int BCNetUIEventList::AddType10(uint32_t a, uint32_t b, const char* name1, const char* name2) {
  return Push(NewNode(UI_REQUEST_167, a, b, name1, name2, nullptr));
}

int BCNetUIEventList::AddType11(uint32_t a, uint32_t b, const char* name1, const char* name2) {
  // The name is tested here, before a node exists, while a party invitation is tested only in
  // Handle. A null name1 counts as not refused, so the line below never formats a null name.
  if (NetIsRefusedName(name1)) {
    char line[256];
    std::snprintf(line, sizeof line, "%s%s%s%s.", TextOf(TEXT_NAME_QUOTE_OPEN), name1, TextOf(TEXT_NAME_QUOTE_CLOSE),
                  TextOf(TEXT_TALK_REFUSED));
    AddSystemChatMsg(line);
    return 0;
  }
  return Push(NewNode(UI_REQUEST_TALK, a, b, name1, name2, nullptr));
}

int BCNetUIEventList::AddType12(uint32_t a, uint32_t b, const char* name1, const char* name2, const char* name3,
                                uint8_t d, uint32_t e, uint32_t f, uint32_t g) {
  NetUIRequest* node = NewNode(UI_REQUEST_GUILD_WAR, a, b, name1, name2, name3);
  node->byD = d;
  node->e = e;
  node->f = f;
  node->g = g;
  return Push(node);
}

int BCNetUIEventList::AddType13(uint32_t a, uint32_t b, const char* name1, const char* name2, const char* name3) {
  return Push(NewNode(UI_REQUEST_YONHAB_INVITE, a, b, name1, name2, name3));
}

int BCNetUIEventList::AddType14(uint32_t a, uint32_t b) {
  return Push(NewNode(UI_REQUEST_SOUND_1, a, b, nullptr, nullptr, nullptr));
}

int BCNetUIEventList::PopEvent(NetUIRequest* out) {
  NetUIRequest* node;
  {
    std::lock_guard<std::mutex> lock(m_cs);
    if (m_pHead == nullptr) return 0;
    node = m_pHead;
    m_pHead = node->pNext;
    // The test keeps the unsigned count from wrapping from 0 to 65535.
    if (m_wCount) --m_wCount;
  }
  *out = *node;
  // The copied link would point into the live list, whose nodes other threads may free.
  out->pNext = nullptr;
  delete node;
  return 1;
}

int BCNetUIEventList::GetCount() {
  std::lock_guard<std::mutex> lock(m_cs);
  return m_wCount;
}

// The result says whether the drain may go on, not whether anything was shown: an unset hook, a
// muted sound and an unknown type all answer 1.
int BCNetUIEventList::Handle(const NetUIRequest& r) {
  const NetDrainHooks& h = g_netDrainHooks;
  switch (r.byType) {
    case UI_REQUEST_PARTY_INVITE:
      if (!NetHasPlayerUnit()) return 0;
      // A refused inviter is answered at once and no box appears.
      if (NetIsRefusedName(r.szName1))
        SendPartyInvitationAnswer(PARTY_INVITE_REFUSED, r.a, r.szName1);
      else if (h.pfnShowPartyInvitation)
        h.pfnShowPartyInvitation(r.a, r.szName1);
      break;
    case UI_REQUEST_MATCH:
      if (!NetHasPlayerUnit()) return 0;
      // An unset hook permits the box. A 0 from it, or a banned name below, drops the request
      // without an answer, and the drain goes on.
      if (h.pfnMayShowMatchRequest && !h.pfnMayShowMatchRequest()) break;
      if (NetIsChatBanned(r.szName1)) break;
      if (h.pfnShowMatchRequest) h.pfnShowMatchRequest(r.a, r.szName1);
      break;
    case UI_REQUEST_TRADE_CANCELLED:
      Handler(r);
      NoticeBox(TEXT_TRADE_CLOSED);
      break;
    case UI_REQUEST_NOTICE_183: NoticeBox(TEXT_REQUEST_NOTICE_183); break;
    case UI_REQUEST_SOUND_0: Sound(0, g_clientOptions.m_iMuteRequestSound9); break;
    case UI_REQUEST_SOUND_1: Sound(1, g_clientOptions.m_iMuteRequestSound14); break;
    case UI_REQUEST_TRADE_INVITE:
    case UI_REQUEST_TRADE_START:
    case UI_REQUEST_TRADE_DONE:
    case UI_REQUEST_GUILD_INVITE:
    case UI_REQUEST_ITEM_47709:
    case UI_REQUEST_167:
    case UI_REQUEST_TALK:
    case UI_REQUEST_GUILD_WAR:
    case UI_REQUEST_YONHAB_INVITE: Handler(r); break;
    default: break;
  }
  return 1;
}

// Example: A, B and C are posted in that order, so the chain is C, B, A. If B is an invitation and
// there is no player unit, C is handled, B is dropped and A is left over; the result is 2, as the
// stopping request counts too. If D arrived meanwhile, the list ends up as D, A.
int BCNetUIEventList::Drain() {
  NetUIRequest* head;
  {
    std::lock_guard<std::mutex> lock(m_cs);
    head = m_pHead;
    m_pHead = nullptr;
    m_wCount = 0;
  }
  int handled = 0;
  NetUIRequest* node = head;
  // The requests are the server's: what handling them logs, it made log.
  BCServerCauseScope cause(SERVER_CAUSE_HAND_OFF);
  while (node) {
    // The link is read first because the node is deleted before the loop moves on.
    NetUIRequest* next = node->pNext;
    int goOn = Handle(*node);
    delete node;
    node = next;
    ++handled;
    if (!goOn) break;
  }
  // The requests behind a stopped drain wait for the next one, behind the
  // newer ones posted meanwhile.
  if (node) {
    // The leftover chain is still private to this call, so it is counted before taking the lock.
    int rest = 0;
    for (NetUIRequest* n = node; n; n = n->pNext) ++rest;
    std::lock_guard<std::mutex> lock(m_cs);
    // Walking the address of each link lets an empty list work without a special case: end then
    // still points at m_pHead.
    NetUIRequest** end = &m_pHead;
    while (*end) end = &(*end)->pNext;
    *end = node;
    m_wCount = uint16_t(m_wCount + rest);
  }
  return handled;
}
