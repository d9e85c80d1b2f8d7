// The friend list as the server's message 170 gives it: at most 40 names
// with four values each, which the friend window shows. The connection's
// worker writes it whole under its lock; the window reads copies.
#pragma once

#include <cstdint>

#include "core/state/worker_record.h"

inline constexpr int CHINGU_MAX = 40;
inline constexpr int CHINGU_NAME_SIZE = 17;
inline constexpr int CHINGU_LIST_SIZE = 924;

#pragma pack(push, 1)
struct BSChinguList {
  uint8_t byCount;
  uint8_t abyReserved[3];
  char aszNames[CHINGU_MAX][CHINGU_NAME_SIZE];
  uint8_t abyValue1[CHINGU_MAX];
  uint16_t awValue2[CHINGU_MAX];
  uint8_t abyValue3[CHINGU_MAX];
  uint16_t awValue4[CHINGU_MAX];
};
#pragma pack(pop)
static_assert(sizeof(BSChinguList) == CHINGU_LIST_SIZE, "the friend list is 924 bytes");

// Written by message 170; its ready flag is g_bChinguListReady.
extern BCWorkerRecord<BSChinguList> g_chinguList;
// 1 once a list arrived since the window last asked.
int IsChinguListReady();
