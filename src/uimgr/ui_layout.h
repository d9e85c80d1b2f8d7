// The head-up display's layout for the current screen size, filled at every
// zone load.
//
// PLACEHOLDER until the head-up display lands: only the status-effect icon
// row is placed (the HUD anchors come with it).
#pragma once

// The status icons stand 26 pixels apart on the row y = 1, the first at
// x = screen width - 167. Edition 3 keeps the row it has.
void InitUILayout();
