// The parts the front end's screens are built from: their pictures, loaded
// with a logged line when missing, and their button rows.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

class BCImage;

// A picture of a screen, or null with its line logged.
BCImage* LoadScreenPicture(const char* path);

// A button row of a screen: id, place, picture and its kind, the left-click
// callback with its first argument.
ButtonDef ScreenButton(int id, int x, int y, const char* picture, int8_t kind, UIButtonCallback callback,
                       intptr_t arg1 = 0);
