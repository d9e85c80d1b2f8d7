// PLACEHOLDER: what the name tags take from the UI manager's zone pictures
// and texts, until the UI builds them: the zone-30 carried-item icons (the
// list stays empty: nobody loads them yet) and the zones-37/38 tag line
// chosen by the unit's value for those zones (no text yet; the call is
// reported through core/util/placeholder_hooks.h).
#pragma once

#include <vector>

class BCImage;

extern std::vector<BCImage*> g_zone30ItemIcons;
// The tag line of the value, or null for none.
const char* GetZone3738TagText(int value);
