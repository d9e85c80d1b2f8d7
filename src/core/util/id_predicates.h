// Classes of unit definition ids (character kinds and the carriers they
// ride), of a few special item ids and of zone indexes, that the windows,
// the item rules and the units test. All are pure functions of their
// argument.
#pragma once

#include <cstdint>

// Unit kinds (unit definition ids 10000 to 19999).
bool IsMecaDriverKind(int unitDefId);    // drives meca carriers
bool IsMecaCarrierKind(int unitDefId);   // meca carriers
bool IsMeca2CarrierKind(int unitDefId);  // meca carriers with the second bag picture
bool IsAnimalDriverKind(int unitDefId);  // rides horse and tiger carriers
bool IsHorseCarrierKind(int unitDefId);
bool IsTigerCarrierKind(int unitDefId);
bool IsUnitKind13000(int unitDefId);   // a bag layout of its own, no carrier
bool IsKemuDriverKind(int unitDefId);  // rides kemu carriers
bool IsKemuCarrierKind(int unitDefId);

// Item ids (item definition ids 40000 to 49999).
bool IsItemId42624Group(int itemDefId);  // always drawn with icon frame 0
bool IsItemId47786Or48088(int itemDefId);
bool IsItemId48388Group(int itemDefId);  // the item-use handler's special group
bool IsItemId48388Or48389(int itemDefId);

// Zone indexes; callers pass the current zone.
bool IsZone24Or25(int zone);
bool IsZone37Or38(int zone);
