// Placements that follow the back-buffer size: the companion-bag grid, the
// status-effect icon row, the chat input rectangle, and the panel layout
// tables every window takes its row from after a size change.
#pragma once

#include <cstdint>

#include "engine/device/screen_size.h"
#include "ui/panel_def.h"

struct LayoutRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct LayoutPoint {
  int32_t x = 0, y = 0;
};

inline constexpr int STATUS_ICON_COUNT = 80;

extern LayoutRect g_rcBagGrid;
extern const LayoutPoint g_ptStatusIconSteps[STATUS_ICON_COUNT];
extern LayoutPoint g_ptStatusIcons[STATUS_ICON_COUNT];
extern LayoutRect g_rcChatInputArea;

// Recomputes the three layout globals from the screen size and edition.
void InitVideoModeDependentVariable();

// Fills the 99 rows of the common and the edition-3 panel tables for a
// screen of width w and height h.
void BuildCommonPanelTable(int w, int h, PanelDef table[PANEL_TABLE_SIZE]);
void BuildEdition3PanelTable(int w, int h, PanelDef table[PANEL_TABLE_SIZE]);
