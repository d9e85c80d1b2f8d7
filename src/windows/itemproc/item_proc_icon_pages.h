// The plain-icon equipment pages of the repair and mercenary split windows:
// the same slot rows as the family's pages, but each worn item is only its
// icon (a carried creature's icon on the 14000 page), with no state marker
// and no stack count. The repair window adds the almost-worn-out marker.
#pragma once

class BCCompanionFrame;
class BCPanel;

enum ItemProcIconPageMarks {
  ITEM_PROC_ICON_PAGE_PLAIN = 0,
  ITEM_PROC_ICON_PAGE_WORN_OUT = 1,  // the marker where 100 x used / maximum >= 95
};

// The page of the player's kind (12000 and 12001, 13000 and 13001, 14000,
// the meca drivers), then the companion's page while a companion of the
// page's family is out. Without a frame picture the first call loads it
// and draws no companion item in that frame.
void DrawItemProcIconPages(const BCPanel* window, BCCompanionFrame* frame, ItemProcIconPageMarks marks);

// The marker rule on the definition's maximum: a maximum of 0 or less never
// shows it (and never divides).
bool ShowsWornOutMarker(int used, int definitionMaximum);
