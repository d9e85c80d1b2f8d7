// Putting a character's looks, as its slot record holds them, onto a unit
// model of the front end: the body with its animation, the face and the
// items, the hair and the other body parts.
#pragma once

#include <cstdint>

class BCUnitModel;
struct CharSlotInfo;

// The slot's looks onto the model, in order: body, face (0 empties
// equipment slot 7), hair and component 1, components 2 to 6, equipment 1
// to 5. A body that is not loaded leaves the model without body and
// animation; the parts are still put on.
void ApplyCharSlotLooks(BCUnitModel* model, const CharSlotInfo& slot, int selected);
// Body and animation from a loaded unit definition with an animation-key
// definition: action 2 on the creation screen, else 36 when selected, else 35.
void SetLooksBody(BCUnitModel* model, int unitDefId, int selected);
// The parts of one item-like definition (face and items); items that
// carry a summoned creature give only the parts of the part kind.
void AddEquipmentLooks(BCUnitModel* model, int defId, int variant, int partKind);
// The parts of one body component (kinds 7 to 10 are not shown here).
void AddBodyComponentLooks(BCUnitModel* model, int defId, int variant);
// The view's default body and look words 3 to 7 of the record's class and
// variant written into it; 0 for a class or variant outside the tables.
int WriteViewLooks(CharSlotInfo* slot);
// The 14 creation looks of a class and variant into the record; 0 outside.
int WriteCreationLooks(CharSlotInfo* slot, int charClass, int variant);

inline constexpr int FACE_EQUIP_SLOT = 7;
