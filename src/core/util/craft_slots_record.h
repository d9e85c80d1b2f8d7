// The slots of a crafting request: a request builder makes one, lets the
// crafting window copy its slots into it (BCPanel::FillRequest) and sends
// from it. What each slot holds is the window's own.
#pragma once

#include <cstdint>

inline constexpr int CRAFT_SLOT_COUNT = 9;

struct CraftSlotsRecord {
  int32_t m_aiSlots[CRAFT_SLOT_COUNT] = {};

  // Sets all nine to 0; answers the record.
  CraftSlotsRecord& Clear() {
    for (int32_t& slot : m_aiSlots) slot = 0;
    return *this;
  }
};
