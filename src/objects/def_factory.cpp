#include "objects/def_factory.h"

#include <new>

#include "core/defs/def_files.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo_def.h"
#include "objects/bullet_def.h"
#include "objects/equipment_def.h"
#include "objects/glow_def.h"
#include "objects/money_def.h"
#include "objects/sfx_def.h"
#include "objects/vo_doodad_def.h"
#include "objects/vo_unit_def.h"

namespace {
typedef BCVoObjectDef* (*DefMaker)(BCVoDefMgr* defMgr, uint32_t id);

template <class Def>
BCVoObjectDef* MakeDef(BCVoDefMgr* defMgr, uint32_t id) {
  return new (std::nothrow) Def(defMgr, int(id));
}

BCVoObjectDef* MakeItemDef(BCVoDefMgr* defMgr, uint32_t id) {
  if (id == DEF_ID_MONEY) return new (std::nothrow) BCMoneyDef(defMgr, int(id));
  return new (std::nothrow) BCEquipmentDef(defMgr, int(id));
}

// One maker per kind, indexed by kind; kind 0 has none, and GetDef answers
// null for it.
const DefMaker kMakers[DEF_KIND_LAST + 1] = {
    nullptr,                  // 0: no kind
    MakeDef<BCVoUnitDef>,     // 1: units
    MakeDef<BCAniKeyDef>,     // 2: animation keys
    MakeDef<BCBodyCompoDef>,  // 3: body parts
    MakeItemDef,              // 4: items and money
    MakeDef<BCVoDoodadDef>,   // 5: map props
    MakeDef<BCBulletDef>,     // 6: projectiles
    MakeDef<BCGlowDef>,       // 7: glows
    MakeDef<BCSfxDef>,        // 8: special effects
};
}  // namespace

BCVoObjectDef* CreateObjectDef(BCVoDefMgr* defMgr, uint32_t id) {
  uint32_t kind = DefKindOf(id);
  if (kind > DEF_KIND_LAST || kMakers[kind] == nullptr) return nullptr;
  return kMakers[kind](defMgr, id);
}
