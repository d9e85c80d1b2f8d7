// The one class of every character.
//
// PLACEHOLDER until the units land: only the fields the main loop reads
// (name, level, current command and its state byte) on top of the object
// base.
#pragma once

#include <cstdint>

#include "objects/vo_object.h"

inline constexpr int UNIT_NICK_NAME_SIZE = 17;  // 16 characters and the zero
inline constexpr uint32_t UNIT_CMD_FISHING = 3011;
inline constexpr uint8_t UNIT_STATE_FISHING = 25;

class BCVoUnit : public BCVoObject {
 public:
  // The name, zero-terminated in its 17-byte field.
  const char* GetNickName() const { return m_szNickName; }

  char m_szNickName[UNIT_NICK_NAME_SIZE] = {};
  int m_iLevel = 0;
  uint32_t m_iCmdCode = 0;
  uint8_t m_byCmdState = 0;
};

// 1 when the unit is fishing (command 3011 in its state 25).
int IsFishing(const BCVoUnit* unit);
