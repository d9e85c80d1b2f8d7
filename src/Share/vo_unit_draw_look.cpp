// The appearance build the unit's model passes share: which worn parts go
// into the model under the class rules, costume sets and outfits, the fixed
// looks, and the level and grade values of every worn part.
#include <algorithm>

#include "Share/unit_costume_tables.h"
#include "Share/unit_look.h"
#include "Share/vo_unit.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/cache/asset_generation.h"
#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "rules/unit_id_family.h"

namespace {
constexpr int kCostumeSlot = 21;
constexpr int kActionStrike = 3;
constexpr int kActionSecond = 7;
constexpr int kKeptCostumeEquip[] = {0, 1, 11, 12};
constexpr int kCostumeCBodyA = 33040;
constexpr int kCostumeCBodyB = 33041;
constexpr int kOutfitKeptBody[] = {0, 1, 6, 9};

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
  if (def && def->m_bWholeItem) {
    look->Add(UNIT_LOOK_EQUIP_WHOLE, slot, 0, item->m_iDefId);
  } else if (IsItemGroup41715(item->m_iDefId)) {
    const int part = unit->m_byAction == kActionStrike ? 0 : unit->m_byAction == kActionSecond ? 2 : 1;
    look->Add(UNIT_LOOK_EQUIP_PART, slot, part, item->m_iDefId);
  } else {
    look->Add(UNIT_LOOK_EQUIP_SLOT, slot, 0, item->m_iDefId);
  }
}

void AddWornBody(BCVoUnit* unit, BSUnitLook* look, int slot) {
  if (BCBodyCompo* part = BodyOf(unit, slot)) look->Add(UNIT_LOOK_BODY, slot, 0, part->m_iDefId);
}

void AddFixedLook(BSUnitLook* look, int set, int unitClass) {
  const UnitCostumeLook fixed = GetUnitCostumeLook(set, unitClass);
  for (int i = 0; i < fixed.iEquipCount; ++i) look->Add(UNIT_LOOK_FIXED_EQUIP, 0, 0, fixed.piEquipIds[i]);
  for (int i = 0; i < fixed.iBodyCount; ++i) look->Add(UNIT_LOOK_FIXED_BODY, 0, 0, fixed.piBodyIds[i]);
}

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
      if (item == nullptr || IsSohwansuItemId(item->m_iDefId) || IsUnitEquipSlotHidden(unitClass, slot)) continue;
    }
    AddWornEquip(unit, look, slot);
  }
}
}  // namespace

int BCVoUnit::GetDrawLevel() const {
  const float dx = g_bcCamera.m_vEye.x - m_vPos.x, dy = g_bcCamera.m_vEye.y - m_vPos.y,
              dz = g_bcCamera.m_vEye.z - m_vPos.z;
  const float d = dx * dx + dy * dy + dz * dz;
  return d < 62500.0f ? 0 : d < 1000000.0f ? 1 : 2;
}

namespace {
// The parts' writes into a model, each made through the writer so that the
// look cache can keep them: what BCBodyCompoDef::ApplyToModel,
// BCEquipmentDef::ApplyToModel, BCEquipment::ApplyPartToModel and
// ApplySlotToModel, and the parts' level and grade fills write (kept in
// step with them; tests/Share/unit_look_cache_test.cpp compares the two).

// A body-part definition's models into the body slots their files name
// (a linked upper part's files raised to the upper slots on first use), then
// its companion definition's.
void WriteBodyDef(BCBodyCompoDef* def, BSUnitLookWriter& out, int alternate, int variant) {
  if (!(alternate == 1 && IsBodyCompoVariantPartB(def->m_iDefId))) {
    for (int part = 0; part < BODY_PART_COUNT; ++part) {
      CBTF* mesh = def->GetPartModel(part, alternate, variant);
      if (mesh == nullptr) continue;
      // The raised byte stays with the cached model (a change to it, noted).
      if (def->m_iLinkedSlot == BODY_LINK_UPPER_SLOTS && mesh->m_byFileFlag <= 10) {
        mesh->m_byFileFlag = uint8_t(mesh->m_byFileFlag + BODY_UPPER_SLOT_SHIFT);
        NoteAssetChange();
      }
      const int slot = mesh->m_byFileFlag;
      if (slot < BODY_MODEL_SLOT_COUNT) out.SetBodySlot(BCUnitModelSlot{def, part, alternate, variant}, slot);
    }
  }
  const int companionId = def->GetCompanionDefId();
  if (companionId == 0) return;
  BCVoObjectDef* found = g_bcVoDefMgr.GetDef(uint32_t(companionId));
  BCBodyCompoDef* companion = found ? found->AsBodyCompoDef() : nullptr;
  if (companion == nullptr) return;
  for (int part : {1, 0}) {
    CBTF* mesh = companion->GetPartModel(part, alternate, variant);
    if (mesh == nullptr) continue;
    const int slot = mesh->m_byFileFlag + BODY_UPPER_SLOT_SHIFT;
    if (slot < BODY_MODEL_SLOT_COUNT) out.SetBodySlot(BCUnitModelSlot{companion, part, alternate, variant}, slot);
  }
}

// One part of an item definition into the equipment slot it names, when the
// part has a model.
void WriteEquipPart(BCEquipmentDef* def, BSUnitLookWriter& out, int alternate, int part, int variant) {
  if (def->GetPartModel(part, alternate, variant) == nullptr) return;
  out.SetEquipSlot(BCUnitModelSlot{def, part, alternate, variant}, def->GetPartSlot(part, 0));
}

void WriteEquipDef(BCEquipmentDef* def, BSUnitLookWriter& out, int alternate, int variant) {
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) WriteEquipPart(def, out, alternate, part, variant);
}

// The parts of an item whose slot is slot.
void WriteEquipSlot(BCEquipmentDef* def, BSUnitLookWriter& out, int alternate, int slot, int variant) {
  for (int part = 0; part < EQUIP_PART_COUNT; ++part)
    if (def->GetPartSlot(part, 0) == slot) WriteEquipPart(def, out, alternate, part, variant);
}

// A worn item's level value (the larger of item values 1 and 2) and grade
// (from required level 400 on) into the value of every equipment slot a
// part of it fills.
void WriteEquipValues(BCEquipment* item, BSUnitLookWriter& out, int alternate) {
  BCEquipmentDef* def = item->m_pDef;
  if (def == nullptr) return;
  const int value = std::max(item->m_aiItemValues[0], item->m_aiItemValues[1]);
  const uint8_t grade = def->GetRequiredLevel() >= 400 ? item->m_byGrade : 0;
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    const int slot = def->GetPartSlot(part, 0);
    if (slot < 0 || slot >= UNIT_MODEL_EQUIP_SLOTS || def->GetPartModel(part, alternate, 0) == nullptr) continue;
    out.SetColourValue(UNIT_MODEL_BODY_SLOTS + slot, uint16_t(value));
    out.SetGlowValue(UNIT_MODEL_BODY_SLOTS + slot, grade);
  }
}

// The same of a worn body part, into the body slots its files name.
void WriteBodyValues(BCBodyCompo* part, BSUnitLookWriter& out, int alternate) {
  BCBodyCompoDef* def = part->m_pDef;
  if (def == nullptr) return;
  const int value = std::max(part->m_aiItemValues[0], part->m_aiItemValues[1]);
  const uint8_t grade = def->GetRequiredLevel() >= 400 ? part->m_byGrade : 0;
  for (int p = 0; p < BODY_PART_COUNT; ++p) {
    CBTF* mesh = def->GetPartModel(p, alternate, 0);
    if (mesh == nullptr || mesh->m_byFileFlag >= BODY_MODEL_SLOT_COUNT) continue;
    out.SetColourValue(mesh->m_byFileFlag, uint16_t(value));
    out.SetGlowValue(mesh->m_byFileFlag, grade);
  }
}

void WriteUnitLook(BCVoUnit* unit, const BSUnitLook& look, BSUnitLookWriter& out, int level) {
  unit->WriteLook(look, out, level);
}
}  // namespace

void BCVoUnit::BuildLook(int mode, BSUnitLook* out) {
  if (m_lookCache.Take(this, mode, out)) return;
  BuildLookNow(mode, out);
  m_lookCache.Keep(mode, *out);
}

void BCVoUnit::ApplyLook(const BSUnitLook& look, BCUnitModel* model, int level) {
  m_lookCache.Apply(this, look, model, level, &WriteUnitLook);
}

void BCVoUnit::BuildLookNow(int mode, BSUnitLook* out) {
  BSUnitLook& look = *out;
  look.iCount = 0;
  look.iCostume = UNIT_COSTUME_NONE;
  look.bOutfit = 0;
  look.iOutfitVariant = 0;
  look.iBodyType = GetBodyType();
  if (mode == UNIT_LOOK_WORN) {
    for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot) AddWornBody(this, &look, slot);
    for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) AddWornEquip(this, &look, slot);
    return;
  }
  const int unitClass = GetClass();
  const bool hiding = m_bAltAppearance == 0;

  // The costume: a riding unit takes it from the unit it is linked with,
  // others from their own slot 21; without one, an outfit part in body slot
  // 7 (part A) or 8 (part B) gives the outfit.
  if (IsRiding()) {
    BCVoUnit* link = m_hMount.GetUnit();
    if (link && link->m_bAltAppearance == 0) look.iCostume = CostumeOf(link);
  } else if (hiding) {
    look.iCostume = CostumeOf(this);
    if (look.iCostume == UNIT_COSTUME_NONE) {
      BCBodyCompo* a = BodyOf(this, UNIT_OUTFIT_SLOT_A);
      BCBodyCompo* b = BodyOf(this, UNIT_OUTFIT_SLOT_B);
      int variant = 0;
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
      if (part == nullptr || IsBodyCompoVariantPartA(part->m_iDefId) || IsBodyCompoVariantPartB(part->m_iDefId))
        continue;
      if (hiding && IsUnitBodySlotHidden(unitClass, slot)) continue;
      AddWornBody(this, &look, slot);
    }
    AddAllEquip(this, &look, unitClass, hiding);
    const int base = GetUnitOutfitBase(unitClass);
    if (base >= 0) {
      look.Add(UNIT_LOOK_FIXED_BODY, 0, 0, base + 2 * look.iOutfitVariant);
      look.Add(UNIT_LOOK_FIXED_BODY, 0, 0, base + 2 * look.iOutfitVariant + 1);
    }
  } else {
    for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot)
      if (!(hiding && IsUnitBodySlotHidden(unitClass, slot))) AddWornBody(this, &look, slot);
    AddAllEquip(this, &look, unitClass, hiding);
  }
}

void BCVoUnit::ApplyLookNow(const BSUnitLook& look, BCUnitModel* model, int level) {
  BSUnitLookWriter out{model, nullptr};
  WriteLook(look, out, level);
}

void BCVoUnit::WriteLook(const BSUnitLook& look, BSUnitLookWriter& out, int level) {
  if (out.pModel == nullptr) return;
  const int b = look.iBodyType;
  // The worn parts looked up once for the entries and the value fills.
  BCEquipment* equip[UNIT_EQUIP_SLOTS];
  BCBodyCompo* body[UNIT_BODY_SLOTS];
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) equip[slot] = EquipOf(this, slot);
  for (int slot = 0; slot < UNIT_BODY_SLOTS; ++slot) body[slot] = BodyOf(this, slot);
  auto equipDefAt = [&](int slot) -> BCEquipmentDef* {
    return unsigned(slot) < unsigned(UNIT_EQUIP_SLOTS) && equip[slot] ? equip[slot]->m_pDef : nullptr;
  };
  auto bodyDefAt = [&](int slot) -> BCBodyCompoDef* {
    return unsigned(slot) < unsigned(UNIT_BODY_SLOTS) && body[slot] ? body[slot]->m_pDef : nullptr;
  };
  for (int i = 0; i < look.iCount; ++i) {
    const BSUnitLookEntry& e = look.aEntries[i];
    switch (e.byKind) {
      case UNIT_LOOK_BODY:
        if (BCBodyCompoDef* def = bodyDefAt(e.bySlot)) WriteBodyDef(def, out, b, level);
        break;
      case UNIT_LOOK_EQUIP_WHOLE:
        if (BCEquipmentDef* def = equipDefAt(e.bySlot)) WriteEquipDef(def, out, b, level);
        break;
      case UNIT_LOOK_EQUIP_PART:
        if (BCEquipmentDef* def = equipDefAt(e.bySlot)) WriteEquipPart(def, out, b, e.byPart, 0);
        break;
      case UNIT_LOOK_EQUIP_SLOT:
        if (BCEquipmentDef* def = equipDefAt(e.bySlot)) WriteEquipSlot(def, out, b, e.bySlot, level);
        break;
      case UNIT_LOOK_FIXED_EQUIP: {
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(e.iDefId));
        if (BCEquipmentDef* item = def ? def->AsEquipmentDef() : nullptr) WriteEquipDef(item, out, b, level);
        break;
      }
      case UNIT_LOOK_FIXED_BODY: {
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(e.iDefId));
        if (BCBodyCompoDef* part = def ? def->AsBodyCompoDef() : nullptr) WriteBodyDef(part, out, b, level);
        break;
      }
      default: break;
    }
  }
  // The level and grade values of every worn part, whatever the look shows.
  for (BCEquipment* item : equip)
    if (item) WriteEquipValues(item, out, b);
  for (BCBodyCompo* part : body)
    if (part) WriteBodyValues(part, out, b);
}
