// The movement target, the reach tests, the worn items by slot, the flag
// word and fixed answers, move speed and placing the unit.
#include <strings.h>
#include <cmath>
#include <cstring>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "core/util/id_predicates.h"
#include "engine/scene/camera.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/body_compo.h"
#include "objects/bullet_def.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "world/cell_grid.h"
#include "world/terrain.h"

namespace {
constexpr int kCellRectHalf = 16;
constexpr uint32_t kSkillAmmo42626 = 42626;
constexpr int kFastMoveBonus = 310;
constexpr float kMinMoveSpeed = 0.003f;
constexpr int kMyUnit14000 = 14000;

// dx^2 + dz^2 - extra^2 <= reach^2, extra^2 in 32-bit integers.
int InReach(const Vec3& from, float x, float z, int extra, int64_t reach) {
  const float dx = x - from.x, dz = z - from.z;
  // Height plays no part. With dx 5, dz 3, extra 3 and reach 5 the sum is 25 + 9 - 9 = 25, which
  // just equals 25 and is in reach. The product is formed unsigned so that a large extra wraps
  // instead of overflowing a signed integer.
  const float sum = dx * dx + dz * dz - float(int32_t(uint32_t(extra) * uint32_t(extra)));
  return sum <= float(reach * reach) ? 1 : 0;
}
}  // namespace

BCVoObjectDef* ItemDefAmmoRecord(BCVoObjectDef* def) {
  BCEquipmentDef* e = def ? def->AsEquipmentDef() : nullptr;
  return e ? e->m_pBulletDef : nullptr;
}

// A null record or one of another type has reach 0, which leaves a target in reach only within the
// extra distance.
int AmmoRecordReach(BCVoObjectDef* record) {
  BCBulletDef* bullet = record ? dynamic_cast<BCBulletDef*>(record) : nullptr;
  return bullet ? bullet->m_iValue36 : 0;
}

int ItemDefSpeed(BCVoObjectDef* def) {
  BCEquipmentDef* e = def ? def->AsEquipmentDef() : nullptr;
  return e ? e->m_iBaseStatC : 0;
}

int ItemDefIsBullet(BCVoObjectDef* def) {
  BCEquipmentDef* e = def ? def->AsEquipmentDef() : nullptr;
  return e && e->m_bAmmunition ? 1 : 0;
}

// The heading lies in the x-z plane; y is only stored. From (0, 0) to (3, 4) the direction is
// (0.6, 0.8), and speed 2 gives the velocity (1.2, 1.6). The speed is read at this moment, so a
// later change of it does not alter the velocity until a target is set again.
void BCVoUnit::SetMoveTarget(float x, float y, float z) {
  m_vMoveDest = Vec3{x, y, z};
  const float heading = std::atan2(float(z - m_vPos.z), float(x - m_vPos.x));
  m_fMoveHeading = heading;
  m_fDirX = float(std::cos(heading));
  m_fDirZ = float(std::sin(heading));
  SetVelocity(GetMoveSpeed() * m_fDirX, GetMoveSpeed() * m_fDirZ);
}

void BCVoUnit::SetVelocity(float vx, float vz) {
  m_fVelX = vx;
  m_fVelZ = vz;
}

// Heading and direction keep their last values; only the destination, the sliding flag and the
// velocity are cleared.
void BCVoUnit::StopMovement() {
  m_vMoveDest = Vec3{};
  m_bSliding = 0;
  SetVelocity(0.0f, 0.0f);
}

int BCVoUnit::RestartCommand() {
  StopMovement();
  SetMoveTarget(m_cmd.m_fX, m_cmd.m_fY, m_cmd.m_fZ);
  return 1;
}

int BCVoUnit::IsCmdTargetValid() {
  BCVoObject* object = g_bcInstMgr.Get(int(m_cmd.m_iParam1));
  if (object == nullptr || object->m_byState != VO_STATE_ACTIVE) return 0;
  BCVoUnit* unit = object->AsUnit();
  // Only units carry the in-world byte; another object is in the world
  // while it is placed.
  if (unit ? unit->m_bInWorld == 0 : object->IsPlaced() == 0) return 0;
  // A target linked to another object by riding is valid only while that object is active too; a
  // link that finds nothing does not spoil it.
  if (object->IsRiding()) {
    BCVoObject* linked = object->GetMount();
    if (linked && linked->m_byState != VO_STATE_ACTIVE) return 0;
  }
  return 1;
}

void BCVoUnit::StartStanceOff() {
  if (m_bStance == 0) EnterIdle(1);
}

// Command 9008 with 42626 in the high half of parameter 3 takes its reach from that item
// definition, not from the unit's own attack bullet. Without a record nothing is in range.
int BCVoUnit::IsTargetInRange(float x, float /*y*/, float z, int extra) {
  BCVoObjectDef* record = nullptr;
  if (m_cmd.m_iCmdCode == 9008 && (m_cmd.m_iParam3 >> 16) == kSkillAmmo42626)
    record = ItemDefAmmoRecord(g_bcVoDefMgr.GetDef(kSkillAmmo42626));
  else
    record = GetAttackBullet(nullptr, nullptr);
  if (record == nullptr) return 0;
  return InReach(m_vPos, x, z, extra, AmmoRecordReach(record));
}

int BCVoUnit::IsInAttackRangeWide(float x, float /*y*/, float z, int extra) {
  BCVoObjectDef* record = nullptr;
  if (m_cmd.m_iCmdCode == 9008 && (m_cmd.m_iParam3 >> 16) == kSkillAmmo42626)
    record = ItemDefAmmoRecord(g_bcVoDefMgr.GetDef(kSkillAmmo42626));
  else
    record = GetAttackBullet(nullptr, nullptr);
  if (record == nullptr) return 0;
  // One and a half times the reach, rounded down: 5 becomes 7. Widening to 64 bits before the
  // multiplication keeps it from overflowing.
  return InReach(m_vPos, x, z, extra, int64_t(AmmoRecordReach(record)) * 150 / 100);
}

int BCVoUnit::IsInSelectedAmmoRange(float x, float /*y*/, float z, int extra) {
  BCEquipment* item = GetSelectedEquip();
  // The unit's default bullet is used only when no item is selected. A selected item without an
  // ammunition record answers 0.
  BCVoObjectDef* record = item ? ItemDefAmmoRecord(item->m_pDef) : ItemDefAmmoRecord(UnitDefDefaultBullet(m_pUnitDef));
  if (record == nullptr) return 0;
  return InReach(m_vPos, x, z, extra, AmmoRecordReach(record));
}

int BCVoUnit::IsInBulletRange(int bulletDefId, float x, float /*y*/, float z) {
  BCVoObjectDef* record = ItemDefAmmoRecord(g_bcVoDefMgr.FindDef(uint32_t(bulletDefId)));
  if (record == nullptr) return 0;
  return InReach(m_vPos, x, z, 0, AmmoRecordReach(record));
}

BCVoObject* BCVoUnit::GetBodyCompo(int index) {
  // The unsigned comparison also rejects negative indices, as -1 turns into the largest value.
  return unsigned(index) < unsigned(UNIT_BODY_SLOTS) ? m_hBodyCompo[index].GetBodyCompo() : nullptr;
}

BCVoObject* BCVoUnit::GetEquip(int index) { return GetEquipAt(index); }

BCEquipment* BCVoUnit::GetEquipAt(int index) {
  return unsigned(index) < unsigned(UNIT_EQUIP_SLOTS) ? m_hEquip[index].GetEquipment() : nullptr;
}

int BCVoUnit::GetEquipOption22(unsigned index) {
  BCEquipment* item = index < unsigned(UNIT_EQUIP_SLOTS) ? GetEquipAt(int(index)) : nullptr;
  return item ? item->GetOption(22) : 0;
}

// Writes one id per slot, cut to 16 bits, with 0 for an empty slot, and answers how many written
// slots are filled. Reading also clears m_bModelDirty, so a second reader no longer sees the
// change.
int BCVoUnit::GetBodyCompoIds(int* out, int max) {
  int worn = 0;
  for (int i = 0; i < UNIT_BODY_SLOTS && i < max; ++i) {
    BCVoObject* part = GetBodyCompo(i);
    out[i] = part ? int(uint16_t(part->m_iDefId)) : 0;
    worn += part != nullptr;
  }
  m_bModelDirty = 0;
  return worn;
}

// Works like GetBodyCompoIds, but clears m_bEquipListChanged instead.
int BCVoUnit::GetEquipIds(int* out, int max) {
  int worn = 0;
  for (int i = 0; i < UNIT_EQUIP_SLOTS && i < max; ++i) {
    BCVoObject* item = GetEquip(i);
    out[i] = item ? int(uint16_t(item->m_iDefId)) : 0;
    worn += item != nullptr;
  }
  m_bEquipListChanged = 0;
  return worn;
}

// Stops at the first worn item owned by the creature; further items of the same owner are not
// updated. 0 means that no item matched.
int BCVoUnit::UpdateCreatureItemDef(BCVoUnit* creature) {
  if (creature == nullptr) return 0;
  for (int i = 0; i < UNIT_EQUIP_SLOTS; ++i) {
    BCEquipment* item = GetEquipAt(i);
    if (item && item->GetOwner() == creature) {
      item->m_iCreatureDefId = creature->m_iDefId;
      m_bCreatureItemsChanged = 1;
      return creature->m_iDefId;
    }
  }
  return 0;
}

// Changes a global scale and hands back the old value, so the caller can restore it.
float BCVoUnit::SetDrawScaleFromDef() {
  const float previous = g_fUnitDrawScale;
  g_fUnitDrawScale = UnitDefScale(m_pUnitDef) * 0.5f;
  return previous;
}

// The z axis is flipped into rows counted from the other end. At x 100, z 200 with 512 rows the
// corners are (84, 295) and (116, 327), centred on row 511 - 200 = 311. Nothing is clamped, so
// near an edge the corners can lie outside the grid.
int BCVoUnit::GetCellRect(VoIntPair* outMin, VoIntPair* outMax) {
  const int x = int(m_vPos.x), z = int(m_vPos.z);
  const int rows = g_cellGrid.GetCellCountZ();
  *outMin = VoIntPair{x - kCellRectHalf, rows - z - 17};
  *outMax = VoIntPair{x + kCellRectHalf, rows - z + 15};
  return 1;
}

// The argument is ignored, and a set flag answers 16, not 1.
int BCVoUnit::TestMarkFlag(uint32_t /*bits*/) { return int(m_dwUnitFlags & 0x10u); }

int BCVoUnit::HasTargetPoint() { return m_updCur.m_fUpdValueA != 0.0f && m_updCur.m_fUpdValueB != 0.0f ? 1 : 0; }

int BCVoUnit::IsSameGuild(BCVoObject* other) {
  // An empty name matches nobody, so two units without a guild do not count as sharing one.
  if (other == nullptr || m_szGuildName[0] == 0) return 0;
  BCVoUnit* unit = other->AsUnit();
  return unit && strcasecmp(unit->m_szGuildName, m_szGuildName) == 0 ? 1 : 0;
}

// Four points a level up to 749, eight from there on: level 1 gives 0, level 749 gives 2992 and
// level 750 gives 3000.
int BCVoUnit::GetStatPointsForLevel() {
  const int level = uint16_t(GetLevel());
  return level < 750 ? 4 * level - 4 : 8 * level - 3000;
}

// The same curve raised by 15: level 1 gives 15 and level 750 gives 3015.
int BCVoUnit::GetStatPointsForLevelB() {
  const int level = uint16_t(GetLevel());
  return level < 750 ? 4 * level + 11 : 8 * level - 2985;
}

namespace {
// The integer speed of the weapon worn in stance (hundredths).
int ItemSpeed(BCVoUnit* unit) {
  if (unit->m_bStance == 0) return 0;
  const int id = unit->m_iDefId;
  int slot = -1;
  if (id == 13000 || id == 13001)
    slot = 16;
  else if (id == 10000 || id == 10010)
    slot = 3;
  else if (IsMecaCarrierKind(id))
    slot = 10;
  if (slot < 0) return 0;
  BCEquipment* item = unit->GetEquipAt(slot);
  return item ? ItemDefSpeed(item->m_pDef) : 0;
}

int FastMoveBonus(BCVoUnit* unit) {
  if (unit->m_bFastMove == 0) return 0;
  switch (unit->GetClass()) {
    case 4:
    case 8:
    case 9:
    case 10:
    case 11: return kFastMoveBonus;
    case 1: return unit->GetEquipAt(16) ? kFastMoveBonus : 0;
    case 3: return unit->GetEquipAt(3) ? kFastMoveBonus : 0;
    default: return 0;
  }
}

// A ridden unit moves with its rider's modifier in place of its own.
int SpeedModifier(BCVoUnit* unit) {
  BCVoUnit* from = unit;
  if (unit->IsRiding())
    if (BCVoUnit* rider = unit->m_hMount.GetUnit()) from = rider;
  // Only the low 16 bits count, read as signed: 65535 becomes -1.
  return int16_t(uint16_t(uint32_t(from->m_iMoveSpeedMod)));
}
}  // namespace

// The integer parts are hundredths: a sum of 310 adds 3.1 to the definition's speed. The lower
// limit keeps heavy penalties from stopping the unit or turning its velocity around.
float BCVoUnit::GetMoveSpeed() {
  const int sum = ItemSpeed(this) + FastMoveBonus(this) + SpeedModifier(this) + m_iWornSpeedBonus;
  const float speed = float(sum) / 100.0f + UnitDefFloatSpeed(m_pUnitDef);
  return speed <= kMinMoveSpeed ? kMinMoveSpeed : speed;
}

// The same parts as an integer, but without the lower limit, so a large negative modifier can make
// it negative.
int BCVoUnit::GetMoveSpeedValue() {
  return UnitDefIntSpeed(m_pUnitDef) + m_iWornSpeedBonus + SpeedModifier(this) + ItemSpeed(this) + FastMoveBonus(this);
}

void BCVoUnit::SetPosF(float x, float y, float z) { SetPos(Vec3{x, y, z}); }

void BCVoUnit::SetPos(Vec3 pos) {
  // Compared before the base class is given the new position. A change of height alone does not
  // set the bit.
  if (pos.x != m_vPos.x || pos.z != m_vPos.z) m_dwDirty2 |= 0x10;
  BCVoObject::SetPos(pos);
}

// Moves the unit, keeps the terrain's unit tree in step, carries a rider along and then moves the
// camera if this unit is the one it follows.
int BCVoUnit::SetPosition(Vec3 pos, int navTriangle, int /*extra*/) {
  UpdateNavIndex(navTriangle);
  static const int kCellSize[4] = {128, 256, 512, 1024};
  const int cell = kCellSize[unsigned(QueryH()) < 4u ? QueryH() : 0];
  // The tree is touched only when the unit enters another cell. With size 128, going from x 127 to
  // 128 changes cell 0 to 1, while 128 to 200 stays in cell 1.
  const bool crossed = int(m_vPos.x) / cell != int(pos.x) / cell || int(m_vPos.z) / cell != int(pos.z) / cell;
  if (crossed) {
    // Taken out while it still has its old position and put back with the new one.
    g_bcTerrain.m_unitTree.RemoveDynamicObject(this);
    SetPos(pos);
    g_bcTerrain.m_unitTree.InsertDynamicObject(this);
  } else {
    SetPos(pos);
  }

  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  // The riding links come from the server: two units that name each other
  // as rider would carry each other for ever, so a carried rider carries
  // no one further.
  static int s_iCarrying = 0;
  if (IsRiding() && s_iCarrying == 0) {
    if (BCVoUnit* rider = m_hMount.GetUnit(); rider && rider != this) {
      ++s_iCarrying;
      Vec3 seat;
      GetSaddlePoint(&seat);
      // Set before the nested call, which may use the rider's ground height for the camera.
      rider->m_fGroundY = seat.y;
      rider->SetPosition(seat, navTriangle, 0);
      // Here the camera is placed from the carrier's ground height, not the seat. The rider's own
      // call leaves the camera alone for a companion of this kind.
      if (rider == mine && IsMecaCarrierKind(m_iDefId)) {
        float h = GetCameraTargetHeight(rider->m_iDefId, rider->HasCompanion(), rider->m_bStance);
        if (IsMeca2CarrierKind(m_iDefId)) h *= 1.5f;
        g_bcCamera.FollowTarget(Vec3{m_vPos.x, m_fGroundY + h, m_vPos.z});
      }
      --s_iCarrying;
    }
  }

  if (mine == nullptr) return 1;
  const float h = GetCameraTargetHeight(m_iDefId, HasCompanion(), m_bStance);
  if (this == mine) {
    // Unit 14000 moves the camera only while it is selected for control.
    if (m_iDefId == kMyUnit14000 && !m_bControlSelected) return 1;
    if (!HasCompanion()) {
      g_bcCamera.FollowTarget(Vec3{m_vPos.x, m_fGroundY + h, m_vPos.z});
      return 1;
    }
    BCVoUnit* companion = GetCompanionUnit();
    // Uses the companion's ground height, because the rider's own was set to the saddle's height
    // above.
    if (companion && !IsMecaCarrierKind(companion->m_iDefId))
      g_bcCamera.FollowTarget(Vec3{m_vPos.x, companion->m_fGroundY + h, m_vPos.z});
    return 1;
  }
  if (!mine->IsMySohwansuSlave(this) || !m_bControlSelected) return 1;
  const int count = g_bcControlUnitSel.m_iCount;
  // The camera follows this unit when one unit is selected, or when it is the first of two and the
  // player's unit is not among them.
  if (count == 1 || (count == 2 && !g_bcControlUnitSel.HasMyUnit() && g_bcControlUnitSel.m_apUnits[0] == this))
    g_bcCamera.FollowTarget(Vec3{m_vPos.x, m_fGroundY + h, m_vPos.z});
  return 1;
}

int BCVoUnit::CopyPairList(void* out) {
  // The buffer must have room for m_byPairCount entries, as no size is passed in.
  std::memcpy(out, m_aPairList, size_t(m_byPairCount) * sizeof m_aPairList[0]);
  return m_byPairCount;
}
