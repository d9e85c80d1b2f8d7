// A button that switches between on and off at each left press, and
// ignores the mouse while it is not active. A right press plays no sound,
// and the shared picture goes at the parent-offset position.
#pragma once

#include "ui/check_button.h"

class BCToggleButton : public BCCheckButton {
 public:
  BCToggleButton()
      : BCCheckButton(
            {.pressFlips = true, .needsActive = true, .rightPressSounds = false, .sharedAtParentOffset = true}) {}
};
