// Which items a zone refuses, and the small id maps of the item-use road
// (several are kept from the shared rules with no caller in the client).
// Pure functions of their arguments.
#pragma once

class BCVoObjectDef;

// False exactly where the zone refuses the item; every other pair passes.
bool CanUseItemInZone(int zone, int itemId);
// False for no definition and for a class-39 item in zones 37 and 38;
// otherwise CanUseItemInZone of its id.
bool CanUseItemDefInZone(int zone, BCVoObjectDef* def);
// Zones up to 16 (negatives too), 19-22, the chaos valley and the chungae
// stair zones: where 49781 and 49782 may be used.
bool IsZoneForItem49781(int zone);
// False for zones 28, 30, 31, 37 and 38.
bool IsSohwansuPanelZone(int zone);
// The four corner rectangles of zone 0, in tiles (world / 128), unsigned.
bool IsZone0CornerTile(int tileX, int tileZ);

// Kept from the shared rules (no caller here).
bool IsZoneUpTo12(int zone);
// Each id of a use pair to the other; 0 for any other id.
int GetPairedUseItemId(int itemId);
int GetMoneyNotePairId(int itemId);
int GetBaitPairItemId(int itemId);
// One of the flags 48441-48472 by the rules' draw source.
int PickRandomWorldCupFlagId();
