// How the item window server tests wait for what the network thread
// writes: the support helpers' PollUntil (every 10 ms, a thousand times,
// then once more), under the name these tests call it by.
#pragma once

#include "support/server_test_helpers.h"

template <class F>
bool WaitUntil(F condition) {
  return PollUntil(condition);
}
