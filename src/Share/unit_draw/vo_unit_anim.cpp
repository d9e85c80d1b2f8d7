// Action animation: starting an action row with the key that fits the held
// weapon and the riding or stance variant, re-picking the key, and stepping
// and testing frames.
#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "core/util/item_id_groups.h"
#include "objects/ani_key_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"

namespace {
// The ids in the upper half of a 9008 command's third parameter that replace its second parameter
// as the source of the key attribute.
bool IsSkillOverrideOf9008(uint32_t id) {
  return (id >= 42613 && id <= 42615) || id == 42618 || id == 42619 || id == 42622 || (id >= 42626 && id <= 42633);
}

// The rows whose key follows the weapon attribute when SetAction is asked
// for it (attr -1).
bool IsWeaponKeyedRow(int row) {
  return row == 0 || row == 2 || row == 3 || (row >= 14 && row <= 19) || row == 22 || row == 27;
}
}  // namespace

int ItemDefHasAnimAttrs(BCVoObjectDef* def) {
  BCEquipmentDef* e = def ? def->AsEquipmentDef() : nullptr;
  return e && IsItemDefId(e->m_iDefId) && e->m_bAniKeyOverride ? 1 : 0;
}

// The unsigned compare also turns away negative rows: -1 becomes a huge number and answers 0, like
// a row past the table.
int ItemDefAnimAttr(BCVoObjectDef* def, int row) {
  BCEquipmentDef* e = def ? def->AsEquipmentDef() : nullptr;
  return e && unsigned(row) < unsigned(EQUIP_ACTION_ROWS) ? e->m_abyActionAniKeys[row] : 0;
}

// A command of the listed codes decides alone: if its definition has no key attributes the answer
// is 0 and the worn equipment is not searched. For other commands the lowest equipment slot with
// such a definition wins. An answer of 1 may still come with attribute 0.
int BCVoUnit::GetWeaponAnimAttr(int row, uint8_t* outAttr) {
  *outAttr = 0;
  const uint32_t code = m_cmd.m_iCmdCode;
  if (code == 9005 || code == 9006 || code == 9008 || code == 9012 || code == 11002) {
    uint32_t id = (code == 9006 || code == 11002) ? m_cmd.m_iParam1 : m_cmd.m_iParam2;
    if (code == 9008 && IsSkillOverrideOf9008(m_cmd.m_iParam3 >> 16)) id = m_cmd.m_iParam3 >> 16;
    BCVoObjectDef* def = IsItemDefId(int(id)) ? g_bcVoDefMgr.GetDef(id) : nullptr;
    if (!ItemDefHasAnimAttrs(def)) return 0;
    *outAttr = uint8_t(ItemDefAnimAttr(def, row));
    return 1;
  }
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCEquipment* item = GetEquipAt(slot);
    if (item && ItemDefHasAnimAttrs(item->m_pDef)) {
      *outAttr = uint8_t(ItemDefAnimAttr(item->m_pDef, row));
      return 1;
    }
  }
  return 0;
}

// Answers 0 only when the row already runs and force is 0. Otherwise the row, frame and ticks are
// reset even if no key definition can be had.
int BCVoUnit::SetAction(int row, int force, int variantAdd, int moveRider, int attr, int attrB) {
  if (row == m_byAction && force == 0) return 0;
  m_byAction = uint8_t(row);
  m_byFrame = m_byAnimAttr = m_byAnimKey = 0;
  m_iActionTicks = 0;
  // With HasCompanion 1, no stance and variantAdd 1 the variant is 2. A variantAdd of 2 is not
  // added but forces variant 0.
  int variant = HasCompanion() + m_bStance + variantAdd;
  if (variantAdd == 2) variant = 0;

  if (BCAniKeyDef* ani = GetAniKeyDef()) {
    uint8_t weapon = 0;
    int a = 0, b = 0, key = 0, setVariant = variant;
    bool pick = true;
    if (IsWeaponKeyedRow(row)) {
      // Only attr -1 fills weapon, which is stored in m_byAnimAttr below. After an explicit attr
      // the stored value is 0, so an unforced RefreshActionKey picks again once the weapon's
      // attribute is not 0.
      if (attr == -1) {
        GetWeaponAnimAttr(row, &weapon);
        a = weapon;
      } else {
        a = attr;
      }
      b = attrB;
    } else if (row == 1 || row == 4) {
      a = attr == -1 ? 0 : attr;
      b = attrB;
    } else if (row == 5 || row == 6) {
      a = attr == -1 ? 0 : attr;
      variant = setVariant = 0;
    } else if (row == 7 || row == 11) {
      a = attr == -1 ? 0 : attr;
    } else {
      // The remaining rows use key 0 without a pick, but keep the variant.
      pick = false;
    }
    if (pick) key = ani->PickRandomKey(row, a, variant, b);
    m_model.SetAnimation(BCUnitModelSource{ani, 0, row, key, setVariant});
    m_byAnimAttr = weapon;
    m_byAnimKey = uint8_t(key);
  }

  // The seat is taken after the frame went back to 0, because GetSaddlePoint poses the model at
  // m_byFrame.
  if (moveRider && IsRiding()) {
    if (BCVoUnit* rider = m_hMount.GetUnit()) {
      Vec3 seat;
      GetSaddlePoint(&seat);
      rider->m_fGroundY = seat.y;
      rider->SetPosition(seat, m_iNavTriangle, 0);
    }
  }
  return 1;
}

// Starts a row at its last frame, for StepFrameBack to count down. The stance is left out of the
// variant, and the key is picked by weapon attribute for every row.
int BCVoUnit::SetActionReverse(int row, int force) {
  if (row == m_byAction && force == 0) return 0;
  m_byAction = uint8_t(row);
  m_byFrame = m_byAnimAttr = m_byAnimKey = 0;
  m_iActionTicks = 0;
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani == nullptr) return 1;
  const int variant = HasCompanion();
  uint8_t weapon = 0;
  GetWeaponAnimAttr(row, &weapon);
  const int key = ani->PickRandomKey(row, weapon, variant, 0);
  m_model.SetAnimation(BCUnitModelSource{ani, 0, row, key, variant});
  m_byAnimAttr = weapon;
  m_byAnimKey = uint8_t(key);
  // Must follow SetAnimation, since the last frame comes from the new animation's frame count.
  SetLastFrame();
  return 1;
}

// Changes the key within the running row; the frame and the ticks stay as they are. Answers 0 only
// without a key definition.
int BCVoUnit::RefreshActionKey(int force) {
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani == nullptr) return 0;
  const int row = m_byAction;
  const int variant = HasCompanion() + m_bStance;
  uint8_t weapon = 0;
  int key = 0, setVariant = variant;
  if (row == 0 || row == 2 || row == 3 || row == 22) {
    GetWeaponAnimAttr(row, &weapon);
    // An unchanged attribute keeps the current key; otherwise every unforced call could switch to
    // another random one.
    if (force == 0 && weapon == m_byAnimAttr) return 1;
    key = ani->PickRandomKey(row, weapon, variant, 0);
  } else if (row == 1 || row == 4 || row == 7 || row == 5 || row == 6) {
    // These rows are picked with attribute 0, so an unforced call has work only when another
    // attribute is still stored.
    if (force == 0 && m_byAnimAttr == 0) return 1;
    key = ani->PickRandomKey(row, 0, 0, 0);
    if (row == 5 || row == 6) setVariant = 0;
  } else if (force == 0 && m_byAnimAttr == 0) {
    return 1;
  }
  m_model.SetAnimation(BCUnitModelSource{ani, 0, row, key, setVariant});
  m_byAnimAttr = weapon;
  m_byAnimKey = uint8_t(key);
  return 1;
}

// Here row 1 follows the weapon too, and the frame moves to the end of the new animation, whose
// length may differ from the old one's.
int BCVoUnit::RefreshActionKeyReverse(int force) {
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani == nullptr) return 0;
  const int row = m_byAction;
  const int variant = HasCompanion();
  uint8_t weapon = 0;
  int key = 0, setVariant = variant;
  if (row == 0 || row == 1 || row == 2 || row == 3 || row == 22) {
    GetWeaponAnimAttr(row, &weapon);
    if (force == 0 && weapon == m_byAnimAttr) return 1;
    key = ani->PickRandomKey(row, weapon, variant, 0);
  } else if (row == 4 || row == 7 || row == 5 || row == 6) {
    if (force == 0 && m_byAnimAttr == 0) return 1;
    key = ani->PickRandomKey(row, 0, 0, 0);
    if (row == 5 || row == 6) setVariant = 0;
  } else if (force == 0 && m_byAnimAttr == 0) {
    return 1;
  }
  m_model.SetAnimation(BCUnitModelSource{ani, 0, row, key, setVariant});
  m_byAnimAttr = weapon;
  m_byAnimKey = uint8_t(key);
  const int count = m_model.GetAnimFrameCount();
  if (count > 0) m_byFrame = uint8_t(count - 1);
  return 1;
}

// Ticks count on across wraps, while the frame returns to 0: with 10 frames, frame 9 gives (9 + 1)
// % 10 = 0. Without frames the answer is 1 though the frame is 0.
int BCVoUnit::AdvanceFrame(int newKeyAtWrap) {
  const int count = m_model.GetAnimFrameCount();
  ++m_iActionTicks;
  if (count <= 0) {
    m_byFrame = 0;
    return 1;
  }
  m_byFrame = uint8_t((m_byFrame + 1) % count);
  // Forced, since with an unchanged weapon attribute the refresh would return before picking.
  if (newKeyAtWrap && m_byFrame == 0) RefreshActionKey(1);
  return m_byFrame;
}

// Holds the last frame instead of wrapping: 0 after a step, 1 at the end or without frames.
int BCVoUnit::StepFrameOnce() {
  const int count = m_model.GetAnimFrameCount();
  if (count <= 0) return 1;
  if (m_byFrame + 1 < count) {
    ++m_byFrame;
    return 0;
  }
  return 1;
}

int BCVoUnit::StepFrameBack(int newKeyAtWrap) {
  const int count = m_model.GetAnimFrameCount();
  if (count <= 0) {
    m_byFrame = 0;
    return 0;
  }
  // Adding count first keeps the value from going negative: with 10 frames, frame 0 gives (0 + 9)
  // % 10 = 9.
  m_byFrame = uint8_t((m_byFrame + count - 1) % count);
  // The refresh moves m_byFrame to the new key's last frame, so arriving at 0 with a new key of 12
  // frames returns 11.
  if (newKeyAtWrap && m_byFrame == 0) RefreshActionKeyReverse(1);
  return m_byFrame;
}

int BCVoUnit::SetFrame(uint8_t frame) {
  m_byFrame = frame;
  return m_byFrame;
}

void BCVoUnit::ResetFrame() { m_byFrame = 0; }

int BCVoUnit::SetLastFrame() {
  const int count = m_model.GetAnimFrameCount();
  m_byFrame = uint8_t(count > 0 ? count - 1 : 0);
  return m_byFrame;
}

// Looks up the hit frame by the stored row and key, so m_byAnimKey must always name the key the
// model was given.
int BCVoUnit::IsAtHitFrame() {
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani == nullptr || m_model.GetAnimFrameCount() <= 0) return 0;
  return m_byFrame == ani->GetKeyAttrA(m_byAction, m_byAnimKey) ? 1 : 0;
}

int BCVoUnit::IsAtKeyFrame(int n) {
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani == nullptr || m_model.GetAnimFrameCount() <= 0) return 0;
  return m_byFrame == ani->GetKeyPair(m_byAction, m_byAnimKey, n) ? 1 : 0;
}

// A probe that leaves the running action alone. It tests one picked key, and outAttr stays filled
// even when the answer is 0.
int BCVoUnit::HasActionAnimation(int row, int useWeapon, int variant, uint8_t* outAttr) {
  *outAttr = 0;
  if (useWeapon) {
    // Reads slot 0 directly, without the override test that GetWeaponAnimAttr makes.
    if (BCEquipment* weapon = GetEquipAt(0)) *outAttr = uint8_t(ItemDefAnimAttr(weapon->m_pDef, row));
  }
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani == nullptr) return 0;
  const int key = ani->PickRandomKey(row, *outAttr, variant, 0);
  return ani->GetKeyAnimation(row, key, variant, 0) != nullptr ? 1 : 0;
}

// The same probe for an item that need not be worn; an id of 0 or less, or one without a
// definition, answers 0 with attribute 0.
int BCVoUnit::HasActionAnimationForItem(int row, int itemId, int variant, uint8_t* outAttr) {
  *outAttr = 0;
  BCVoObjectDef* def = itemId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(itemId)) : nullptr;
  if (def == nullptr) return 0;
  *outAttr = uint8_t(ItemDefAnimAttr(def, row));
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani == nullptr) return 0;
  const int key = ani->PickRandomKey(row, *outAttr, variant, 0);
  return ani->GetKeyAnimation(row, key, variant, 0) != nullptr ? 1 : 0;
}
