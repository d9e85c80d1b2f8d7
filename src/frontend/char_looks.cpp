/*
 * Turns the ids in a character's slot record into the body, animation, items and body parts of a
 * front-end unit model, and fills records with the default looks of a class and variant.
 * ApplyCharSlotLooks drives the three helpers, which look their id up in g_bcVoDefMgr and leave
 * the model as it was when the id gives no definition of the expected kind. The two Write
 * functions work on the record instead, reaching its look fields by index through LookWord.
 * Locking the shared slot table is left to the caller.
 */
#include "frontend/char_looks.h"

#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "engine/model/btf.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_scene.h"
#include "frontend/sel_char_menu.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo_def.h"
#include "objects/equipment_def.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"

namespace {
constexpr int kCreationAction = 2;
constexpr int kStandAction = 35;
constexpr int kSelectedAction = 36;
}  // namespace

void SetLooksBody(BCUnitModel* model, int unitDefId, int selected) {
  if (model == nullptr) return;
  BCVoObjectDef* found = g_bcVoDefMgr.FindDefBase(uint32_t(unitDefId));
  BCVoUnitDef* def = found ? found->AsUnitDef() : nullptr;
  if (def == nullptr || def->m_pAniKeyDef == nullptr) return;
  BCAniKeyDef* keys = def->m_pAniKeyDef;
  model->SetB3BSource(BCUnitModelSource{keys, 1, 0, 0, 0});
  model->SetB3RSource(BCUnitModelSource{keys, 1, 0, 0, 0});
  // The creation screen is tested first, so a selected character there still gets action 2, not
  // 36.
  const int row = g_bcSelCharMenu.m_iMode == SC_MENU_ID_MAKE_CHAR ? kCreationAction
                  : selected                                      ? kSelectedAction
                                                                  : kStandAction;
  // The key is drawn anew on each call, so applying the same looks twice can start a different
  // animation of the same action.
  const int key = keys->PickRandomKey(row, 0, 0, 0);
  model->SetAnimation(BCUnitModelSource{keys, 0, row, key, 0});
  model->m_bDirty = 1;
}

void AddEquipmentLooks(BCUnitModel* model, int defId, int variant, int partKind) {
  if (model == nullptr) return;
  BCVoObjectDef* found = g_bcVoDefMgr.FindDefBase(uint32_t(defId));
  BCEquipmentDef* def = found ? found->AsEquipmentDef() : nullptr;
  // The first part's slot decides for the whole definition: with 21 or 22 there, no part is put
  // on, whatever slots the others name.
  if (def == nullptr || def->m_aiPartSlots[0] == 21 || def->m_aiPartSlots[0] == 22) return;
  const int creatureItem = IsSohwansuItemId(defId);
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    if (def->GetPartModel(part, 0, variant) == nullptr) continue;
    // The part index picks the mesh, and the definition's table says which equipment slot it
    // fills; the two numbers need not agree.
    const int slot = def->m_aiPartSlots[part];
    if (creatureItem && slot != partKind) continue;
    const BCUnitModelSlot fill{def, part, 0, variant};
    model->SetEquipSlot(&fill, slot);
  }
  model->m_bDirty = 1;
}

void AddBodyComponentLooks(BCUnitModel* model, int defId, int variant) {
  if (model == nullptr) return;
  BCVoObjectDef* found = g_bcVoDefMgr.FindDefBase(uint32_t(defId));
  BCBodyCompoDef* def = found ? found->AsBodyCompoDef() : nullptr;
  if (def == nullptr || (def->m_iBodySlot >= 7 && def->m_iBodySlot <= 10)) return;
  for (int part = 0; part < BODY_PART_COUNT; ++part) {
    CBTF* mesh = def->GetPartModel(part, 0, variant);
    if (mesh == nullptr) continue;
    // The mesh's own file flag, not the loop index, chooses the body slot.
    model->SetBodySlot(BCUnitModelSlot{def, part, 0, variant}, int(mesh->m_byFileFlag));
  }
}

void ApplyCharSlotLooks(BCUnitModel* model, const CharSlotInfo& slot, int selected) {
  if (model == nullptr) return;
  const int variant = slot.byVariant;
  SetLooksBody(model, slot.iBody, selected);
  // Only the face slot is emptied for id 0. A zero in the lists further down is skipped and leaves
  // what the model already holds there.
  if (slot.iEquipment0 != 0)
    AddEquipmentLooks(model, slot.iEquipment0, variant, 0);
  else
    model->SetEquipSlot(nullptr, FACE_EQUIP_SLOT);
  AddBodyComponentLooks(model, slot.iComponent0, variant);
  AddBodyComponentLooks(model, slot.aiComponents1[0], variant);
  if (slot.aiComponents1[1] != 0) AddBodyComponentLooks(model, slot.aiComponents1[1], variant);
  for (int32_t id : slot.aiComponents3)
    if (id != 0) AddBodyComponentLooks(model, id, variant);
  for (int32_t id : slot.aiEquipment1)
    if (id != 0) AddEquipmentLooks(model, id, variant, 0);
}

// Look words in the record's order: body, equipment 0, component 0,
// components 1 and 2, components 3 to 6, equipment 1 to 5.
namespace {
// Takes i from 0 to 13 and checks no bounds: 6 gives aiComponents3[1], and 13 gives
// aiEquipment1[4], the last one.
int32_t* LookWord(CharSlotInfo* s, int i) {
  switch (i) {
    case 0: return &s->iBody;
    case 1: return &s->iEquipment0;
    case 2: return &s->iComponent0;
    case 3: return &s->aiComponents1[0];
    case 4: return &s->aiComponents1[1];
    default: break;
  }
  if (i >= 5 && i <= 8) return &s->aiComponents3[i - 5];
  return &s->aiEquipment1[i - 9];
}
}  // namespace

int WriteViewLooks(CharSlotInfo* slot) {
  const int32_t* looks = slot ? GetViewLooks(slot->byClass, slot->byVariant) : nullptr;
  if (looks == nullptr) return 0;
  *LookWord(slot, 0) = looks[0];
  // The table row has no face or hair: looks[1] goes to word 3, looks[2] to word 4, so words 1 and
  // 2 keep what the record held.
  for (int i = 0; i < FRONT_END_VIEW_WORDS; ++i) *LookWord(slot, 3 + i) = looks[1 + i];
  return 1;
}

// Class and variant only choose the table row; the record's own byClass and byVariant are not
// written.
int WriteCreationLooks(CharSlotInfo* slot, int charClass, int variant) {
  const int32_t* looks = slot ? GetCreationLooks(charClass, variant) : nullptr;
  if (looks == nullptr) return 0;
  for (int i = 0; i < FRONT_END_LOOK_WORDS; ++i) *LookWord(slot, i) = looks[i];
  return 1;
}
