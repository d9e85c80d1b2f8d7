// What the warehouse's count and money boxes act on: the stack that a quick
// move asks a count for, and the start of the password wait. The warehouse
// window writes them; the boxes' OK callbacks read them. Main thread only.
#pragma once

#include <cstdint>

struct ChangoStackMove {
  int32_t iItemId;     // the item's definition id
  int32_t iCount;      // the stack count at its source
  int32_t iDirection;  // 1 main bag to warehouse, 0 warehouse to main bag, 2 second bag to warehouse;
                       // for the money box 1 deposit, 0 withdrawal
  int32_t iPage;       // the warehouse page
};

extern ChangoStackMove g_changoStackMove;

// The tick at which the password entry started waiting for the server's
// answer (state 1 of g_iWarehousePwState).
extern uint32_t g_dwChangoWaitStart;
