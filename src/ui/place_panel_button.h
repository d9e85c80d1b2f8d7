// Creates or moves one of a panel's picture buttons: the windows that lay
// their buttons out in code (rather than from the panel table) build each
// one here at start and only move it on a relayout.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

class BCPanel;

// Button `slot` of the owner at (x, y): with moveOnly the existing button
// moves there (nothing happens without one); otherwise a new three-state
// picture button replaces whatever the slot held, its left click calling
// callback with arg1.
void PlacePanelButton(BCPanel* owner, int slot, int x, int y, const char* picture, UIButtonCallback callback,
                      intptr_t arg1, int moveOnly);
