// The Kel edition's button rows of the card windows: sprite-sheet pictures
// and a help button, placed from the window's picture origins by the shared
// base's own row placement, over the rows the base made.
#pragma once

#include "windows/itemproc/item_proc_layout.h"

class ItemProcPanel;

// moveOnly 0 makes the rows' buttons (in control slots 0..count-1, each
// replacing what was there), 1 moves the existing ones.
void LayoutKelButtons(ItemProcPanel* window, const ItemProcButtonRow* rows, int count, int moveOnly);
