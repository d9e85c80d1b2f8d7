/*
 * Keeps one global record of the owner whose shop is to be visited. SetShopVisitOwner has to fill
 * it before VisitPrivateShop hands the confirmed visit to OnPShopEnterConfirm.
 */
#include "windows/trade/private_shop_visit.h"

#include <cstring>

#include "core/util/safe_copy_dbcs.h"
#include "windows/trade/private_shop_panel.h"

ShopVisitRecord g_shopVisit = {};
uint32_t g_dwShopVisitTime = 0;

void SetShopVisitOwner(uint32_t ownerId, const char* name) {
  // Zeroed whole, so no bytes of a longer earlier name remain behind a shorter one.
  std::memset(&g_shopVisit, 0, sizeof g_shopVisit);
  g_shopVisit.dwOwnerId = ownerId;
  SafeCopyDbcs(g_shopVisit.szOwnerName, name ? name : "", SHOP_VISIT_NAME_SIZE - 1);
}

int32_t VisitPrivateShop(intptr_t, intptr_t, BCButton*) {
  OnPShopEnterConfirm(0, 0, nullptr);
  return 1;
}
