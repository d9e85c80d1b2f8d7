// BSUnitPD: the persistent data of a player's unit - the private-shop
// title, the main bag, the warehouse and the second bag, the companion's
// handle, the potion-use counters and the persistent status counters and
// values that the unit rules keep across zones.
#pragma once

#include <cstdint>

#include "core/util/obj_handle.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/inv_bag.h"

inline constexpr int UNIT_PD_ENTRY_COUNT = 10;
inline constexpr int UNIT_PD_ENTRY_SIZE = 87;
inline constexpr int UNIT_PD_SHOP_TITLE_MAX = 40;
// Persistent status counters, in this order: status word 1 bits 0x10000000
// and 0x20000000 (2); word 2 bits 0x80, 0x100, 0x400, 0x100000 to 0x4000000
// and 0x40000000, 0x80000000 (12); word 3 bits 0x2 and 0x8000 to 0x80000000
// (18); word 4 bits 0x800000 and 0x1000000 (2).
inline constexpr int UNIT_PD_STATUS_COUNTERS = 34;
// Word 2 bits 0x40000 to 0x4000000 carry two parameters each (the first is
// the definition whose icon the head-up display shows for the bit).
inline constexpr int UNIT_PD_STATUS2_PARAMS = 9;
inline constexpr int UNIT_PD_RESET_LIMIT = 5000;

struct BSUnitPD {
  char m_szShopTitle[UNIT_PD_SHOP_TITLE_MAX + 1] = {};
  int32_t m_iShopTitleLength = 0;
  uint8_t m_abyEntries[UNIT_PD_ENTRY_COUNT][UNIT_PD_ENTRY_SIZE] = {};
  int32_t m_aiCounters[8] = {};
  int32_t m_iFlagWord = 1;
  uint8_t m_abyBlock9[9] = {};
  BCInvBag m_mainBag;
  BCChangoInv m_chango;
  BCInvBag m_bag2;
  BCObjHandle m_hCompanion;
  int32_t m_iHpPotionUses = 0;
  int32_t m_iMpPotionUses = 0;
  int32_t m_iThirdPotionUses = 0;
  uint32_t m_adwStatusCounters[UNIT_PD_STATUS_COUNTERS] = {};
  int32_t m_aiStatus2Params[UNIT_PD_STATUS2_PARAMS][2] = {};
  int32_t m_aiStatus3Params[2] = {};  // word 3 bits 0x10000 and 0x20000
  int32_t m_iStatus4Value = 0;        // word 4 bit 0x80
  int32_t m_iStatusExtra = 0;
  int32_t m_iValueA = 0;
  int32_t m_iValueB = 0;
  int64_t m_i64Total = 0;
  uint32_t m_iTickDeadline = 0;  // client tick
  uint64_t m_i64MsDeadline = 0;  // millisecond clock
  uint16_t m_awGroupValues[3] = {};
  // Non-zero lets the promotion effects' level tests pass.
  int32_t m_iGradeMark = 0;
  int32_t m_iPlayerDataCounter = 0;
  uint8_t m_byOwnerFlag = 0;  // flag byte 40
  // The alliance membership as the server sets it: 0 none, 1, 2 and higher.
  uint8_t m_byAllianceState = 0;
  uint8_t m_byMainBagFlag = 0;
  uint8_t m_byBag2Flag = 0;
  int32_t m_iFlagWord2 = 1;
  int32_t m_iLimit = UNIT_PD_RESET_LIMIT;
  // The player's guild is in an alliance (alliance invitations are answered
  // at once), and the player refuses item-47709 requests.
  uint8_t m_byAllianceFlag = 0;
  uint8_t m_byRefuseItemRequests = 0;
  // The automatic potion settings the server keeps: per kind the life
  // percentage (one byte used) and the potion's definition id.
  uint8_t m_abyAutoPotionPercent[3] = {};
  int32_t m_aiAutoPotionDefId[3] = {};

  BSUnitPD() = default;
  BSUnitPD(const BSUnitPD&) = delete;
  BSUnitPD& operator=(const BSUnitPD&) = delete;

  // Every value back to 0 but the two flag words (1) and the limit (5000);
  // the bags and the warehouse reset.
  void Reset();
  // The second bag, the warehouse pages and the main bag freed, in this
  // order.
  void FreeBags();
};
