#include "objects/def_factory.h"

#include <new>

#include "core/defs/def_files.h"
#include "objects/equipment_def.h"
#include "objects/money_def.h"
#include "objects/vo_unit_def.h"

namespace {
typedef BCVoObjectDef* (*DefMaker)(BCVoDefMgr* defMgr, uint32_t id);

BCVoObjectDef* MakeUnitDef(BCVoDefMgr* defMgr, uint32_t id) { return new (std::nothrow) BCVoUnitDef(defMgr, int(id)); }

BCVoObjectDef* MakeItemDef(BCVoDefMgr* defMgr, uint32_t id) {
  if (id == DEF_ID_MONEY) return new (std::nothrow) BCMoneyDef(defMgr, int(id));
  return new (std::nothrow) BCEquipmentDef(defMgr, int(id));
}

// One maker per kind, indexed by kind; a null entry is a kind whose class
// has not been written yet, and GetDef answers null for it.
const DefMaker kMakers[DEF_KIND_LAST + 1] = {
    nullptr,      // 0: no kind
    MakeUnitDef,  // 1: units
    nullptr,      // 2: animation keys
    nullptr,      // 3: body parts
    MakeItemDef,  // 4: items and money
    nullptr,      // 5: map props
    nullptr,      // 6: projectiles
    nullptr,      // 7: glows
    nullptr,      // 8: special effects
};
}  // namespace

BCVoObjectDef* CreateObjectDef(BCVoDefMgr* defMgr, uint32_t id) {
  uint32_t kind = DefKindOf(id);
  if (kind > DEF_KIND_LAST || kMakers[kind] == nullptr) return nullptr;
  return kMakers[kind](defMgr, id);
}
