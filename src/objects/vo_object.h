// The base of every world object: its registry fields, its position and its
// server id.
//
// PLACEHOLDER until the object registry lands: BCVoObject carries just the
// registry fields a handle copies, its position and its server id.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

class BCVoObject {
 public:
  int m_iRegIndex = 0;    // 0: not registered
  uint32_t m_uSerial = 0;
  Vec3 m_vPos;           // x, y (height), z in world units
  int m_iServerId = 0;   // the server's id of the object; 0: none
};
