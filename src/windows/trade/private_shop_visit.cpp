#include "windows/trade/private_shop_visit.h"

#include <cstring>

#include "core/util/safe_copy_dbcs.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "platform/system/clock.h"
#include "uimgr/play_control_ui_stand_ins.h"

ShopVisitRecord g_shopVisit = {};
uint32_t g_dwShopVisitTime = 0;

void SetShopVisitOwner(uint32_t ownerId, const char* name) {
  std::memset(&g_shopVisit, 0, sizeof g_shopVisit);
  g_shopVisit.dwOwnerId = ownerId;
  SafeCopyDbcs(g_shopVisit.szOwnerName, name ? name : "", SHOP_VISIT_NAME_SIZE - 1);
}

int32_t VisitPrivateShop(intptr_t, intptr_t, BCButton*) {
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(&g_shopVisit, int(sizeof g_shopVisit));
  if (out.SetHeader(MSG_REQ_VISIT_PRIVATE_SHOP)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
  UIOpenPrivateShopWindow(int(g_shopVisit.dwOwnerId));
  g_dwShopVisitTime = timeGetTime();
  return 1;
}
