// A radio-style button: a left press switches it on. Switching the other
// buttons of its group off is the window's business.
#pragma once

#include "ui/check_button.h"

class BCSetButton : public BCCheckButton {
 public:
  BCSetButton()
      : BCCheckButton(
            {.pressFlips = false, .needsActive = false, .rightPressSounds = true, .sharedAtParentOffset = false}) {}
};
