// The persistent data of a player's unit and its trade offer.
//
// PLACEHOLDER until the player's records land: the least the unit makes,
// owns and frees of them. The unit builds the persistent data for player
// characters (counters, the main and second bags, the companion handle and
// the two deadlines) and a trade offer beside it; the warehouse and the
// offer's picks come with the records themselves, which replace this file.
#pragma once

#include <cstdint>

#include "core/util/obj_handle.h"
#include "rules/inv_bag.h"

inline constexpr int UNIT_PD_ENTRY_COUNT = 10;
inline constexpr int UNIT_PD_ENTRY_SIZE = 87;

struct BSUnitPD {
  uint8_t m_abyEntries[UNIT_PD_ENTRY_COUNT][UNIT_PD_ENTRY_SIZE] = {};
  int32_t m_aiCounters[8] = {};
  int32_t m_iFlagWord = 1;
  uint8_t m_abyBlock9[9] = {};
  BCInvBag m_mainBag;
  BCInvBag m_bag2;
  BCObjHandle m_hCompanion;
  uint32_t m_iTickDeadline = 0;      // client tick
  uint64_t m_i64MsDeadline = 0;      // millisecond clock
  uint8_t m_byMainBagFlag = 0;
  uint8_t m_byBag2Flag = 0;

  // Clears the counters and the companion; the flag word back to 1.
  void Reset() {
    for (int32_t& c : m_aiCounters) c = 0;
    m_iFlagWord = 1;
    m_hCompanion.Set(nullptr);
  }
};

// The unit's side of a player-to-player trade: the offered money and its
// two bags.
struct BSP2PTradeOffer {
  int64_t m_i64Money = 0;
  int32_t m_iState = 0;
  BCInvBag m_aBags[2];
};
