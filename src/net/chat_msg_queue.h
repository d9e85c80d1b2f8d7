// Chat lines handed from the network side to the main thread: the server's
// chat lines and speech balloons, and the client's own system lines. Each
// queue is a list under one lock; the newest line is at the head.
//
// PLACEHOLDER for the printing steps until the chat window lands: they drop
// the lines they would print and report their calls
// (core/util/placeholder_hooks.h). Adding lines is whole.
#pragma once

#include <cstdint>
#include <mutex>

inline constexpr int CHAT_SENDER_SIZE = 17;  // 16 characters and the zero
inline constexpr int CHAT_TEXT_SIZE = 1255;  // 1254 characters and the zero
inline constexpr uint32_t SYSTEM_CHAT_COLOUR = 0xFFF8E85F;
inline constexpr int SYSTEM_CHAT_KIND = 6;

struct ChatLine {
  char szSender[CHAT_SENDER_SIZE];
  char szText[CHAT_TEXT_SIZE];
  uint32_t dwColour;
  int iKind;
  int iFlag;
  ChatLine* pNext;
};

class BCChatMsgQueue {
 public:
  BCChatMsgQueue() = default;
  ~BCChatMsgQueue();
  BCChatMsgQueue(const BCChatMsgQueue&) = delete;
  BCChatMsgQueue& operator=(const BCChatMsgQueue&) = delete;

  // Puts a copy of the line (the sender empty when null; both cut to their
  // fields) at the head of the main list. 0 when text is null.
  int AddLine(const char* text, const char* sender, uint32_t colour, int kind, int flag);
  // The per-tick steps: print the main list into the chat window, give the
  // balloon list to the speaking units, print system lines.
  void PrintChatLines();
  void ShowBalloons();
  void PrintSystemLines();

  // The newest line, or null; the line count.
  const ChatLine* GetNewest();
  int GetCount();

 private:
  void DropAllLocked();

  std::recursive_mutex m_cs;
  ChatLine* m_pHead = nullptr;
  int m_iCount = 0;
};

// The server's chat lines and the client's system lines.
extern BCChatMsgQueue g_bcChatQueue;
extern BCChatMsgQueue g_bcSystemChatQueue;

// Readies the chat queues and their locks (each login-loop pass). 1.
int InitChatQueues();

// A system line (no sender, SYSTEM_CHAT_COLOUR, kind 6, flag 0), only while
// a zone is active; 0 and nothing added otherwise.
int AddSystemChatMsg(const char* text);
// A system line in the given colour (kind 6, flag 0), at any time.
int AddSystemChatMsgColor(const char* text, uint32_t colour);
// The same as AddSystemChatMsg with flag 1, at any time.
int AddSystemChatMsgAlt(const char* text);
