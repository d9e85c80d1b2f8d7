// The appearance build the unit's model passes share: which worn parts go
// into the model under the class rules, costume sets and outfits, the fixed
// looks, and the level and grade values of every worn part.
#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_costume_tables.h"
#include "Share/unit_worn/unit_look.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/scene/camera.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/unit_model.h"
#include "objects/unit_model_writer.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/unit_id_family.h"

namespace {
constexpr int kCostumeSlot = 21;
constexpr int kActionStrike = 3;
constexpr int kActionSecond = 7;
// Equipment slots that still show the worn items under any costume set. All other worn equipment
// is left out, apart from the few slots that set C adds by unit kind.
constexpr int kKeptCostumeEquip[] = {0, 1, 11, 12};
constexpr int kCostumeCBodyA = 33040;
constexpr int kCostumeCBodyB = 33041;
// Body slots that may still show beside an outfit. Slots 7 and 8, which select the outfit, are not
// among them, so the selecting part never gets a worn entry of its own.
constexpr int kOutfitKeptBody[] = {0, 1, 6, 9};

// Gives null both for an empty slot and for an object that is not equipment, so callers need one
// test.
BCEquipment* EquipOf(BCVoUnit* unit, int slot) {
  BCVoObject* o = unit->GetEquip(slot);
  return o ? o->AsEquipment() : nullptr;
}
BCBodyCompo* BodyOf(BCVoUnit* unit, int slot) {
  BCVoObject* o = unit->GetBodyCompo(slot);
  return o ? o->AsBodyCompo() : nullptr;
}

// The equipment rule: whole items, the part of items 41715-41717 by the
// action, else the parts of the slot.
void AddWornEquip(BCVoUnit* unit, BSUnitLook* look, int slot) {
  BCEquipment* item = EquipOf(unit, slot);
  if (item == nullptr) return;
  const BCEquipmentDef* def = item->GetDefinition();
  // An item without a definition is not dropped here. It falls through to the id test and is added
  // as a part or slot entry.
  if (def && def->m_bWholeItem) {
    look->Add(UNIT_LOOK_EQUIP_WHOLE, slot, 0, item->m_iDefId);
  } else if (IsItemGroup41715(item->m_iDefId)) {
    // Action 3 takes part 0, action 7 part 2 and every other action part 1. The choice is stored
    // in the entry, and WriteLook replays it without looking at the action again.
    const int part = unit->m_byAction == kActionStrike ? 0 : unit->m_byAction == kActionSecond ? 2 : 1;
    look->Add(UNIT_LOOK_EQUIP_PART, slot, part, item->m_iDefId);
  } else {
    look->Add(UNIT_LOOK_EQUIP_SLOT, slot, 0, item->m_iDefId);
  }
}

void AddWornBody(BCVoUnit* unit, BSUnitLook* look, int slot) {
  if (BCBodyCompo* part = BodyOf(unit, slot)) look->Add(UNIT_LOOK_BODY, slot, 0, part->m_iDefId);
}

// Fixed entries carry slot 0 and part 0 as fillers. WriteLook finds these items by definition id
// alone, whether or not the unit wears them.
void AddFixedLook(BSUnitLook* look, int set, int unitClass) {
  const UnitCostumeLook fixed = GetUnitCostumeLook(set, unitClass);
  for (int i = 0; i < fixed.iEquipCount; ++i) look->Add(UNIT_LOOK_FIXED_EQUIP, 0, 0, fixed.piEquipIds[i]);
  for (int i = 0; i < fixed.iBodyCount; ++i) look->Add(UNIT_LOOK_FIXED_BODY, 0, 0, fixed.piBodyIds[i]);
}

// Accepts a null wearer. No wearer and an empty slot both read as no costume.
int CostumeOf(BCVoUnit* wearer) {
  BCVoObject* item = wearer ? wearer->GetEquip(kCostumeSlot) : nullptr;
  return item ? GetUnitCostumeSet(item->m_iDefId) : UNIT_COSTUME_NONE;
}

// Every worn item but, while hiding applies, the creature items and the
// class's hidden slots.
void AddAllEquip(BCVoUnit* unit, BSUnitLook* look, int unitClass, bool hiding) {
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    if (hiding) {
      BCVoObject* item = unit->GetEquip(slot);
      // The null test must come first, as the id is read right after it. Without hiding,
      // AddWornEquip does its own null test.
      if (item == nullptr || IsSohwansuItemId(item->m_iDefId) || IsUnitEquipSlotHidden(unitClass, slot)) continue;
    }
    AddWornEquip(unit, look, slot);
  }
}
}  // namespace

int BCVoUnit::GetDrawLevel() const {
  const float dx = g_bcCamera.m_vEye.x - m_vPos.x, dy = g_bcCamera.m_vEye.y - m_vPos.y,
              dz = g_bcCamera.m_vEye.z - m_vPos.z;
  // The distance stays squared to spare a square root: 62500 is 250 squared and 1000000 is 1000
  // squared. At distance 300 the sum is 90000, which gives level 1; exactly 250 also gives level
  // 1.
  const float d = dx * dx + dy * dy + dz * dz;
  return d < 62500.0f ? 0 : d < 1000000.0f ? 1 : 2;
}

namespace {
// A plain function, so that ApplyLook can hand its address to the look cache, which takes a
// callback and not a member call.
void WriteUnitLook(BCVoUnit* unit, const BSUnitLook& look, const BCUnitModelWriter& out, int level) {
  unit->WriteLook(look, out, level);
}
}  // namespace

// A look the cache can supply ends the call at once. Otherwise the fresh build is handed to the
// cache under the same mode, so the next call may find it there.
void BCVoUnit::BuildLook(int mode, BSUnitLook* out) {
  if (m_lookCache.Take(this, mode, out)) return;
  BuildLookNow(mode, out);
  m_lookCache.Keep(mode, *out);
}

void BCVoUnit::ApplyLook(const BSUnitLook& look, BCUnitModel* model, int level, bool clearParts) {
  // What the frame's record says the model holds is no longer known.
  m_frameRecord.uLookFrame = 0;
  m_lookCache.Apply(this, look, model, level, &WriteUnitLook, clearParts);
}

// Resets the look's fields first, so a used look can be passed in. Entries are then added in the
// order WriteLook will write them: worn body parts, worn equipment, and fixed parts last.
void BCVoUnit::BuildLookNow(int mode, BSUnitLook* out) {
  BSUnitLook& look = *out;
  look.iCount = 0;
  look.iCostume = UNIT_COSTUME_NONE;
  look.bOutfit = 0;
  look.iOutfitVariant = 0;
  look.iBodyType = GetBodyType();
  // This mode lists all worn parts as they are. It returns before the costume, outfit and hiding
  // rules, so the look keeps no costume and no outfit.
  if (mode == UNIT_LOOK_WORN) {
    for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot) AddWornBody(this, &look, slot);
    for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) AddWornEquip(this, &look, slot);
    return;
  }
  const int unitClass = GetClass();
  // A set m_bAltAppearance turns off the hidden slots and, for a unit that is not riding, its
  // costume and outfit too.
  const bool hiding = m_bAltAppearance == 0;

  // The costume: a riding unit takes it from the unit it is linked with,
  // others from their own slot 21; without one, an outfit part in body slot
  // 7 (part A) or 8 (part B) gives the outfit.
  if (IsRiding()) {
    BCVoUnit* link = m_hMount.GetUnit();
    // The linked unit's own flag decides here, not the rider's. A rider's slot 21 and outfit parts
    // are not consulted, so without a costume on the link the rider is built from its worn parts.
    if (link && link->m_bAltAppearance == 0) look.iCostume = CostumeOf(link);
  } else if (hiding) {
    look.iCostume = CostumeOf(this);
    if (look.iCostume == UNIT_COSTUME_NONE) {
      BCBodyCompo* a = BodyOf(this, UNIT_OUTFIT_SLOT_A);
      BCBodyCompo* b = BodyOf(this, UNIT_OUTFIT_SLOT_B);
      int variant = 0;
      // Part A wins: part B is asked only when slot A is empty or holds no outfit part. The
      // variant stays 0 when neither matches.
      if (a && GetUnitOutfitVariantA(a->m_iDefId, &variant)) {
        look.bOutfit = 1;
      } else if (b && GetUnitOutfitVariantB(b->m_iDefId, &variant)) {
        look.bOutfit = 1;
      }
      look.iOutfitVariant = variant;
    }
  }

  if (look.iCostume == UNIT_COSTUME_A || look.iCostume == UNIT_COSTUME_B) {
    AddWornBody(this, &look, 1);
    for (int slot : kKeptCostumeEquip) AddWornEquip(this, &look, slot);
    AddFixedLook(&look, look.iCostume, unitClass);
  } else if (look.iCostume == UNIT_COSTUME_C) {
    for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot) {
      BCBodyCompo* part = BodyOf(this, slot);
      // Body slot 1 is kept whatever it holds, while items 33040 and 33041 are kept in whichever
      // slot they are found.
      if (part && (slot == 1 || part->m_iDefId == kCostumeCBodyA || part->m_iDefId == kCostumeCBodyB))
        AddWornBody(this, &look, slot);
    }
    for (int slot : kKeptCostumeEquip) AddWornEquip(this, &look, slot);
    if (IsUnitKind13000(m_iDefId)) AddWornEquip(this, &look, 16);
    if (IsMecaDriverKind(m_iDefId)) AddWornEquip(this, &look, 3);
    if (IsMecaCarrierKind(m_iDefId)) AddWornEquip(this, &look, 10);
    AddFixedLook(&look, UNIT_COSTUME_C, unitClass);
  } else if (look.bOutfit) {
    for (int slot : kOutfitKeptBody) {
      BCBodyCompo* part = BodyOf(this, slot);
      // Variant parts are left out because the outfit supplies its own two body parts below. The
      // null test shares the condition and must stay first, since the id is read after it.
      if (part == nullptr || IsBodyCompoVariantPartA(part->m_iDefId) || IsBodyCompoVariantPartB(part->m_iDefId))
        continue;
      if (hiding && IsUnitBodySlotHidden(unitClass, slot)) continue;
      AddWornBody(this, &look, slot);
    }
    AddAllEquip(this, &look, unitClass, hiding);
    const int base = GetUnitOutfitBase(unitClass);
    if (base >= 0) {
      // Each variant owns two consecutive ids from the class's base: variant 0 gives base and base
      // + 1, variant 3 gives base + 6 and base + 7. A negative base means the class adds no outfit
      // parts.
      look.Add(UNIT_LOOK_FIXED_BODY, 0, 0, base + 2 * look.iOutfitVariant);
      look.Add(UNIT_LOOK_FIXED_BODY, 0, 0, base + 2 * look.iOutfitVariant + 1);
    }
  } else {
    for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot)
      if (!(hiding && IsUnitBodySlotHidden(unitClass, slot))) AddWornBody(this, &look, slot);
    AddAllEquip(this, &look, unitClass, hiding);
  }
}

// Writes straight to the model without the look cache, and clears the frame record for the same
// reason as ApplyLook.
void BCVoUnit::ApplyLookNow(const BSUnitLook& look, BCUnitModel* model, int level) {
  m_frameRecord.uLookFrame = 0;
  WriteLook(look, BCUnitModelWriter(model), level);
}

// Entries for worn parts name a slot, not an object, and their stored id is not read here. If the
// slot was emptied after the build the entry is skipped; if it was refilled, the new item is drawn
// under the old entry's kind.
void BCVoUnit::WriteLook(const BSUnitLook& look, const BCUnitModelWriter& out, int level) {
  if (out.GetModel() == nullptr) return;
  const int b = look.iBodyType;
  // The worn parts looked up once for the entries and the value fills.
  BCEquipment* equip[UNIT_EQUIP_SLOTS];
  BCBodyCompo* body[UNIT_BODY_SLOTS];
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) equip[slot] = EquipOf(this, slot);
  for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot) body[slot] = BodyOf(this, slot);
  // The unsigned cast lets one comparison reject negative slots too, as -1 becomes a very large
  // number.
  auto equipAt = [&](int slot) { return unsigned(slot) < unsigned(UNIT_EQUIP_SLOTS) ? equip[slot] : nullptr; };
  auto bodyAt = [&](int slot) { return unsigned(slot) < unsigned(UNIT_BODY_SLOTS) ? body[slot] : nullptr; };
  for (int i = 0; i < look.iCount; ++i) {
    const BSUnitLookEntry& e = look.aEntries[i];
    switch (e.byKind) {
      case UNIT_LOOK_BODY:
        if (BCBodyCompo* part = bodyAt(e.bySlot)) part->ApplyToModel(out, b, level);
        break;
      case UNIT_LOOK_EQUIP_WHOLE:
        if (BCEquipment* item = equipAt(e.bySlot)) item->ApplyToModel(out, b, level);
        break;
      case UNIT_LOOK_EQUIP_PART:
        // Unlike the other kinds, a part entry passes a constant 0 as its last argument and not
        // the draw level.
        if (BCEquipment* item = equipAt(e.bySlot)) item->ApplyPartToModel(out, b, e.byPart, 0);
        break;
      case UNIT_LOOK_EQUIP_SLOT:
        if (BCEquipment* item = equipAt(e.bySlot)) item->ApplySlotToModel(out, b, e.bySlot, level);
        break;
      case UNIT_LOOK_FIXED_EQUIP: {
        // A fixed item need not be worn, so its definition comes from the manager. An unknown id
        // or a definition of the other type is skipped without stopping the loop.
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(e.iDefId));
        if (BCEquipmentDef* item = def ? def->AsEquipmentDef() : nullptr) item->ApplyToModel(out, b, level);
        break;
      }
      case UNIT_LOOK_FIXED_BODY: {
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(e.iDefId));
        if (BCBodyCompoDef* part = def ? def->AsBodyCompoDef() : nullptr) part->ApplyToModel(out, b, level);
        break;
      }
      default: break;
    }
  }
  // The level and grade values of every worn part, whatever the look shows.
  for (BCEquipment* item : equip)
    if (item) item->ApplyValuesToModel(out, b);
  for (BCBodyCompo* part : body)
    if (part) part->ApplyValuesToModel(out, b);
}
