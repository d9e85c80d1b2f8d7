// The visit of another player's private shop: the owner the world click
// stored, and the request (message 93) that the yes of its question sends.
#pragma once

#include <cstdint>

class BCButton;

inline constexpr int SHOP_VISIT_NAME_SIZE = 17;
inline constexpr int MSG_REQ_VISIT_PRIVATE_SHOP = 93;

#pragma pack(push, 1)
// The request's body: the owner's server id and name (16 bytes and a zero).
struct ShopVisitRecord {
  uint32_t dwOwnerId;
  char szOwnerName[SHOP_VISIT_NAME_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(ShopVisitRecord) == 21, "the visit request's body is 21 bytes");

extern ShopVisitRecord g_shopVisit;
// System-timer milliseconds of the last visit request.
extern uint32_t g_dwShopVisitTime;

// Stores the owner, the name cut to 16 bytes on a character boundary and
// ended with a zero.
void SetShopVisitOwner(uint32_t ownerId, const char* name);
// Sends message 93 with g_shopVisit, opens the private shop's window and
// remembers the time. A message-box yes callback; answers 1.
int32_t VisitPrivateShop(intptr_t arg1, intptr_t arg2, BCButton* button);
