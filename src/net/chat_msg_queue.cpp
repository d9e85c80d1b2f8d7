#include "net/chat_msg_queue.h"

#include <cstdio>

#include "core/state/app_globals.h"
#include "core/util/placeholder_hooks.h"

BCChatMsgQueue g_bcChatQueue;
BCChatMsgQueue g_bcSystemChatQueue;

BCChatMsgQueue::~BCChatMsgQueue() { DropAllLocked(); }

int BCChatMsgQueue::AddLine(const char* text, const char* sender, uint32_t colour, int kind, int flag) {
  if (text == nullptr) return 0;
  ChatLine* line = new ChatLine{};
  std::snprintf(line->szSender, sizeof line->szSender, "%s", sender ? sender : "");
  std::snprintf(line->szText, sizeof line->szText, "%s", text);
  line->dwColour = colour;
  line->iKind = kind;
  line->iFlag = flag;
  std::lock_guard<std::recursive_mutex> lock(m_cs);
  line->pNext = m_pHead;
  m_pHead = line;
  ++m_iCount;
  return 1;
}

void BCChatMsgQueue::DropAllLocked() {
  while (m_pHead) {
    ChatLine* next = m_pHead->pNext;
    delete m_pHead;
    m_pHead = next;
  }
  m_iCount = 0;
}

void BCChatMsgQueue::PrintChatLines() {
  std::lock_guard<std::recursive_mutex> lock(m_cs);
  NotePlaceholderCall("BCChatMsgQueue::PrintChatLines");
  DropAllLocked();
}

void BCChatMsgQueue::ShowBalloons() {
  std::lock_guard<std::recursive_mutex> lock(m_cs);
  NotePlaceholderCall("BCChatMsgQueue::ShowBalloons");
}

void BCChatMsgQueue::PrintSystemLines() {
  std::lock_guard<std::recursive_mutex> lock(m_cs);
  NotePlaceholderCall("BCChatMsgQueue::PrintSystemLines");
  DropAllLocked();
}

const ChatLine* BCChatMsgQueue::GetNewest() {
  std::lock_guard<std::recursive_mutex> lock(m_cs);
  return m_pHead;
}

int BCChatMsgQueue::GetCount() {
  std::lock_guard<std::recursive_mutex> lock(m_cs);
  return m_iCount;
}

int AddSystemChatMsg(const char* text) {
  if (!g_bZoneActive) return 0;
  return g_bcSystemChatQueue.AddLine(text, nullptr, SYSTEM_CHAT_COLOUR, SYSTEM_CHAT_KIND, 0);
}

int AddSystemChatMsgColor(const char* text, uint32_t colour) {
  return g_bcSystemChatQueue.AddLine(text, nullptr, colour, SYSTEM_CHAT_KIND, 0);
}

int AddSystemChatMsgAlt(const char* text) {
  return g_bcSystemChatQueue.AddLine(text, nullptr, SYSTEM_CHAT_COLOUR, SYSTEM_CHAT_KIND, 1);
}

int InitChatQueues() { return 1; }
