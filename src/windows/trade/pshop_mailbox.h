// What the connection's worker leaves for the private shop's window: the
// answers to its open, close and enter requests and the ids of the players
// visiting the own shop. The window sets the three result bytes to 255 (no
// answer yet) before it asks and acts once one differs from 255.
//
// A result byte is published last, with release order, after its list is
// whole, and read with acquire order, so a window that sees a result also
// sees its list. A body shorter than its answer leaves the byte at 255: a
// cut answer never reads as a success. The visitor ids, their count and
// the dirty flag are written and read under g_csPrivateShop.
#pragma once

#include <cstdint>

inline constexpr int PSHOP_ITEM_SIZE = 87;
inline constexpr int PSHOP_ROWS = 10;
inline constexpr int PSHOP_ITEMS_SIZE = PSHOP_ITEM_SIZE * PSHOP_ROWS;  // 870
inline constexpr int PSHOP_TITLE_SIZE = 41;
inline constexpr int PSHOP_VISITOR_MAX = 24;
inline constexpr int PSHOP_VISITORS_SHOWN = 21;  // the window's visitor rows
inline constexpr uint8_t PSHOP_NO_ANSWER = 0xFF;

#pragma pack(push, 1)
struct PShopEnterReply {
  uint8_t result;
  char szTitle[PSHOP_TITLE_SIZE];
  uint8_t abyItems[PSHOP_ITEMS_SIZE];
  void Clear();
};
#pragma pack(pop)
static_assert(sizeof(PShopEnterReply) == 912, "the enter answer is 912 bytes");

struct PShopMailbox {
  uint32_t adwVisitorIds[PSHOP_VISITOR_MAX];
  uint32_t dwEnterSentTime;
  uint32_t dwOpenSentTime;
  uint32_t dwCloseSentTime;
  int32_t iVisitorCount;
  int32_t bVisitorsDirty;
  uint8_t byOpenResult;
  uint8_t byCloseResult;
  PShopEnterReply enterReply;
  uint8_t abyOpenItems[PSHOP_ITEMS_SIZE];
};

extern PShopMailbox g_pshopMailbox;

// Result bytes 255, request times 0.
void ResetPShopMailbox();
// A result byte read with acquire order (any thread).
uint8_t LoadPShopResult(const uint8_t& result);
// Publishes a result byte with release order.
void StorePShopResult(uint8_t& result, uint8_t value);
