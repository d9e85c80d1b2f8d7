// A unit entering and leaving the zone: its side, triangle and ground
// height, the unit quadtree, its first action, the definition's default
// parts (the temporary set) and attached effects; and on leaving, the
// release of every object it owns.
#include "Share/owner_player_data_flag.h"
#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_updates/unit_world_entry.h"
#include "core/util/item_id_groups.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/sfx.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_id_family.h"
#include "rules/tables/unit_pd.h"
#include "world/map_info.h"
#include "world/map_load_flags.h"
#include "world/terrain.h"

namespace {

constexpr uint32_t UNIT_CMD_PLACED = 3002;
constexpr uint32_t COMPANION_FLAG_LINKED = 0x2u;

// The keep flag stops the slot operations from releasing these objects when they are displaced.
// The default-set flag lets LeaveWorld tell them from other worn objects.
void MarkDefaultSet(BCVoObject* object) {
  if (BCEquipment* item = object->AsEquipment()) {
    item->m_bDefaultSet = 1;
    item->m_bKeep = 1;
  } else if (BCBodyCompo* part = object->AsBodyCompo()) {
    part->m_bDefaultSet = 1;
    part->m_bKeep = 1;
  }
}

bool IsDefaultSetObject(BCVoObject* object) {
  if (BCEquipment* item = object->AsEquipment()) return item->m_bDefaultSet != 0;
  if (BCBodyCompo* part = object->AsBodyCompo()) return part->m_bDefaultSet != 0;
  return false;
}

// The definition's default body parts and items into the temporary set.
void MakeDefaultSet(BCVoUnit& unit) {
  const BCVoUnitDef* def = unit.m_pUnitDef;
  for (int i = 0; i < UNIT_DEF_BODY_PARTS; ++i) {
    const int id = UnitDefBodyPart(def, i);
    if (id == 0 || !IsBodyCompoDefId(id)) continue;
    BCVoObject* object = g_bcInstMgr.CreateInstance(id);
    if (object == nullptr) continue;
    const int slot = object->GetBodySlot();
    if (object->AsBodyCompo() == nullptr || unsigned(slot) >= unsigned(UNIT_BODY_SLOTS)) {
      object->LeaveWorld();
      continue;
    }
    // Body parts use their own slot as the index, while the items below are shifted by
    // UNIT_BODY_SLOTS, so equipment slot 0 lies right behind the last body part.
    unit.m_hDriverTemp[slot].Set(object);
    MarkDefaultSet(object);
  }
  for (int i = 0; i < UNIT_DEF_DEFAULT_EQUIPS; ++i) {
    const int id = UnitDefDefaultEquip(def, i);
    if (id == 0) continue;
    BCVoObject* object = g_bcInstMgr.CreateInstance(id);
    if (object == nullptr) continue;
    const int slot = object->GetWearSlot();
    // A definition's slot outside the 23 would index past the set.
    if (object->AsEquipment() == nullptr || unsigned(slot) >= unsigned(UNIT_EQUIP_SLOTS)) {
      object->LeaveWorld();
      continue;
    }
    unit.m_hDriverTemp[UNIT_BODY_SLOTS + slot].Set(object);
    MarkDefaultSet(object);
  }
}

// The attached effects at the model's frames "sfx1" to "sfx20"; onlyEmpty
// keeps the effects already held.
void MakeDefSfx(BCVoUnit& unit, bool onlyEmpty, bool keepAlive) {
  for (int i = 0; i < UNIT_DEF_SFX_COUNT; ++i) {
    if (onlyEmpty && unit.GetDefSfx(i)) continue;
    BCVoObjectDef* def = UnitDefAttachedEffect(unit.m_pUnitDef, i);
    // The place is emptied before the definition is tested, so one without an effect at this index
    // leaves no old effect behind.
    unit.SetDefSfx(i, nullptr);
    if (def == nullptr) continue;
    BCVoObject* object = g_bcInstMgr.CreateFromDef(def);
    BCSfx* sfx = object ? object->AsSfx() : nullptr;
    // A definition may produce an object that is no effect. It is released, and the place stays
    // empty.
    if (sfx == nullptr) {
      if (object) object->LeaveWorld();
      continue;
    }
    Vec3 at;
    unit.GetEffectAttachPoint(i, &at);
    sfx->EnterWorld(at.x, at.y, at.z, -1, 0, 0);
    sfx->RegisterUpdate();
    sfx->m_iFollowMode = SFX_FOLLOW_BODY;
    // The effect is tied to the unit by handle, and the unit holds it in return, so that
    // LeaveWorld can end it.
    sfx->m_hOwner.Set(&unit);
    if (keepAlive) sfx->m_bKeepAfterEnd = 1;
    sfx->m_bPlainDraw = 0;
    unit.SetDefSfx(i, sfx);
  }
}

// The height of a unit entering at (x, z) on its triangle: an NPC stands
// where the map places it.
float EntryHeight(BCVoUnit& unit, float x, float z) {
  float height = 0.0f;
  // If placements are switched off or the map has none for this NPC, the height comes from the
  // triangle as for other units.
  if (unit.GetUnitCategory() == UNIT_CATEGORY_CLASS7 && !g_bNoNpcPlacements &&
      g_bcTerrain.m_npcPlacements.FindHeight(unit.m_iDefId, x, z, &height))
    return height;
  return g_bcTerrain.GetNavTriHeight(x, z, unit.m_iNavTriangle);
}

void EnterQuadTree(BCVoUnit& unit) {
  // A unit that already has a node is left alone, so entering twice does not insert it twice.
  if (unit.m_pQuadNode == nullptr) g_bcTerrain.m_unitTree.InsertDynamicObject(&unit);
}

// The first stand of a unit entering at pos: in the quad tree, its model
// sources, the idle action, its entry point and its default set.
void StandAtEntry(BCVoUnit& unit, const Vec3& pos, int navIndex) {
  unit.SetPos(pos);
  EnterQuadTree(unit);
  unit.AttachModelSources();
  unit.SetAction(0, 1, 0, 1, -1, 0);
  // Copies the position that was set at the top, so SetPos has to come before it.
  unit.m_vEnterPos = unit.m_vPos;
  unit.m_iEnterNavIndex = navIndex;
  MakeDefaultSet(unit);
}

}  // namespace

int BCVoUnit::EnterWorld(float x, float /*y*/, float z, int navIndex, int enterArg, int side) {
  m_iEnterArg = enterArg;
  // A unit that is no player takes the side it is given. A player draws a new number from the
  // counter, so two players do not share one, and a creature takes over its master's side.
  if (GetUnitCategory() != UNIT_CATEGORY_PLAYER) {
    m_iSide = side;
  } else if (GetClass() == UNIT_CLASS_SOHWANSU) {
    // Without its master the creature keeps the side it had.
    if (BCVoUnit* master = m_hSohwanMaster.GetUnit()) m_iSide = master->m_iSide;
  } else {
    m_iSide = ++g_iUnitSideCounter;
  }
  // An index of -1 means that it is looked up from the position. This precedes EntryHeight, which
  // reads the unit's triangle.
  UpdateNavIndex(navIndex == -1 ? g_bcTerrain.GetNavIndex(x, z) : navIndex);
  if (BCAniKeyDef* ani = GetAniKeyDef()) ani->GetB3RModel(0, 2);
  const float height = EntryHeight(*this, x, z);
  m_fGroundY = height;
  StandAtEntry(*this, Vec3{x, height, z}, navIndex);
  if (GetUnitCategory() == UNIT_CATEGORY_CLASS7) {
    // Units of this category put on their default items at once. StandAtEntry has filled the
    // temporary set just before, so the order matters.
    for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
      BCVoObject* item = m_hDriverTemp[UNIT_BODY_SLOTS + slot].Get();
      if (item == nullptr) continue;
      BCVoObject* removed = nullptr;
      BCVoObject* removed2 = nullptr;
      WearEquipment(item, &removed, &removed2, slot);
      // A displaced default item is still held by the temporary set and will be released with it
      // when the unit leaves. Releasing it here would leave the set with a freed object.
      for (BCVoObject* r : {removed, removed2})
        if (r && !IsDefaultSetObject(r)) r->LeaveWorld();
    }
  }
  m_bInWorld = 1;
  MarkForRefresh();
  m_bPlaced = 1;
  // Entering makes all effects anew, whereas PlaceInWorld keeps those the unit already holds.
  MakeDefSfx(*this, false, true);
  m_byEnterFlag = 0;
  // Until the server names another, the unit's server position is where it
  // entered (the update apply would otherwise put it at the point nearest
  // to (0, 0)).
  m_updCur.m_vServerPos = Vec3{m_vPos.x, 0.0f, m_vPos.z};
  return 1;
}

int BCVoUnit::PlaceInWorld(float x, float /*y*/, float z, int navIndex, int created) {
  UpdateNavIndex(navIndex);
  const float height = g_bcTerrain.GetNavTriHeight(x, z, m_iNavTriangle);
  m_fGroundY = height;
  // A unit created just now goes through the full entry, default set included. One already in the
  // zone is only moved, so its temporary set is not made a second time.
  if (created == 1) {
    StandAtEntry(*this, Vec3{x, height, z}, navIndex);
    m_bInWorld = 1;
    MarkForRefresh();
    m_bPlaced = 1;
    MakeDefSfx(*this, true, false);
  } else {
    BCVoUnit* companion = HasCompanion() ? GetCompanionUnit() : nullptr;
    SetPosition(Vec3{x, height, z}, navIndex, 0);
    // The companion is moved to the same point and ground height, so the pair is not torn apart.
    // One that is gone stays out.
    if (companion && companion->m_byState != VO_STATE_GONE) {
      companion->m_fGroundY = height;
      companion->SetPosition(Vec3{x, height, z}, navIndex, 0);
    }
  }
  // Replaces the idle action that StandAtEntry started.
  SetAction(2, 1, 0, 1, -1, 0);
  m_vEnterPos = m_vPos;
  m_iEnterNavIndex = navIndex;
  // The slot operations that test the state, such as SetEquip and TakeOffEquip, work only from
  // here on.
  m_byState = VO_STATE_ACTIVE;
  m_bPlaced = 1;
  m_bInWorld = 1;
  MarkForRefresh();
  m_cmd.m_iCmdCode = UNIT_CMD_PLACED;
  m_byEnterFlag = 0;
  // As in EnterWorld, the server position starts at the entry point with a height of 0.
  m_updCur.m_vServerPos = Vec3{m_vPos.x, 0.0f, m_vPos.z};
  return 1;
}

void BCVoUnit::LeaveWorld() {
  if (m_bLeaveSfxPending) {
    if (BCVoObjectDef* def = UnitDefLeaveEffect(m_pUnitDef)) {
      // Cleared before the effect is made, so leaving again does not show it twice. Without a
      // leave effect in the definition the flag stays set.
      m_bLeaveSfxPending = 0;
      BCVoObject* object = g_bcInstMgr.CreateFromDef(def);
      if (object) {
        const float height = g_bcTerrain.GetNavTriHeight(m_vPos.x, m_vPos.z, m_iNavTriangle);
        object->EnterWorld(m_vPos.x, height, m_vPos.z, -1, 0, 0);
        object->RegisterUpdate();
        if (BCSfx* sfx = object->AsSfx()) sfx->m_bPlainDraw = 0;
      }
    }
  }
  if (m_pQuadNode) g_bcTerrain.m_unitTree.RemoveDynamicObject(this);
  m_bInWorld = 0;
  if (m_unitPD) {
    m_unitPD->m_mainBag.Release();
    m_unitPD->m_bag2.Release();
    m_unitPD->m_chango.ReleaseAll();
  }
  // Worn objects of the default set are released once, by the set below.
  for (BCWornHandle& handle : m_hEquip) {
    BCVoObject* object = handle.Get();
    // An object of the default set can be held by a worn slot and by the set at once. Only its
    // worn handle is cleared here, which keeps it from being released twice.
    if (object && !IsDefaultSetObject(object)) object->LeaveWorld();
    handle.Set(nullptr);
  }
  for (BCWornHandle& handle : m_hBodyCompo) {
    BCVoObject* object = handle.Get();
    if (object && !IsDefaultSetObject(object)) object->LeaveWorld();
    handle.Set(nullptr);
  }
  for (int n = 0; n < UNIT_WORN_SLOTS; ++n) {
    // With 11 body and 23 equipment slots the set has 34 places: n = 0 gives 11, n = 22 gives 33,
    // and n = 23 wraps around to 0.
    const int i = (UNIT_BODY_SLOTS + n) % UNIT_WORN_SLOTS;  // equipment first, then the body parts
    if (BCVoObject* object = m_hDriverTemp[i].Get()) object->LeaveWorld();
    m_hDriverTemp[i].Set(nullptr);
  }
  if (m_iSpawnGroup != -1) {
    // A group index outside the zone's table counts nothing.
    if (MapArea* group = g_spawnAreaList.Get(m_iSpawnGroup))
      if (group->m_iCapacity == -1 || IsSpecialNpcGroup(m_iDefId)) --group->m_iLiveCount;
    // Reset so that a second call does not lower the group's live count again.
    m_iSpawnGroup = -1;
  }
  // The flag is cleared together with the queued removal, so the unit is queued once per
  // registration.
  if (m_uFlags & VO_FLAG_REGISTERED) {
    g_bcInstMgr.RemoveLater(this);
    m_uFlags &= ~VO_FLAG_REGISTERED;
  }
  m_iServerId = 0;
  // The state must be GONE before the companion is told to leave. If the companion refers back to
  // this unit, its own test of the state stops the two from calling each other without end.
  m_byState = VO_STATE_GONE;
  if (HasCompanion() || (m_dwCompanionFlags & COMPANION_FLAG_LINKED)) {
    BCVoObject* companion = GetCompanion();
    if (companion && companion != this && companion->m_byState != VO_STATE_GONE) companion->LeaveWorld();
  }
  for (int i = 0; i < UNIT_DEF_SFX_COUNT; ++i) {
    if (BCSfx* sfx = GetDefSfx(i)) sfx->LeaveWorld();
    SetDefSfx(i, nullptr);
  }
  // The unit that was reserved through this one is set free before the handle is dropped.
  if (BCVoUnit* reserved = m_hLinkReserve.GetUnit()) reserved->m_bLinkReserved = 0;
  m_hLinkReserve.Set(nullptr);
  for (BCObjHandle& handle : m_hSohwanSlave) {
    if (BCVoUnit* slave = handle.GetUnit())
      if (slave->m_bInWorld) slave->DetachFromWorld();
    handle.Set(nullptr);
  }
  m_iSohwanSlaveCount = 0;
  if (g_bcControlUnitSel.Contains(this)) g_bcControlUnitSel.RemoveUnit(this);
  m_bLeftWorld = 1;
}

// The light form of LeaveWorld. State, worn objects, bags and registration are untouched, and only
// the tree node, the in-world flag and the selection are given up.
void BCVoUnit::DetachFromWorld() {
  if (m_pQuadNode) g_bcTerrain.m_unitTree.RemoveDynamicObject(this);
  m_bInWorld = 0;
  if (g_bcControlUnitSel.Contains(this)) g_bcControlUnitSel.RemoveUnit(this);
}

void BCVoUnit::ChangeDefinition(int defId) {
  BCVoObjectDef* found = g_bcVoDefMgr.GetDef(uint32_t(defId));
  BCVoUnitDef* def = found ? found->AsUnitDef() : nullptr;
  // An id that is unknown or belongs to no unit changes nothing.
  if (def == nullptr) return;
  m_iDefId = defId;
  m_pUnitDef = def;
  MarkForRefresh();
  // The current action is set again, now under the new definition.
  SetAction(m_byAction, 1, 0, 1, -1, 0);
  for (int i = 0; i < UNIT_DEF_BODY_PARTS; ++i) {
    const int id = UnitDefBodyPart(def, i);
    if (!IsBodyCompoDefId(id)) continue;
    BCVoObjectDef* partFound = g_bcVoDefMgr.GetDef(uint32_t(id));
    BCBodyCompoDef* partDef = partFound ? partFound->AsBodyCompoDef() : nullptr;
    if (partDef == nullptr) continue;
    const int slot = partDef->GetBodySlot();
    if (unsigned(slot) >= unsigned(UNIT_BODY_SLOTS)) continue;
    // The existing part gets the new definition instead of being replaced, so handles to it in the
    // set and in a worn slot stay valid. A slot with no part in the set gets none.
    if (BCBodyCompo* part = m_hDriverTemp[slot].GetBodyCompo()) part->SetDefinition(partDef);
  }
  // Asks for the model to be brought up to date with the changed parts.
  m_bModelDirty = 1;
}
