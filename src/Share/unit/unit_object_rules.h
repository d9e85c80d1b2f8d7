// Rule functions over units and world objects that the attack rules, the
// world-update decoder and the status effects share: who acts for an
// object, the local ids of a command carried in a world update, the effect
// objects of a status bit and the square test of the area rules.
// Main thread only.
#pragma once

struct BSUnitCmd;
class BCVoObject;
class BCVoUnit;

// The object that acts for this one in an attack: the object itself; a
// summoned creature's master while the master is there; the linked rider
// or mount instead while the unit rides and the link resolves. Null for
// null.
BCVoObject* GetControllingObject(BCVoObject* object);
// The same choice as a unit: null for null or a non-unit object; a
// creature's master (the creature itself once the master has gone); the
// linked rider or mount while the link is set and resolves.
BCVoUnit* GetControllingUnit(BCVoObject* object);
// The linked rider or mount while the link is set and resolves, else the
// unit itself; null for a null or non-unit object.
BCVoUnit* GetLinkedUnitOrSelf(BCVoObject* object);

// Replaces the server ids of a world update's command by registry
// indices (-1 for an id no object holds): the actor for command families
// 1 to 12, and param1 (a target) for families 4, 6 and 9. 1.
int UpdateRecordResolveIds(BSUnitCmd& cmd);

// Creates the effect objects of a status bit at the unit (at its head point
// when the effect definition sits there) and binds each to the unit and the
// bit, so it lasts while the unit's first status word holds the bit. A
// missing definition or object skips that effect. 0.
int SpawnUnitEffectPair(BCVoUnit* unit, unsigned statusBit);

// 1 when the object's world box lies inside [x - r, x + r] x [z - r, z + r]
// on the ground plane; 0 for an object without a box.
int IsBoxInSquare(BCVoObject* object, float x, float z, float r);
