#include "uimgr/ui_box_actions.h"

// PLACEHOLDER: stand-ins until the UI manager's box actions land.
#define ORUN_UIMGR_BOX_STAND_IN(name) \
  int32_t name(intptr_t, intptr_t, BCButton*) { return 0; }

ORUN_UIMGR_BOX_ACTIONS(ORUN_UIMGR_BOX_STAND_IN)
