// The cancel button of the ammunition counter's count box.
#pragma once

#include <cstdint>

class BCButton;

// Closes the count box while the ammunition counter is shown (through
// BCUI::CloseBulletCountBox); the arguments are not used. Answers 1.
int32_t OnBulletCountBoxCancel(intptr_t arg1, intptr_t arg2, BCButton* button);
