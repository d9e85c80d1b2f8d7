/*
 * Loads one body-part definition from its record and answers for its models, icons, prices and
 * wearing rules. The constructor reads the whole record in file order, tests the reader for
 * failure once at the end and only then adjusts the prices, so a definition with m_bValid 0 may
 * hold partial values. Part models are found in two steps, first a name entry and then the model
 * cache, and both ApplyToModel and RemoveFromModel take that path. The slot a model fills comes
 * from a byte in the cached model itself, which ApplyToModel may raise.
 */
#include "objects/body_compo_def.h"

#include "core/defs/def_files.h"
#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/string_pool.h"
#include "core/util/string_hash.h"
#include "engine/cache/asset_generation.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/model/btf.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/body_compo.h"
#include "objects/body_compo_pool.h"
#include "objects/equipment_def.h"
#include "objects/unit_model.h"
#include "objects/unit_model_writer.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/unit_id_family.h"

namespace {
constexpr int NATION_GLOBAL = 4;
const char kEmptyText[] = "";

int InRange(int v, int low, int high) { return v >= low && v <= high; }

// A stored model or icon name: logged when it is longer than the format
// allows, and cut to the room it has.
void LogLongName(const DefText& text, const char* format) {
  // A name of 31 characters is logged although it still fits. The cut itself is made by the
  // caller's copy, not here.
  if (text.pszBytes && text.TextLength() > uint32_t(BODY_NAME_LOG_OVER) && !IsNullText(text))
    WriteErrorLog(format, int(text.TextLength()));
}
}  // namespace

BCBodyCompoDef::BCBodyCompoDef(BCVoDefMgr* defMgr, int id) : BCVoObjectDef(defMgr, id) {
  BCResFile* file = defMgr ? defMgr->GetMemLoadPtr(DEF_FILE_BODYCOMPO, uint32_t(id)) : nullptr;
  if (file == nullptr) {
    WriteErrorLog("BCBodyCompoDef::BCBodyCompoDef GetMemLoadPtr Error[%d]\n", id);
    m_bValid = 0;
    return;
  }
  // The part models bind their textures by name in the unit-image group.
  SetModelTextureLoader(FillDefTextureParams, BODY_TEXTURE_GROUP);
  BCDefRecordReader r(file->GetCursor(), file->GetCursorEnd());
  ReadRecord(r);
  // The single reads are not checked on their own; the reader remembers a failure, so this one
  // test covers the whole record.
  if (r.Failed()) {
    WriteErrorLog("BCBodyCompoDef::BCBodyCompoDef Damaged Record[%d]", id);
    m_bValid = 0;
    return;
  }
  ApplyEdition();
}

// Every name is read even when it is dropped, since the reader must pass all 15 texts to stay in
// step with the record. A name is kept only for variant 0 and only while m_iNoModel is 0, so
// m_iNoModel has to be read before this runs. Part 2 is stored at entry 6.
void BCBodyCompoDef::ReadModelList(BCDefRecordReader& r, ModelEntry* list) {
  for (int part = 0; part < BODY_PART_COUNT; ++part) {
    for (int variant = 0; variant < BODY_MODEL_VARIANTS; ++variant) {
      DefText name = r.ReadText();
      if (variant != 0 || m_iNoModel) continue;
      LogLongName(name, "BTF SIZE BIG[%d]");
      list[part * BODY_MODEL_VARIANTS] = PoolDefName(name, BODY_NAME_ROOM);
    }
  }
}

// Each read moves the reader on, so the order and width of these lines are the file format.
// Swapping two of them, or reading 32 bits where the record holds 64, would shift the fields that
// follow.
void BCBodyCompoDef::ReadRecord(BCDefRecordReader& r) {
  m_iBodySlot = r.ReadI32();
  m_iLinkedSlot = r.ReadI32();
  m_iGiveUser = r.ReadI32();
  m_byValue1 = r.ReadU8();
  m_iAttrQ = r.ReadI32();
  for (int32_t& v : m_aiAttrsBH) v = r.ReadI32();
  m_iWornValue = r.ReadI32();
  m_iClassMask = r.ReadI32();
  m_iItemClass = r.ReadI32();
  m_iAttrI = r.ReadI32();
  m_iRequiredLevel = r.ReadI32();
  m_iAttrO = r.ReadI32();
  m_iNoModel = r.ReadI32();
  m_iAttrN = r.ReadI32();
  m_iAttrU = r.ReadI32();
  m_iUpgradeDefId = r.ReadI32();
  m_iNextGradeDefId = r.ReadI32();
  // Stored as whole thousandths: 1500 becomes 1.5.
  m_fGradeValueA = float(r.ReadI32()) / 1000.0f;
  m_fGradeValueB = float(r.ReadI32()) / 1000.0f;
  m_iMaxDurability = r.ReadI32();
  m_iAttrP = r.ReadI32();
  m_iPriceA = r.ReadI64();
  m_iPriceB = r.ReadI64();
  m_iAttrA = r.ReadI32();
  for (int32_t& v : m_aiListA) v = r.ReadI32();
  for (int32_t& v : m_aiListB) v = r.ReadI32();
  m_iAltModels = r.ReadI32();
  m_iInventory = r.ReadI32();
  ReadModelList(r, m_aModels);
  ReadModelList(r, m_aAltModels);
  m_bAltIcon = r.ReadU8();

  for (int i = 0; i < BODY_ICON_COUNT; ++i) {
    uint8_t iconByte = r.ReadU8();
    // Each icon has its own byte in the record, but just the first one is kept; the other is read
    // to stay in step.
    if (i == 0) m_byIconByte = iconByte;
    DefText name = r.ReadText();
    if (name.pszBytes == nullptr || IsNullText(name) || name.TextLength() == 0) continue;
    LogLongName(name, "BSI SIZE BIG[%d]");
    CopyDefText(name, m_aIcons[i].szName, sizeof m_aIcons[i].szName);
    // The hash is taken from the copy after the cut, so name and hash agree when GetIconTexture
    // passes both to the cache.
    m_aIcons[i].iHash = StringHash(m_aIcons[i].szName, STRING_HASH_BUCKETS);
  }

  m_byCellWidth = r.ReadU8();
  m_byCellHeight = r.ReadU8();
  for (int32_t& v : m_aiSpecular) v = r.ReadI32();
  m_iBlend = r.ReadI32();
  m_iTranslucent = r.ReadI32();
  m_iGlow = r.ReadI32();
  for (int32_t& v : m_aiTextureOverride) v = r.ReadI32();
  for (int i = 0; i < BODY_COMMON_TEXTURES; ++i) {
    DefText name = r.ReadText();
    if (name.pszBytes == nullptr) continue;
    // 20 characters and the zero fill the 21 bytes, so logging starts at length 21. The wider
    // buffer lets the log show more of the name than is stored.
    if (name.TextLength() >= uint32_t(BODY_COMMON_TEXTURE_SIZE)) {
      char full[256];
      CopyDefText(name, full, sizeof full);
      WriteErrorLog("Common Texture File Name Too Long[%s]\n", full);
    }
    CopyDefText(name, m_aszCommonTextures[i], BODY_COMMON_TEXTURE_SIZE);
    m_aiCommonTextureHashes[i] = StringHash(m_aszCommonTextures[i], STRING_HASH_BUCKETS);
  }
  for (int32_t& v : m_aiColour) v = r.ReadI32();
  m_iHidingSlot = r.ReadI32();

  // Set before the name is read, so that GetName answers an empty text and not null when the
  // record has no name or the string pool returns none.
  m_pszName = kEmptyText;
  DefText name = r.ReadVariantTexts(g_iNationCode);
  if (name.pszBytes && !IsNullText(name)) {
    if (name.TextLength() > uint32_t(BODY_TEXT_MAX))
      WriteErrorLog("BCBodyCompoDef::BCBodyCompoDef EQUIP NAME TOO LONG1[%d,%d]", int(name.iLength), m_iDefId);
    char buffer[BODY_TEXT_MAX + 1];
    uint32_t n = CopyDefText(name, buffer, sizeof buffer);
    // The buffer lives on the stack, so the pooled copy is the one to keep; n + 1 takes in the
    // closing zero.
    if (const char* pooled = g_bcDefStringPool.Add(buffer, n + 1)) m_pszName = pooled;
  }
}

// Runs once, after a record that read without failure; a second call would divide again. Integer
// division drops the rest, so a price of 1999 becomes 19 and one of 99 becomes 0.
void BCBodyCompoDef::ApplyEdition() {
  if (g_iNationCode != NATION_GLOBAL) return;
  m_iAttrP /= 100;
  m_iPriceA /= 100;
  m_iPriceB /= 100;
}

// An index outside 0 .. 6 answers 0 and does not read past the list.
int BCBodyCompoDef::GetItemListA(int index) { return InRange(index, 0, BODY_LIST_SIZE - 1) ? m_aiListA[index] : 0; }

int BCBodyCompoDef::GetItemListB(int index) {
  if (index == BODY_LIST_SIZE) return m_iAltModels;
  return InRange(index, 0, BODY_LIST_SIZE - 1) ? m_aiListB[index] : 0;
}

int BCBodyCompoDef::CanWear(int classIndex, int unitLevel, int levelOffset, int tier, int* error) {
  return EvaluateCanWear(m_iDefId, m_iRequiredLevel, m_iClassMask, classIndex, unitLevel, levelOffset, tier, error);
}

// Each full ten grades add value B on top of value A per grade: with A 0.1 and B 0.5, grade 23
// gives 2 * 0.5 + 23 * 0.1 = 3.3.
float BCBodyCompoDef::GetGradeValue(int grade) {
  return float(grade / 10) * m_fGradeValueB + m_fGradeValueA * float(grade);
}

int BCBodyCompoDef::GetGradeBonus(int grade) { return m_iRequiredLevel >= 400 ? 0 : ItemGradeBonus(grade); }

// The second icon is taken for kind 1 when the record allows it or the caller forces it. If its
// name is empty the answer is null, without falling back to the first icon.
BCImage* BCBodyCompoDef::GetIconTexture(int kind, int force) {
  const IconEntry& icon = (kind == 1 && (m_bAltIcon || force)) ? m_aIcons[1] : m_aIcons[0];
  if (icon.szName[0] == 0) return nullptr;
  return g_bcInvImgTexCache.LoadImage(icon.szName, icon.iHash, 0, 1, 0);
}

// An alternate request for variant 2 tries entries 2, 1 and 0 of the part's row. With m_iAltModels
// 0 it uses the plain list, but once the alternate list is chosen an empty row answers null and
// does not turn to the plain one. Part 3 starts at entry 9.
const BCBodyCompoDef::ModelEntry* BCBodyCompoDef::GetPartModelEntry(int part, int alternate, int variant) const {
  if (!InRange(part, 0, BODY_PART_COUNT - 1) || !InRange(variant, 0, BODY_MODEL_VARIANTS - 1)) return nullptr;
  const ModelEntry* row = nullptr;
  if (alternate == 1 && m_iAltModels) {
    row = &m_aAltModels[part * BODY_MODEL_VARIANTS];
    if (row[variant].pszName) return &row[variant];
    if (variant >= 1 && row[variant - 1].pszName) return &row[variant - 1];
  } else {
    row = &m_aModels[part * BODY_MODEL_VARIANTS];
    if (row[variant].pszName) return &row[variant];
  }
  return row[0].pszName ? &row[0] : nullptr;
}

CBTF* BCBodyCompoDef::GetPartModel(int part, int alternate, int variant) {
  const ModelEntry* entry = GetPartModelEntry(part, alternate, variant);
  return entry ? g_bcBodyCompoBTFMgr.LoadBTF(entry->pszName, entry->iHash, 0, 0) : nullptr;
}

BCVoObject* BCBodyCompoDef::NewInstance() {
  BCBodyCompo* part = g_bcBodyCompoPool.NewInstance();
  if (part == nullptr) return nullptr;
  part->InitFromDef(this);
  return part;
}

// Single ids are matched first, then the variant families. The variant number a family test
// reports is not used, so all members of a family share one companion.
int BCBodyCompoDef::GetCompanionDefId() const {
  const int id = m_iDefId;
  int variant = 0;
  switch (id) {
    case 30222: return 30342;
    case 30223: return 30343;
    case 34426: return 33772;
    case 34427: return 33872;
    case 34523: return 34642;
    case 34524: return 34643;
    case 34712: return 34350;
    case 34713: return 34351;
    default: break;
  }
  if (GetBodyCompoVariant34716(id, &variant)) return 34358;
  if (GetBodyCompoVariant34717(id, &variant)) return 34359;
  if (GetBodyCompoVariant34430(id, &variant)) return 33776;
  if (GetBodyCompoVariant34431(id, &variant)) return 33876;
  if (GetBodyCompoVariant34527(id, &variant)) return 34650;
  if (GetBodyCompoVariant34528(id, &variant)) return 34651;
  if (GetBodyCompoVariant30227(id, &variant)) return 30350;
  if (GetBodyCompoVariant30228(id, &variant)) return 30351;
  return 0;
}

void BCBodyCompoDef::ApplyToModel(BCUnitModel* model, int alternate, int variant) {
  ApplyToModel(BCUnitModelWriter(model), alternate, variant);
}

void BCBodyCompoDef::ApplyToModel(const BCUnitModelWriter& out, int alternate, int variant) {
  if (out.GetModel() == nullptr) return;
  // This skips the part's own models only; the companion's below are still written.
  if (!(alternate == 1 && IsBodyCompoVariantPartB(m_iDefId))) {
    for (int part = 0; part < BODY_PART_COUNT; ++part) {
      CBTF* mesh = GetPartModel(part, alternate, variant);
      if (mesh == nullptr) continue;
      // The raised byte stays with the cached model, so a second apply
      // finds it raised already (a change to the cached model, noted).
      if (m_iLinkedSlot == BODY_LINK_UPPER_SLOTS && mesh->m_byFileFlag <= 10) {
        mesh->m_byFileFlag = uint8_t(mesh->m_byFileFlag + BODY_UPPER_SLOT_SHIFT);
        NoteAssetChange();
      }
      const int slot = mesh->m_byFileFlag;
      if (slot >= BODY_MODEL_SLOT_COUNT) continue;
      out.SetBodySlot(BCUnitModelSlot{this, part, alternate, variant}, slot);
    }
  }
  const int companionId = GetCompanionDefId();
  if (companionId == 0) return;
  BCVoObjectDef* found = g_bcVoDefMgr.GetDef(uint32_t(companionId));
  BCBodyCompoDef* companion = found ? found->AsBodyCompoDef() : nullptr;
  if (companion == nullptr) return;
  // The companion's parts are written after the part's own, and part 0 after part 1, which matters
  // where two models name the same slot.
  for (int part : {1, 0}) {
    CBTF* mesh = companion->GetPartModel(part, alternate, variant);
    if (mesh == nullptr) continue;
    // The shift goes into a local value here and leaves the companion's cached model unchanged.
    // Byte 3 gives slot 14; a byte of 11 or more gives 22 or above and is skipped.
    const int slot = mesh->m_byFileFlag + BODY_UPPER_SLOT_SHIFT;
    if (slot >= BODY_MODEL_SLOT_COUNT) continue;
    out.SetBodySlot(BCUnitModelSlot{companion, part, alternate, variant}, slot);
  }
}

// The slot is read from the cached model as ApplyToModel left it, so a part raised from 3 to 14
// empties slot 14.
void BCBodyCompoDef::RemoveFromModel(BCUnitModel* model) {
  if (model == nullptr) return;
  for (int part = 0; part < BODY_PART_COUNT; ++part) {
    CBTF* mesh = GetPartModel(part, 0, 0);
    if (mesh && mesh->m_byFileFlag < BODY_MODEL_SLOT_COUNT) model->SetBodySlot(BCUnitModelSlot{}, mesh->m_byFileFlag);
  }
}
