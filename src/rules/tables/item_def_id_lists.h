// The members of the item id family that look at the item's definition as
// well as at its id: the no-trade exemption, the warehouse's special list
// and the special-record test. They reach the definition database
// (g_bcVoDefMgr.GetDef makes a definition on first use), so they run on the
// main thread like every other user of it. As in the rest of the family, 0,
// negative ids and ids of other categories answer false without asking the
// database. The nation is read at the call.
#pragma once

class BCVoObject;

// Nations 0, 1, 2 and 4: the fixed exempt list (with IsItemGroup47797), or
// an existing definition of trade kind 5. Nation 3: every item id whose
// definition is missing or whose trade kind is neither 3 nor 4.
bool IsNoTradeExemptItemId(int id);
// The warehouse's special list: the fixed list and its groups in every
// nation; in nation 1 also every item whose definition has trade kind 4 or
// item class 8; 47843 in nations 0 to 3; 49286 in nation 4.
bool IsChangoStorableSpecialItemId(int id);
// An item object of trade kind 3 or 4, of item class 8 or 32, or of
// IsItemGroup49690; false for no object. The object answers through its
// definition.
bool IsSpecialRecordItem(const BCVoObject* item);
