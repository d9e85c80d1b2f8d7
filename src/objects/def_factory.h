// Makes the definition object of an id's kind. The definition database
// calls it for every definition it does not hold yet; a kind is added here,
// beside its class, without touching the database.
#pragma once

#include <cstdint>

class BCVoDefMgr;
class BCVoObjectDef;

// A new definition of the id's kind, constructed with (database, id), which
// reads its record; null for a kind without a class or when memory is
// short. The caller tests the valid word and owns the object.
BCVoObjectDef* CreateObjectDef(BCVoDefMgr* defMgr, uint32_t id);
