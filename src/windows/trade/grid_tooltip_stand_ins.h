// PLACEHOLDER for the item tooltips of the bag grids that the trade and
// shop windows share (they land with those windows): until then each shows
// the plain description of the item under the pointer, at the pointer.
#pragma once

class BCPanel;

// The main bag's item under (mouseX, mouseY) in the panel's grid; origin is
// the grid's origin (not read yet).
void ShowInvGridTooltip(BCPanel* panel, int originX, int originY, int mouseX, int mouseY, int mode);
// The same for the second bag.
void ShowBagGridTooltip(BCPanel* panel, int originX, int originY, int mouseX, int mouseY, int mode);
