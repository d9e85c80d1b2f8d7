// The Kel edition's button rows of the card windows: sprite-sheet pictures
// and a help button, placed from the window's picture origins like the
// shared base places its own rows.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

class ItemProcPanel;

struct KelButtonRow {
  int32_t iImage = 2;  // picture origin 0, 1 or 2
  int32_t dx = 0, dy = 0;
  const char* pszPicture = nullptr;
  UIButtonCallback pfnLeft = nullptr;
  intptr_t iLeftArg = 0;
};

// moveOnly 0 makes the rows' buttons (in control slots 0..count-1, each
// replacing what was there), 1 moves the existing ones.
void LayoutKelButtons(ItemProcPanel* window, const KelButtonRow* rows, int count, int moveOnly);
