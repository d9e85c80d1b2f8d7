/*
 * Keeps chat lines as heap nodes on linked lists: producers push under a lock, and drains detach a
 * whole list, reverse it to oldest first, hand it to the g_netDrainHooks functions and free it.
 * The adders build a node with NewLine and give it to PushOnto, which owns it from then on,
 * accepted or not. AddChatLines decodes a server body and passes each line through the rules of
 * AddChatLine, which picks the main or the side list. A head and its count must change together
 * under the list's mutex, because the count decides when a list is full.
 */
#include "net/chat_msg_queue.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/net_drain_hooks.h"

BCChatMsgQueue g_bcChatQueue;
BCChatMsgQueue g_bcSystemChatQueue;
BCChatMsgQueue g_bcChatQueue3;
BCChatMsgQueue g_bcChatQueue4;
BCChatMsgQueue g_bcChatQueue5;

namespace {
// Valid nation codes are 0 to 4. AddChatLine drops ordinary lines under other codes, but ban
// notices and talk lines return before that test.
constexpr int kChatNationCount = 5;
// Room for a formatted line before it is cut to its field: two names, the
// separators and a full text.
constexpr int kFormatBufferSize = CHAT_TEXT_SIZE + 2 * CHAT_SENDER_SIZE + 16;
// A u8 length counts the bytes and the zero.
constexpr int kExportTextMax = 254;
// Bit 7 of the sender length byte is free for this mark, since a sender's length + 1 is at most
// 17.
constexpr uint8_t kExportGmBit = 0x80;
constexpr uint8_t kSenderGmBit = 0x80;
// Splits the sender byte of a server line: 0x85 means the GM bit and 5 bytes of name.
constexpr uint8_t kSenderLengthMask = 0x7F;

// InitChatQueues and ReleaseChatQueues walk this table, so a queue left out of it would keep its
// old lines through both.
BCChatMsgQueue* const kQueues[] = {&g_bcChatQueue, &g_bcSystemChatQueue, &g_bcChatQueue3, &g_bcChatQueue4,
                                   &g_bcChatQueue5};

// The chat window's line output.
void ToChatWindow(const ChatLine* l) {
  // Without the hook the line is not shown, and the drain still frees it.
  if (g_netDrainHooks.pfnChatLine)
    g_netDrainHooks.pfnChatLine(l->szText, l->szSender, l->dwColour, l->iKind, l->byFlag);
}

// Ignores case, and a null on either side is no match, so a missing player name equals nobody.
bool SameName(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

// Reads a u8-counted field into `out` (size bytes with the zero), taking
// every counted byte off the reader whatever the field keeps.
void ReadCounted(CCoder& in, char* out, int size) {
  uint8_t n = 0;
  in.GetU8(&n);
  // A count of 255 still leaves raw[255] for the zero. A 30-byte name meant for a 17-byte field is
  // read whole here and then cut to at most 16 bytes.
  char raw[256];
  in.GetBytes(raw, n);
  raw[n] = 0;
  SafeCopyDbcs(out, raw, size - 1);
}

// Reverses a list taken from a queue (newest first), so it can be appended
// behind another or handed on oldest first.
ChatLine* Reverse(ChatLine* head) {
  ChatLine* prev = nullptr;
  while (head) {
    // The next pointer is saved before it is overwritten. For C, B, A the result grows as C, then
    // B C, then A B C; an empty list stays null.
    ChatLine* next = head->pNext;
    head->pNext = prev;
    prev = head;
    head = next;
  }
  return prev;
}
}  // namespace

BCChatMsgQueue::~BCChatMsgQueue() { Release(); }

int BCChatMsgQueue::Init() {
  Release();
  return 1;
}

// Takes the two locks one after the other, never both at once, and frees the nodes after letting
// them go, so a producer waits only while pointers are moved. Calling it on an empty queue does
// nothing, which lets Init and the destructor rely on it.
void BCChatMsgQueue::Release() {
  ChatLine *main, *side, *exported;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csA);
    main = m_pMain;
    side = m_pSide;
    exported = m_pExport;
    m_pMain = m_pSide = m_pExport = nullptr;
    m_iMainCount = m_iSideCount = 0;
    m_wExportCount = m_wExportBytes = 0;
  }
  ChatLine* balloon = TakeList(m_csB, m_pBalloon, m_iBalloonCount);
  FreeList(main);
  FreeList(side);
  FreeList(exported);
  FreeList(balloon);
}

ChatLine* BCChatMsgQueue::NewLine(const char* text, const char* sender, uint32_t colour, int kind, int flag) {
  if (text == nullptr) return nullptr;
  // The braces zero the whole node, so the channel, values, link records and next pointer that a
  // producer does not set read as 0 or null.
  ChatLine* line = new ChatLine{};
  SafeCopyDbcs(line->szSender, sender ? sender : "", CHAT_SENDER_SIZE - 1);
  SafeCopyDbcs(line->szText, text, CHAT_TEXT_SIZE - 1);
  line->dwColour = colour;
  line->iKind = kind;
  line->byFlag = uint8_t(flag);
  return line;
}

// Head and count are references to the queue's members, so both are reset in the same locked step.
// The caller owns the returned nodes and must free them with FreeList.
ChatLine* BCChatMsgQueue::TakeList(std::recursive_mutex& lock, ChatLine*& head, int& count) {
  std::lock_guard<std::recursive_mutex> guard(lock);
  ChatLine* taken = head;
  head = nullptr;
  count = 0;
  return taken;
}

void BCChatMsgQueue::FreeList(ChatLine* head) {
  while (head) {
    ChatLine* next = head->pNext;
    delete head;
    head = next;
  }
}

// Takes ownership of the line: the caller must not touch it afterwards, even when the answer is 0.
// With 16384 lines on the list the next one is refused.
int BCChatMsgQueue::PushOnto(std::recursive_mutex& lock, ChatLine*& head, int& count, ChatLine* line) {
  {
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (count < CHAT_LIST_MAX_LINES) {
      line->pNext = head;
      head = line;
      ++count;
      return 1;
    }
  }
  // Reached only when the list is full. The inner block has ended, so the lock is already released
  // before the connection is dropped.
  delete line;
  DropConnForFullList("BCChatMsgQueue::AddLine");
  return 0;
}

int BCChatMsgQueue::PushMain(ChatLine* line) { return PushOnto(m_csA, m_pMain, m_iMainCount, line); }

int BCChatMsgQueue::AddLine(const char* text, const char* sender, uint32_t colour, int kind, int flag) {
  ChatLine* line = NewLine(text, sender, colour, kind, flag);
  if (line == nullptr) return 0;
  return PushMain(line);
}

int BCChatMsgQueue::AddSideLine(const char* text, const char* sender, int kind) {
  ChatLine* line = NewLine(text, sender, CHAT_DEFAULT_COLOUR, kind, 0);
  if (line == nullptr) return 0;
  return PushOnto(m_csA, m_pSide, m_iSideCount, line);
}

int BCChatMsgQueue::AddLineWithChannel(const char* text, const char* sender, int kind, int channel) {
  ChatLine* line = NewLine(text, sender, CHAT_DEFAULT_COLOUR, kind, 0);
  if (line == nullptr) return 0;
  // Extra fields are set before the push, because a drain on another thread may take and free the
  // line as soon as it is on the list.
  line->iChannel = channel;
  return PushMain(line);
}

int BCChatMsgQueue::AddLineWithValues(const char* text, const char* sender, int value1, int value2, int kind,
                                      int channel) {
  ChatLine* line = NewLine(text, sender, CHAT_DEFAULT_COLOUR, kind, 0);
  if (line == nullptr) return 0;
  line->iValue1 = value1;
  line->iValue2 = value2;
  line->iChannel = channel;
  return PushMain(line);
}

int BCChatMsgQueue::AddBalloon(const char* text, const char* sender) {
  ChatLine* line = NewLine(text, sender, CHAT_DEFAULT_COLOUR, 0, 0);
  if (line == nullptr) return 0;
  // Balloons have their own lock, so adding one does not wait for work on the other lists.
  return PushOnto(m_csB, m_pBalloon, m_iBalloonCount, line);
}

int BCChatMsgQueue::AddChatLine(const char* text, const char* sender, const char* target, uint32_t colour, int kind,
                                int flag, int ownOnly) {
  if (text == nullptr) return 0;
  if (sender == nullptr) sender = "";
  if (target == nullptr) target = "";
  const char* own = NetPlayerName();
  // An own-only line passes when its sender is the player, or when there is no player unit yet to
  // compare with.
  if (ownOnly && NetHasPlayerUnit() && !SameName(sender, own)) return 0;

  char line[kFormatBufferSize];
  // The ban test comes before the talk branch, so a banned sender's talk line also turns into a
  // notice on the main list, or into nothing when the option is set. The notice replaces the text
  // and carries no sender name.
  if (NetIsChatBanned(sender)) {
    if (LoadOptionWord(g_clientOptions.m_iChatOption5)) return 0;
    std::snprintf(line, sizeof line, "'%s'%s", sender, TextOf(TEXT_CHAT_BANNED_SENDER));
    return AddLine(line, nullptr, CHAT_DEFAULT_COLOUR, kind, flag);
  }

  // Talk lines return here, before the nation and filter tests, and need a player unit.
  if (kind == CHAT_KIND_TALK) {
    if (!NetHasPlayerUnit()) return 0;
    std::snprintf(line, sizeof line, "%s: %s", sender, text);
    // A talk is named by the other side: the sender, or the target of the
    // player's own line.
    return AddSideLine(line, SameName(sender, own) ? target : sender, kind);
  }

  if (g_iNationCode < 0 || g_iNationCode >= kChatNationCount) return 0;
  // The text filter is asked only under nation code 0, and only when its hook is installed.
  if (g_iNationCode == 0 && g_netDrainHooks.pfnChatFilterRejects && g_netDrainHooks.pfnChatFilterRejects(text))
    return 0;
  if (kind == CHAT_KIND_GM_TARGETED || kind == CHAT_KIND_WHISPER)
    std::snprintf(line, sizeof line, "%s --> %s: %s", sender, target, text);
  else
    std::snprintf(line, sizeof line, "%s: %s", sender, text);
  // The sender goes in twice: inside the formatted text and as the line's own sender field.
  return AddLine(line, sender, colour, kind, flag);
}

int BCChatMsgQueue::AddChatLines(CCoder& in, uint32_t colour, int kind, int gmFlag, int ownOnly) {
  uint16_t count = 0;
  uint16_t reserved = 0;
  in.GetU16(&count);
  in.GetU16(&reserved);
  // A body too short for its four leading bytes adds nothing.
  if (in.m_bOverflow) return 0;
  int added = 0;
  for (int i = 0; i < count; ++i) {
    uint8_t senderByte = 0;
    in.GetU8(&senderByte);
    // The whole sender is read off the body; the field keeps 16 characters.
    char raw[kSenderLengthMask + 1];
    // At most 127 bytes, so raw has room for them and the zero.
    int n = senderByte & kSenderLengthMask;
    in.GetBytes(raw, n);
    raw[n] = 0;
    char sender[CHAT_SENDER_SIZE];
    SafeCopyDbcs(sender, raw, CHAT_SENDER_SIZE - 1);
    char target[CHAT_SENDER_SIZE] = {};
    // These three kinds carry a target on the wire. It must be read for them and for no others, or
    // the text would be read from the wrong place.
    if (kind == CHAT_KIND_WHISPER || kind == CHAT_KIND_GM_TARGETED || kind == CHAT_KIND_TALK)
      ReadCounted(in, target, CHAT_SENDER_SIZE);
    char text[CHAT_TEXT_SIZE];
    ReadCounted(in, text, CHAT_TEXT_SIZE);
    // Tested once after all fields of the line, so a half-read line is never queued. A count of 5
    // with bytes for only 2 lines adds 2 and stops.
    if (in.m_bOverflow) break;
    int lineKind = kind;
    int flag = gmFlag;
    // The GM bit changes only kind 0, which becomes kind 7 with flag 1; other kinds keep their
    // kind and the caller's flag.
    if ((senderByte & kSenderGmBit) && kind == CHAT_KIND_ALL) {
      lineKind = CHAT_KIND_GM;
      flag = 1;
    }
    AddChatLine(text, sender, target, colour, lineKind, flag, ownOnly);
    // Counts lines read, including those AddChatLine refused through a ban, the filter or a full
    // list.
    ++added;
  }
  return added;
}

int BCChatMsgQueue::AddItemLinkLine(const char* text, const uint8_t* record, int recordSize) {
  if (text == nullptr || record == nullptr || recordSize <= 0) return 0;
  const char* name = g_netDrainHooks.pfnGetLinkItemName ? g_netDrainHooks.pfnGetLinkItemName(record) : nullptr;
  char line[kFormatBufferSize];
  std::snprintf(line, sizeof line, "%s: %s", text, name ? name : "");
  ChatLine* node = NewLine(line, nullptr, CHAT_DEFAULT_COLOUR, CHAT_KIND_ITEM_LINK, 0);
  // The node needs no null test, as NewLine answers null only for a null text. A record shorter
  // than 73 bytes leaves zeros behind it, and a longer one is cut.
  std::memcpy(node->abyLinks[0], record,
              size_t(recordSize < CHAT_LINK_RECORD_SIZE ? recordSize : CHAT_LINK_RECORD_SIZE));
  return PushMain(node);
}

int BCChatMsgQueue::AddLinkLines(int kind, const char* sender, const char* target, const char* text,
                                 const uint8_t* block, int blockSize, int flag) {
  if (text == nullptr || block == nullptr || blockSize < 1) return 0;
  int links = block[0];
  // The count is checked against both the node and the block: 2 links need 1 + 2 * 73 = 147 bytes.
  // Without the upper limit of 3 the copy below would run past abyLinks.
  if (links < 1 || links > CHAT_LINK_COUNT || blockSize < 1 + links * CHAT_LINK_RECORD_SIZE) return 0;
  if (sender == nullptr) sender = "";
  char line[kFormatBufferSize];
  if (target && target[0])
    std::snprintf(line, sizeof line, "%s --> %s: %s", sender, target, text);
  else
    std::snprintf(line, sizeof line, "%s: %s", sender, text);
  ChatLine* node = NewLine(line, sender, CHAT_DEFAULT_COLOUR, kind, flag);
  // Skips the count byte. The count itself is not kept in the node, and unused records stay zero.
  std::memcpy(node->abyLinks, block + 1, size_t(links * CHAT_LINK_RECORD_SIZE));
  return PushMain(node);
}

void BCChatMsgQueue::PrintChatLines() {
  ChatLine *main, *side;
  {
    // Both lists are taken under one lock, so they show the same moment. The counts are reset with
    // the heads; otherwise PushOnto would in time find empty lists full.
    std::lock_guard<std::recursive_mutex> lock(m_csA);
    main = m_pMain;
    side = m_pSide;
    m_pMain = m_pSide = nullptr;
    m_iMainCount = m_iSideCount = 0;
  }
  main = Reverse(main);
  side = Reverse(side);
  const NetDrainHooks& h = g_netDrainHooks;
  // Read once, so every line of this drain is judged by the same hide bits.
  const int hide = g_clientOptions.m_iChatHideBits;
  for (const ChatLine* l = main; l; l = l->pNext) {
    switch (l->iKind) {
      case CHAT_KIND_ALL:
      case CHAT_KIND_12:
      case CHAT_KIND_14:
        if (!(hide & CHAT_HIDE_ALL)) ToChatWindow(l);
        // The ticker push does not look at the hide bits, so a kind 14 line hidden from the chat
        // window can still reach the ticker.
        if (l->iKind == CHAT_KIND_14 && g_iNationCode == 1 && h.pfnTickerPush) h.pfnTickerPush(l->szText, l->dwColour);
        break;
      case CHAT_KIND_PARTY:
        if (!(hide & CHAT_HIDE_PARTY)) ToChatWindow(l);
        break;
      case CHAT_KIND_GUILD:
        if (!(hide & CHAT_HIDE_GUILD)) ToChatWindow(l);
        break;
      case CHAT_KIND_WHISPER:
        if (!(hide & CHAT_HIDE_WHISPER)) ToChatWindow(l);
        break;
      case CHAT_KIND_SHOP:
        if (h.pfnShopMessage) h.pfnShopMessage(l);
        break;
      case CHAT_KIND_AREA:
        if (!(hide & CHAT_HIDE_AREA)) ToChatWindow(l);
        break;
      case CHAT_KIND_ALLIANCE:
        // Alliance lines have an option of their own instead of a hide bit.
        if (!g_clientOptions.m_iChatOption2) ToChatWindow(l);
        break;
      case CHAT_KIND_ITEM_LINK:
      case CHAT_KIND_ITEM_LINK_2:
        // Passes 0 for kind 15 and 1 for kind 16.
        if (!(hide & CHAT_HIDE_ALL) && h.pfnChatLinkLine) h.pfnChatLinkLine(l->iKind - CHAT_KIND_ITEM_LINK, l);
        break;
      // Kinds without a case, such as system, GM and notice lines, are shown whatever the hide
      // bits say.
      default: ToChatWindow(l); break;
    }
  }
  FreeList(main);
  for (const ChatLine* l = side; l; l = l->pNext)
    if (h.pfnSideLine) h.pfnSideLine(l->szText, l->szSender);
  FreeList(side);
}

void BCChatMsgQueue::PrintSystemLines() {
  ChatLine* main = Reverse(TakeList(m_csA, m_pMain, m_iMainCount));
  for (const ChatLine* l = main; l; l = l->pNext)
    if (g_netDrainHooks.pfnChatSystemLine) g_netDrainHooks.pfnChatSystemLine(l->szText, l->dwColour);
  FreeList(main);
}

void BCChatMsgQueue::ShowBalloons() {
  ChatLine* balloon = Reverse(TakeList(m_csB, m_pBalloon, m_iBalloonCount));
  for (const ChatLine* l = balloon; l; l = l->pNext)
    if (g_netDrainHooks.pfnUnitBalloon) g_netDrainHooks.pfnUnitBalloon(l->szText, l->szSender);
  FreeList(balloon);
}

int BCChatMsgQueue::WriteExportLines(const ChatLine* batch, uint8_t* out, int capacity, int* outLines) {
  int written = 0, lines = 0;
  for (const ChatLine* line = batch; line && out; line = line->pNext) {
    // Lengths are measured from the strings here; the node's own length bytes are not used.
    int senderLength = int(strnlen(line->szSender, CHAT_SENDER_SIZE - 1));
    int textLength = int(strnlen(line->szText, CHAT_TEXT_SIZE - 1));
    // The length byte counts the zero: a longer text is cut to what it counts.
    if (textLength > kExportTextMax) textLength = kExportTextMax;
    int size = 2 + senderLength + textLength;
    // Only whole lines are written. Sender "Bob" with text "hi" takes 2 + 3 + 2 = 7 bytes: 4, Bob,
    // 3, hi. With 10 bytes of room a second such line finds 3 left and ends the loop.
    if (size > capacity - written) break;
    uint8_t* p = out + written;
    p[0] = uint8_t(senderLength + 1);
    if (line->iKind == CHAT_KIND_GM) p[0] |= kExportGmBit;
    std::memcpy(p + 1, line->szSender, size_t(senderLength));
    p[1 + senderLength] = uint8_t(textLength + 1);
    std::memcpy(p + 2 + senderLength, line->szText, size_t(textLength));
    written += size;
    ++lines;
  }
  if (outLines) *outLines = lines;
  return written;
}

// Detaches the export list, writes it outside the lock, frees what was written and puts the rest
// back. A null out or a first line that does not fit writes nothing and returns every line to the
// list.
int BCChatMsgQueue::TakeExportLines(uint8_t* out, int capacity) {
  if (capacity > CHAT_EXPORT_BATCH_MAX) capacity = CHAT_EXPORT_BATCH_MAX;
  ChatLine* oldest;
  {
    std::lock_guard<std::recursive_mutex> lock(m_csA);
    oldest = Reverse(m_pExport);
    m_pExport = nullptr;
    m_wExportCount = m_wExportBytes = 0;
  }
  int lines = 0;
  int written = WriteExportLines(oldest, out, capacity, &lines);
  ChatLine* rest = oldest;
  // The lines written are the oldest, which stand at the front, so exactly that many nodes are
  // freed from there.
  for (int i = 0; i < lines; ++i) {
    ChatLine* next = rest->pNext;
    delete rest;
    rest = next;
  }
  // What did not fit goes back, older than anything added meanwhile.
  if (rest) {
    // Turned back to newest first, the order of the stored list, before it is hung behind the
    // tail.
    rest = Reverse(rest);
    std::lock_guard<std::recursive_mutex> lock(m_csA);
    ChatLine** tail = &m_pExport;
    while (*tail) tail = &(*tail)->pNext;
    *tail = rest;
    // The counters were zeroed when the list was taken and may have grown since, so the returned
    // lines are added rather than assigned.
    for (ChatLine* l = rest; l; l = l->pNext) {
      ++m_wExportCount;
      m_wExportBytes = uint16_t(m_wExportBytes + l->bySenderLength + l->byTextLength);
    }
  }
  return written;
}

// The lock covers only the reading of the head. The line stays the queue's, and the pointer is
// good only until a drain or Release frees it.
const ChatLine* BCChatMsgQueue::GetNewest() {
  std::lock_guard<std::recursive_mutex> lock(m_csA);
  return m_pMain;
}

int BCChatMsgQueue::GetCount() {
  std::lock_guard<std::recursive_mutex> lock(m_csA);
  return m_iMainCount;
}

int BCChatMsgQueue::GetSideCount() {
  std::lock_guard<std::recursive_mutex> lock(m_csA);
  return m_iSideCount;
}

int BCChatMsgQueue::GetBalloonCount() {
  std::lock_guard<std::recursive_mutex> lock(m_csB);
  return m_iBalloonCount;
}

int BCChatMsgQueue::GetExportCount() {
  std::lock_guard<std::recursive_mutex> lock(m_csA);
  return m_wExportCount;
}

int InitChatQueues() {
  for (BCChatMsgQueue* q : kQueues) q->Init();
  return 1;
}

void ReleaseChatQueues() {
  for (BCChatMsgQueue* q : kQueues) q->Release();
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

// Goes to the main chat queue, not the system queue, so PrintChatLines shows it through its
// default case.
int AddNoticeChatLine(const char* text, uint32_t colour, int flag) {
  return g_bcChatQueue.AddLine(text, nullptr, colour, CHAT_KIND_NOTICE, flag);
}
