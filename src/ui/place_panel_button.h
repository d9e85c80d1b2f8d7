// The picture buttons of the windows that lay their buttons out in code
// (rather than from the panel table): each is made here at start and only
// moved on a relayout.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

class BCButton;
class BCPanel;

// A new three-state picture button of the owner (a window) with id at
// (x, y), its left click calling callback with arg1 and arg2.
BCButton* MakePictureButton(void* owner, int id, int x, int y, const char* picture, UIButtonCallback callback,
                            intptr_t arg1 = 0, intptr_t arg2 = 0);

// Button `slot` of the owner at (x, y): with moveOnly the existing button
// moves there (nothing happens without one); otherwise a new three-state
// picture button replaces whatever the slot held, its left click calling
// callback with arg1.
void PlacePanelButton(BCPanel* owner, int slot, int x, int y, const char* picture, UIButtonCallback callback,
                      intptr_t arg1, int moveOnly);
