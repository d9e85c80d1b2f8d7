#include "objects/money_def.h"

BCMoneyDef::BCMoneyDef(BCVoDefMgr* defMgr, int id) : BCEquipmentDef(defMgr, id) {}

BCMoneyDef::~BCMoneyDef() = default;
