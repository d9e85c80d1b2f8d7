// The inventory window's right-click use: the timers of its standard uses
// and the yes of its count question. BCInvPanel::OnRButtonUp is in
// inv_right_click.cpp. Main thread only.
#pragma once

#include <cstdint>

#include "uimgr/requests/ui_requests.h"

class BCButton;

inline constexpr uint32_t INV_USE_THROTTLE_MS = 100;

// Timer A serves the 48388 group, timer B every other standard use of the
// main bag; each drops a use 100 ms or less after its last send.
extern RequestThrottle g_invUseThrottleA;
extern RequestThrottle g_invUseThrottleB;
// Items 49547 to 49549 without Alt have their own timer.
extern RequestThrottle g_invUseThrottle49547;

// The yes of the count question: closes message box 0 and opens the count
// box (input box 24) for (item id, place) in its main-bag mode. 1.
int32_t OnItemCountQuestionYes(intptr_t itemId, intptr_t place, BCButton* button);
