// Chat lines handed to the main thread: the server's chat lines, talk lines
// and speech balloons, and the client's own system lines. Producers run on
// the connection's worker (the dispatcher) and on the main thread (the
// world-update decoder, the system-line functions); the main loop drains
// every tick.
//
// Contracts:
// - A queue holds a main list, a side (talk) list and an export list under
//   lock A, and a balloon list under lock B. A line is added at the head of
//   its list, so a drain hands the newest line on first.
// - A drain takes its whole list out under the lock and hands the lines on
//   outside it (through g_netDrainHooks), so a window that adds a line while
//   it is handed one neither deadlocks nor edits the list being walked; such
//   a line waits for the next drain.
// - Texts and names are cut to their fields on a character boundary.
#pragma once

#include <cstdint>
#include <mutex>

struct CCoder;

inline constexpr int CHAT_SENDER_SIZE = 17;  // 16 characters and the zero
inline constexpr int CHAT_TEXT_SIZE = 1025;  // 1024 characters and the zero
inline constexpr int CHAT_LINK_COUNT = 3;
inline constexpr int CHAT_LINK_RECORD_SIZE = 73;
inline constexpr uint32_t CHAT_DEFAULT_COLOUR = 0xFFE2D881;
inline constexpr uint32_t SYSTEM_CHAT_COLOUR = 0xFFF8E85F;
inline constexpr int SYSTEM_CHAT_KIND = 6;
// The export batch of TakeExportLines.
inline constexpr int CHAT_EXPORT_BATCH_MAX = 64999;

// Chat kinds the queue itself tells apart.
enum ChatKind {
  CHAT_KIND_ALL = 0,
  CHAT_KIND_PARTY = 1,
  CHAT_KIND_GUILD = 2,
  CHAT_KIND_WHISPER = 3,
  CHAT_KIND_SHOP = 4,
  CHAT_KIND_AREA = 5,
  CHAT_KIND_SYSTEM = 6,
  CHAT_KIND_GM = 7,
  CHAT_KIND_GM_TARGETED = 9,
  CHAT_KIND_TALK = 10,
  CHAT_KIND_NOTICE = 11,
  CHAT_KIND_12 = 12,
  CHAT_KIND_ALLIANCE = 13,
  CHAT_KIND_14 = 14,
  CHAT_KIND_ITEM_LINK = 15,
  CHAT_KIND_ITEM_LINK_2 = 16,
};

// Hide bits of the option record's chat word.
enum ChatHideBit {
  CHAT_HIDE_AREA = 0x01,
  CHAT_HIDE_ALL = 0x02,
  CHAT_HIDE_PARTY = 0x04,
  CHAT_HIDE_GUILD = 0x08,
  CHAT_HIDE_WHISPER = 0x10,
};

// The text ids the queue puts into lines.
inline constexpr int TEXT_CHAT_BANNED_SENDER = 127;
inline constexpr int TEXT_NAME_QUOTE_OPEN = 1494;
inline constexpr int TEXT_NAME_QUOTE_CLOSE = 1495;

// One line of a list.
struct ChatLine {
  uint8_t bySenderLength;  // export lines: sender length + 1
  uint8_t byTextLength;    // export lines: text length + 1
  int32_t iKind;
  int32_t iChannel;
  char szSender[CHAT_SENDER_SIZE];
  char szText[CHAT_TEXT_SIZE];
  uint8_t abyLinks[CHAT_LINK_COUNT][CHAT_LINK_RECORD_SIZE];
  int32_t iValue1;
  int32_t iValue2;
  uint32_t dwColour;
  uint8_t byFlag;  // the producer's mark: a GM line, a highlighted line
  ChatLine* pNext;
};

// The most lines each list (main, side, balloon) holds; the main loop
// prints them every tick, so a server that fills one is faulty.
inline constexpr int CHAT_LIST_MAX_LINES = 16384;

class BCChatMsgQueue {
 public:
  BCChatMsgQueue() = default;
  ~BCChatMsgQueue();
  BCChatMsgQueue(const BCChatMsgQueue&) = delete;
  BCChatMsgQueue& operator=(const BCChatMsgQueue&) = delete;

  // Empties every list (the locks live as long as the queue).
  int Init();
  void Release();

  // -- Producers (any thread). Each answers 1 when a line was added.
  // A line on the main list; 0 for a null text.
  int AddLine(const char* text, const char* sender, uint32_t colour, int kind, int flag);
  int AddSideLine(const char* text, const char* sender, int kind);
  int AddLineWithChannel(const char* text, const char* sender, int kind, int channel);
  int AddLineWithValues(const char* text, const char* sender, int value1, int value2, int kind, int channel);
  int AddBalloon(const char* text, const char* sender);
  // A line from another player: the own-only, ban, talk and filter rules,
  // then "%s: %s" (sender, text), or "%s --> %s: %s" with the target for
  // kinds 3 and 9.
  int AddChatLine(const char* text, const char* sender, const char* target, uint32_t colour, int kind, int flag,
                  int ownOnly);
  // A server chat-lines body at the reader's cursor: u16 count, two bytes,
  // then per line u8 n (bit 7: a GM line) and n bytes of sender, for kinds
  // 3, 9 and 10 a u8 length and the target, a u8 length and the text. A
  // line that runs past the body ends the parse; the lines before it stay.
  // Answers the lines read.
  int AddChatLines(CCoder& in, uint32_t colour, int kind, int gmFlag, int ownOnly);
  // A kind-15 line "%s: %s" (text, the linked item's name) carrying the
  // item record (at most 73 bytes are kept).
  int AddItemLinkLine(const char* text, const uint8_t* record, int recordSize);
  // One line of `kind` with one to three item links: the block is a u8
  // link count and that many 73-byte records. No links, more than three or
  // a block too short for its count: nothing.
  int AddLinkLines(int kind, const char* sender, const char* target, const char* text, const uint8_t* block,
                   int blockSize, int flag);
  // -- Drains (main thread). Each hands its lines on oldest first: the
  // lists keep the newest at their head, and the windows append, so the
  // lines that one drain takes (several lines of one message, or an echo
  // and its answer that arrived within one frame) show in the order they
  // came, however many frames apart they arrived.
  // The main list by kind into the chat window, the shop list and the
  // ticker, then the side list into the side window.
  void PrintChatLines();
  // The main list into the chat window's system output.
  void PrintSystemLines();
  // The balloon list onto the speaking units.
  void ShowBalloons();
  // Moves lines from the export list (oldest first) into a batch while
  // their records stay within `capacity` bytes (at most
  // CHAT_EXPORT_BATCH_MAX) and writes it into `out` with WriteExportLines;
  // the rest stay queued. Answers the bytes written.
  int TakeExportLines(uint8_t* out, int capacity);
  // Writes the lines of a batch, each as u8 sender length + 1 (bit 7 for
  // kind 7), the sender, u8 text length + 1, the text; a text longer than
  // its length byte can count is cut to 254 bytes. Stops before a line that
  // does not fit; answers the bytes written and the lines in *outLines.
  static int WriteExportLines(const ChatLine* batch, uint8_t* out, int capacity, int* outLines);

  // The newest line of the main list, or null, and the main list's length
  // (for the callers' checks; main thread).
  const ChatLine* GetNewest();
  int GetCount();
  int GetSideCount();
  int GetBalloonCount();
  int GetExportCount();

 private:
  // A zeroed node with the default colour, or null.
  static ChatLine* NewLine(const char* text, const char* sender, uint32_t colour, int kind, int flag);
  // Pushes a line onto a list under m_csA (m_csB for the balloons): 1, or
  // 0 with the line freed and the server's connection ended when the list
  // is full.
  int PushOnto(std::recursive_mutex& lock, ChatLine*& head, int& count, ChatLine* line);
  int PushMain(ChatLine* line);
  // Takes a whole list under its lock, leaving it empty, for the caller to
  // walk and free outside the lock.
  static ChatLine* TakeList(std::recursive_mutex& lock, ChatLine*& head, int& count);
  static void FreeList(ChatLine* head);

  std::recursive_mutex m_csA;  // main, side and export lists
  ChatLine* m_pMain = nullptr;
  int m_iMainCount = 0;
  ChatLine* m_pSide = nullptr;
  int m_iSideCount = 0;
  ChatLine* m_pExport = nullptr;
  uint16_t m_wExportCount = 0;
  uint16_t m_wExportBytes = 0;
  std::recursive_mutex m_csB;  // balloon list
  ChatLine* m_pBalloon = nullptr;
  int m_iBalloonCount = 0;
};

// The five queues; the server's lines and the client's system lines use
// the first two.
extern BCChatMsgQueue g_bcChatQueue;
extern BCChatMsgQueue g_bcSystemChatQueue;
extern BCChatMsgQueue g_bcChatQueue3;
extern BCChatMsgQueue g_bcChatQueue4;
extern BCChatMsgQueue g_bcChatQueue5;

// Readies (empties) the five queues, each login-loop pass; 1.
int InitChatQueues();
void ReleaseChatQueues();

// A system line (no sender, SYSTEM_CHAT_COLOUR, kind 6, flag 0), only while
// a zone is active; 0 and nothing added otherwise.
int AddSystemChatMsg(const char* text);
// A system line in the given colour (kind 6, flag 0), at any time.
int AddSystemChatMsgColor(const char* text, uint32_t colour);
// The same as AddSystemChatMsg with flag 1, at any time.
int AddSystemChatMsgAlt(const char* text);
// A notice line (kind 11, no sender) on g_bcChatQueue.
int AddNoticeChatLine(const char* text, uint32_t colour, int flag);
