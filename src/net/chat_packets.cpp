/*
 * Builds chat request packets in the caller's buffer. Both makers write the kind and the strings
 * after the header, with links fetched beforehand through g_chatLinkHooks. Finish then appends the
 * links and fills in the header, since size and message id are known only at that point.
 */
#include "net/chat_packets.h"

#include <cstring>

#include "core/util/safe_copy_dbcs.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/wire_format.h"

ChatLinkHooks g_chatLinkHooks;

namespace {

constexpr int kChatKindItemLink = 15;

// A u8 length + 1, the bytes and their zero, at `at`; answers the bytes
// written.
int PutString(uint8_t* at, const char* text) {
  char kept[CHAT_PACKET_STRING_MAX + 1];
  // "hello" gives n = 5 and the bytes 6, hello, 0, which is 7 in all. A null text is sent as an
  // empty string of 2 bytes.
  const int n = SafeCopyDbcs(kept, text ? text : "", CHAT_PACKET_STRING_MAX);
  at[0] = uint8_t(n + 1);
  std::memcpy(at + 1, kept, size_t(n) + 1);
  return n + 2;
}

// The chat input's links, moved first when shift is not 0; answers the
// count written to bytes.
int TakeLinks(int shift, uint8_t* bytes) {
  // The shift must come before the fetch, so the bytes copied out hold the moved positions.
  if (shift != 0 && g_chatLinkHooks.pfnShiftItemLinks) g_chatLinkHooks.pfnShiftItemLinks(shift);
  if (!g_chatLinkHooks.pfnGetItemLinks) return 0;
  uint8_t count = 0;
  g_chatLinkHooks.pfnGetItemLinks(&count, bytes);
  // Limits the count to 3, the records that linkBytes has room for.
  return count > CHAT_PACKET_LINKS_MAX ? CHAT_PACKET_LINKS_MAX : count;
}

int TakesLinks(int kind) { return (kind >= 0 && kind <= 5) || kind == kChatKindItemLink; }

// Writes the links block and the header; answers 1.
int Finish(uint8_t* pPacket, int size, int links, const uint8_t* linkBytes) {
  uint8_t* body = pPacket + PACKET_HEADER_SIZE;
  if (links > 0) {
    body[size++] = uint8_t(links);
    std::memcpy(body + size, linkBytes, size_t(links) * CHAT_LINK_BYTES);
    size += links * CHAT_LINK_BYTES;
  }
  // One link adds 1 + 4 bytes, so a 5-byte body becomes 10.
  StoreU16(pPacket, uint16_t(size));
  StoreU16(pPacket + 2, links > 0 ? MSG_REQ_CHAT_WITH_LINKS : MSG_REQ_CHAT);
  return 1;
}

}  // namespace

int MakeChatPacket(const char* text, int kind, const char* target, uint8_t* pPacket, int shift) {
  uint8_t linkBytes[CHAT_PACKET_LINKS_MAX * CHAT_LINK_BYTES] = {};
  const int links = TakesLinks(kind) ? TakeLinks(shift, linkBytes) : 0;
  uint8_t* body = pPacket + PACKET_HEADER_SIZE;
  int size = 0;
  body[size++] = uint8_t(kind);
  if (target && target[0]) size += PutString(body + size, target);
  size += PutString(body + size, text);
  return Finish(pPacket, size, links, linkBytes);
}

// The buffer needs room for the header and up to 1 + 3 * 256 + 13 = 782 body bytes. The names are
// tested first, so a refused call leaves the input's links unmoved.
int MakeChatPacketEx(const char* text, int kind, const char* name1, const char* name2, uint8_t* pPacket, int shift) {
  if (!name1 || !name1[0] || !name2 || !name2[0]) return 0;
  uint8_t linkBytes[CHAT_PACKET_LINKS_MAX * CHAT_LINK_BYTES] = {};
  const int links = TakeLinks(shift, linkBytes);
  uint8_t* body = pPacket + PACKET_HEADER_SIZE;
  int size = 0;
  body[size++] = uint8_t(kind);
  size += PutString(body + size, name1);
  size += PutString(body + size, name2);
  size += PutString(body + size, text);
  return Finish(pPacket, size, links, linkBytes);
}
