// The server's update record of one unit: the command it brings, the
// position that follows it and the worn-equipment entries. Every unit holds
// two, the current and the next one.
//
// PLACEHOLDER until the unit update decoder lands: the fields the unit
// reads of it (the command, the position and the two reset values); the
// decoder adds the rest of the record.
#pragma once

#include <cstdint>
#include <cstring>

#include "net/unit_cmd.h"
#include "platform/math/math_types.h"

inline constexpr int UNIT_UPDATE_EQUIP_ENTRIES = 23;
inline constexpr int UNIT_UPDATE_EQUIP_ENTRY_SIZE = 22;

struct BSUnitUpdate {
  BSUnitCmd m_cmd;
  Vec3 m_vServerPos;
  uint8_t m_abyEquip[UNIT_UPDATE_EQUIP_ENTRIES][UNIT_UPDATE_EQUIP_ENTRY_SIZE] = {};
  float m_fUpdValueA = 0.0f;
  float m_fUpdValueB = 0.0f;

  void Clear() {
    m_cmd = BSUnitCmd();
    m_vServerPos = Vec3{};
    std::memset(m_abyEquip, 0, sizeof m_abyEquip);
    m_fUpdValueA = m_fUpdValueB = 0.0f;
  }
};
