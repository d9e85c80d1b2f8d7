#include "ui/input_box_actions.h"

// PLACEHOLDER: stand-ins until the requests land.
#define ORUN_INPUT_BOX_STAND_IN(name) \
  int32_t name(intptr_t, intptr_t, BCButton*) { return 0; }

ORUN_UI_INPUT_BOX_ACTIONS(ORUN_INPUT_BOX_STAND_IN)
