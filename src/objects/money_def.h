// The money definition (id 48000): the item record, read the same way;
// it differs from an item only in the world object it makes.
#pragma once

#include "objects/equipment_def.h"

class BCMoneyDef : public BCEquipmentDef {
 public:
  BCMoneyDef(BCVoDefMgr* defMgr, int id);
  ~BCMoneyDef() override;
  // A fresh money heap from the money pool, or null.
  BCVoObject* NewInstance() override;
};
