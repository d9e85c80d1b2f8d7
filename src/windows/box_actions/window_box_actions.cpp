#include "windows/box_actions/window_box_actions.h"

// PLACEHOLDER: stand-ins until the owning windows land.
#define ORUN_WINDOW_BOX_STAND_IN(name) \
  int32_t name(intptr_t, intptr_t, BCButton*) { return 0; }

ORUN_WINDOW_BOX_ACTIONS(ORUN_WINDOW_BOX_STAND_IN)
