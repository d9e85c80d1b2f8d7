// PLACEHOLDER: see right_click_actions.h.
#include "rules/right_click_actions.h"

#include "core/util/placeholder_hooks.h"

int HandleCreatureClick() {
  NotePlaceholderCall("HandleCreatureClick");
  return 0;
}
void OnWorldRightClick() { NotePlaceholderCall("OnWorldRightClick"); }
