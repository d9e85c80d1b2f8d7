/*
 * Loads one equipment definition from its binary record and answers questions from the loaded
 * fields. The constructor drives it in a fixed order: fixed fields, variable part, edition
 * changes, sound indexes, then links to other definitions; a missing or damaged record leaves
 * m_bValid at 0. Model and icon names are kept with their hashes and turned into models and images
 * through the caches when asked for. The rest computes grade and level bonuses, follows chains of
 * items through their next-grade ids, and makes item instances from the pool.
 */
#include "objects/equipment_def.h"

#include <cstring>

#include "core/defs/def_files.h"
#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/text/string_pool.h"
#include "core/util/item_id_groups.h"
#include "core/util/string_hash.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/def_name_pool.h"
#include "objects/def_slot_blocks.h"
#include "objects/def_sound_index.h"
#include "objects/equipment_pool.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"

namespace {
// These are compared with g_iNationCode. Two of them change stored amounts in ApplyEdition, while
// NATION_KEL selects another grade bonus curve.
constexpr int NATION_QUARV = 1;
constexpr int NATION_KEL = 3;
constexpr int NATION_GLOBAL = 4;
// Item class whose money amounts the global edition keeps as stored.
constexpr int ITEM_CLASS_KEPT_PRICES = 13;
// The definition that always gets item class 10.
constexpr int ITEM_49273 = 49273;
// Context value with which the item models' texture resolver is installed.
constexpr int EQUIP_TEXTURE_CONTEXT = 2;

const char kEmptyText[] = "";

// A pooled, zero-terminated copy of a text, or null for none ("NULL" or
// empty) or when the pool cannot take it.
const char* PoolName(const DefText& text, int32_t* hash) {
  *hash = 0;
  // Most model fields are "NULL": that test is cheaper than the length's scan.
  if (text.pszBytes == nullptr || IsNullText(text)) return nullptr;
  // A text as long as a pool block or longer is refused rather than cut, which leaves room for the
  // closing zero in the buffer below.
  const uint32_t n = text.TextLength();
  if (n == 0 || n >= STRING_POOL_BLOCK_SIZE) return nullptr;
  // The length is known: the copy takes it and its zero in one step.
  char buffer[STRING_POOL_BLOCK_SIZE];
  std::memcpy(buffer, text.pszBytes, n);
  buffer[n] = 0;
  *hash = StringHash(buffer, STRING_HASH_BUCKETS);
  // The count includes the zero. If the pool refuses, the hash is already set, so users must test
  // the name and not the hash.
  return g_bcDefStringPool.Add(buffer, n + 1);
}

// A null name in the entry means that the part has no model, and the lookups below test for
// exactly that.
BCEquipmentDef::ModelEntry ReadModel(BCDefRecordReader& r) {
  BCEquipmentDef::ModelEntry entry;
  entry.pszName = PoolName(r.ReadText(), &entry.iHash);
  return entry;
}

// Steps over a model field whose entry is not kept (the other variants, a
// disabled item's first table): the reader moves on as for a kept one, and
// nothing is pooled or hashed for a name nobody will ask for.
void SkipModel(BCDefRecordReader& r) { static_cast<void>(r.ReadText()); }

// The edition's name or description: pooled, "NULL" giving the empty
// text, cut to 400 characters with the log line of the field.
const char* ReadEditionText(BCDefRecordReader& r, const char* tooLongFormat) {
  DefText text = r.ReadVariantTexts(g_iNationCode);
  if (text.pszBytes == nullptr || IsNullText(text)) return kEmptyText;
  // Going over the limit is just logged; the copy below does the cutting, bounded by the buffer
  // size.
  if (text.iLength > EQUIP_TEXT_LIMIT) WriteErrorLog(tooLongFormat, int(EQUIP_TEXT_LIMIT));
  char buffer[EQUIP_TEXT_MAX + 1];
  uint32_t n = CopyDefText(text, buffer, sizeof buffer);
  const char* pooled = g_bcDefStringPool.Add(buffer, n + 1);
  // Callers get a usable pointer even when the pool is full, so a definition that was read through
  // has a non-null name and description.
  return pooled ? pooled : kEmptyText;
}

// The record stores these numbers as whole thousandths: 1500 becomes 1.5.
float Thousandths(int32_t value) { return float(value) / 1000.0f; }

// Both ends are included.
int InRange(int v, int low, int high) { return v >= low && v <= high; }

// The Kel edition's grade bonus curve.
int KelGradeBonus(int grade) {
  // Grades 0 to 5 give themselves, 6, 7 and 8 give 7, 9 and 11, then 9 gives 14. Anything above 9
  // gives 19, so callers limit the grade to 10 first.
  if (grade <= 5) return grade;
  if (grade <= 8) return 2 * grade - 5;
  return grade == 9 ? 14 : 19;
}
}  // namespace

// One set of blocks serves ReserveSlots and all forms of new and delete below, so memory is given
// back to where it was taken from.
BCDefSlotBlocks& BCEquipmentDef::Slots() {
  // Never destroyed: definitions are deleted up to the very end of the
  // process (the definition database's own destructor).
  static BCDefSlotBlocks* s_pSlots = new BCDefSlotBlocks(sizeof(BCEquipmentDef));
  return *s_pSlots;
}

void BCEquipmentDef::ReserveSlots(uint32_t count) { Slots().Reserve(count); }

void* BCEquipmentDef::operator new(size_t size) {
  void* memory = Slots().Take(size);
  // Plain new must not return null, so a failed Take becomes an exception here; the nothrow form
  // passes the null on and the constructor is then skipped.
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* BCEquipmentDef::operator new(size_t size, const std::nothrow_t&) noexcept { return Slots().Take(size); }

void BCEquipmentDef::operator delete(void* memory) noexcept { Slots().Give(memory); }

// The language calls this form when a constructor throws during a nothrow new; without it that
// slot would not be given back.
void BCEquipmentDef::operator delete(void* memory, const std::nothrow_t&) noexcept { Slots().Give(memory); }

// Reports failure through m_bValid, not by an exception, so whoever creates a definition has to
// check the flag. A null manager ends in the same early return as a missing record, which is why
// the later steps may use defMgr without a test.
BCEquipmentDef::BCEquipmentDef(BCVoDefMgr* defMgr, int id) : BCVoObjectDef(defMgr, id) {
  BCResFile* file = defMgr ? defMgr->GetMemLoadPtr(DEF_FILE_EQUIPMENT, uint32_t(id)) : nullptr;
  if (file == nullptr) {
    WriteErrorLog("BCEquipmentDef::BCEquipmentDef GetMemLoadPtr Error[%d]\n", id);
    m_bValid = 0;
    return;
  }
  BCDefRecordReader r(file->GetCursor(), file->GetCursorEnd());
  ReadFixedPart(r);
  // The variable part depends on fields of the fixed part, such as m_iDisabled, so it is not tried
  // when those could not be read.
  if (!r.Failed()) ReadVariablePart(r);
  if (r.Failed()) {
    WriteErrorLog("BCEquipmentDef::BCEquipmentDef Damaged Record[%d]", id);
    m_bValid = 0;
    return;
  }
  // Must come before ApplyEdition, which looks at the item class to decide about the prices.
  if (id == ITEM_49273) m_iItemClass = 10;
  ApplyEdition();

  // An id of 0 skips the lookup for the first sound and gives -1; the other two ids are passed to
  // the lookup as they are.
  m_iSoundIndex1 = m_iSoundId1 ? DefSoundIndex(m_iSoundId1) : -1;
  m_iSoundIndex2 = DefSoundIndex(m_iSoundId2);
  m_iSoundIndex3 = DefSoundIndex(m_iSoundId3);
  ResolveLinks(defMgr);
}

// The reads follow the record's layout byte by byte. Moving, adding or dropping one shifts each
// field after it, so a field that is not needed must still be stepped over. Failures are not
// tested here; the constructor asks the reader once at the end.
void BCEquipmentDef::ReadFixedPart(BCDefRecordReader& r) {
  m_iBulletDefId = r.ReadI32();
  for (int32_t& v : m_aiLinkIds1to3) v = r.ReadI32();
  m_byTexResolver = r.ReadU8();
  m_iGiveListFlag = r.ReadI32();
  m_byValue21 = r.ReadU8();
  m_iValue22 = r.ReadI32();
  m_iValue26 = r.ReadI32();
  // Keeps the same value divided by 30 next to the whole number: 45 becomes 1.5.
  m_fValue26 = float(m_iValue26) / 30.0f;
  for (int32_t& v : m_aiValues30) v = r.ReadI32();
  m_iBaseStatA = r.ReadI32();
  m_iGradeStep = r.ReadI32();
  m_iGradeTenStep = r.ReadI32();
  // The grade steps exist twice, as whole numbers for GetGradeValueInt and as thousandths for
  // GetGradeValue.
  m_fGradeStep = Thousandths(r.ReadI32());
  m_fGradeTenStep = Thousandths(r.ReadI32());
  for (int32_t& v : m_aiStats) v = r.ReadI32();
  m_iBaseStatB = r.ReadI32();
  m_iBaseStatC = r.ReadI32();
  m_iStat6 = r.ReadI32();
  m_iMaxDurability = r.ReadI32();
  m_iRepairCost = r.ReadI32();
  m_iPriceA = r.ReadI64();
  m_iPriceB = r.ReadI64();
  m_iSpecialKind = r.ReadI32();
  for (int32_t& v : m_aiTable1) v = r.ReadI32();
  for (int32_t& v : m_aiTable2) v = r.ReadI32();
  m_iValue182 = r.ReadI32();
  m_byValue186 = r.ReadU8();
  m_byValue187 = r.ReadU8();
  m_byUseFlags = r.ReadU8();
  m_byValue189 = r.ReadU8();
  // -1 is a marker, not a count: BCEquipment::Setup turns it into INT_MAX.
  m_iInitialCounter = r.ReadI32();
  m_iValue194 = r.ReadI32();
  m_iValue198 = r.ReadI32();
  m_iValue202 = r.ReadI32();
  m_bAniKeyOverride = r.ReadU8();
  m_byInventory = r.ReadU8();
  m_byFlagT = r.ReadU8();
  m_byFirePointFrame = r.ReadU8();
  // Decides whether the second model tables are used; without it, requests for alternate models
  // are answered from the first ones.
  m_bHasAltModels = r.ReadU8();
  m_bTwoHanded = r.ReadU8();
  m_iGlowDefId = r.ReadI32();
  for (int32_t& v : m_aiGradeGlowIds) v = r.ReadI32();
  for (int32_t& v : m_aiGradeEffectIds) v = r.ReadI32();
  m_bSwingTrail = r.ReadU8();
  m_bWholeItem = r.ReadU8();
  m_bFirePointSearch = r.ReadU8();
  m_byFirePointCount = r.ReadU8();
  for (int32_t& v : m_aiLinkIds20to21) v = r.ReadI32();
  m_byProcessFlag = r.ReadU8();
  // This byte is not kept, but it must be passed so that the link ids after it line up.
  r.Skip(1);
  for (int32_t& v : m_aiLinkIds22to26) v = r.ReadI32();
  m_iIdleWeaponSfxId = r.ReadI32();
  m_iActiveWeaponSfxId = r.ReadI32();
  m_iClassMask = r.ReadI32();
  m_iRequiredLevel = r.ReadI32();
  m_iAttrO = r.ReadI32();
  // A non-zero value makes ReadVariablePart skip the first model table and ResolveLinks look up
  // nothing.
  m_iDisabled = r.ReadI32();
  m_iAttrN = r.ReadI32();
  m_iAttrU = r.ReadI32();
  m_iItemClass = r.ReadI32();
  m_byAttrR = r.ReadU8();
  for (int32_t& v : m_aiAttrIL) v = r.ReadI32();
  m_iUpgradeDefId = r.ReadI32();
  m_iNextGradeDefId = r.ReadI32();
  m_iStackable = r.ReadI32();
  m_bAmmunition = r.ReadU8();
  m_bLearnedSkill = r.ReadU8();
  m_byMatchCode = r.ReadU8();
  // The item models read from here on bind their textures by name.
  SetModelTextureLoader(m_byTexResolver ? FillEquipmentTextureParams : FillDefTextureParams, EQUIP_TEXTURE_CONTEXT);
  for (uint8_t& v : m_abyActionAniKeys) v = r.ReadU8();
  m_iKindCode = r.ReadI32();
}

// Holds the texts, whose lengths differ from record to record, so there are no fixed offsets: each
// field is found just by reading all those before it.
void BCEquipmentDef::ReadVariablePart(BCDefRecordReader& r) {
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    // The slot is stored for disabled items too; it is the model name that they go without.
    m_aiPartSlots[part] = r.ReadI32();
    if (m_iDisabled)
      SkipModel(r);
    else
      m_aModelsA[part] = ReadModel(r);
    // The other variants are dropped because GetPartModelEntry answers each variant from variant
    // 0, yet the reader still has to pass their names.
    for (int variant = 1; variant < EQUIP_MODEL_VARIANTS; ++variant) SkipModel(r);
  }
  for (ModelEntry& model : m_aModelsB) {
    model = ReadModel(r);
    for (int variant = 1; variant < EQUIP_MODEL_VARIANTS; ++variant) SkipModel(r);
  }
  m_bHasCommandModels = r.ReadU8();
  // These two tables have a single name per part, so there are no variants to step over.
  for (ModelEntry& entry : m_aModelsC) entry = ReadModel(r);
  for (ModelEntry& entry : m_aModelsD) entry = ReadModel(r);
  m_bAlwaysSecondIcon = r.ReadU8();

  for (int i = 0; i < EQUIP_ICON_COUNT; ++i) {
    uint8_t iconByte = r.ReadU8();
    // Each icon has a byte in the record, but only the first icon's is kept.
    if (i == 0) m_byIconByte = iconByte;
    DefText name = r.ReadText();
    // The name has already been consumed, so skipping the entry keeps the reader in step. The
    // icon's name is not filled, and GetIconTexture answers null for an empty one.
    if (name.pszBytes == nullptr || IsNullText(name) || name.TextLength() == 0) continue;
    if (name.TextLength() > uint32_t(EQUIP_ICON_NAME_MAX)) {
      char full[256];
      CopyDefText(name, full, sizeof full);
      WriteErrorLog("NAME LEN TOO BIG[%s]", full);
    }
    CopyDefText(name, m_aIcons[i].szName, EQUIP_ICON_NAME_MAX + 1);
    // Hashed after the copy, so that an over-long name gets the hash of its cut form, the one
    // later passed to the cache.
    m_aIcons[i].iHash = StringHash(m_aIcons[i].szName, STRING_HASH_BUCKETS);
  }

  m_byCellWidth = r.ReadU8();
  m_byCellHeight = r.ReadU8();
  m_iSoundId1 = r.ReadI32();
  m_abySoundBytes[0] = r.ReadU8();
  m_abySoundBytes[1] = r.ReadU8();
  m_iSoundId2 = r.ReadI32();
  m_iSoundId3 = r.ReadI32();
  for (int32_t& v : m_aiVariantValues) v = r.ReadI32();

  for (int i = 0; i < EQUIP_COMMON_TEXTURES; ++i) {
    DefText name = r.ReadText();
    if (name.pszBytes == nullptr) continue;
    // A name of exactly the buffer size is too long already, since the closing zero needs one
    // place. It is logged and then cut by the copy.
    if (name.TextLength() >= uint32_t(EQUIP_COMMON_TEXTURE_SIZE)) {
      char full[256];
      CopyDefText(name, full, sizeof full);
      WriteErrorLog("Common Texture File Name Too Long[%s]\n", full);
    }
    CopyDefText(name, m_aszCommonTextures[i], EQUIP_COMMON_TEXTURE_SIZE);
    m_aiCommonTextureHashes[i] = StringHash(m_aszCommonTextures[i], STRING_HASH_BUCKETS);
  }
  for (int i = 0; i < EQUIP_PAIR_COUNT; ++i) {
    m_aiPairX[i] = r.ReadI32();
    m_aiPairY[i] = r.ReadI32();
  }
  m_pszName = ReadEditionText(r, "BCEquipmentDef::BCEquipmentDef EQUIP NAME TOO LONG[%d]");
  m_pszDescription = ReadEditionText(r, "BCEquipmentDef::BCEquipmentDef EQUIP NAME TOO LONG2[%d]");
}

// Changes the loaded values in place, so it may run just once per definition; a second run would
// divide or multiply again.
void BCEquipmentDef::ApplyEdition() {
  if (g_iNationCode == NATION_GLOBAL) {
    m_iValue194 /= 100;
    // The whole division can reach 0, and this keeps the value at 1 or more: 250 becomes 2, while
    // 50 becomes 0 and then 1.
    if (m_iValue194 < 1) m_iValue194 = 1;
    m_aiAttrIL[3] /= 100;
    // Class 13 keeps its repair cost and both prices as stored; for other classes a price of 12345
    // becomes 123.
    if (m_iItemClass != ITEM_CLASS_KEPT_PRICES) {
      m_iRepairCost /= 100;
      m_iPriceA /= 100;
      m_iPriceB /= 100;
    }
  } else if (g_iNationCode == NATION_QUARV) {
    m_aiAttrIL[3] *= 10;
  }
}

void BCEquipmentDef::ResolveLinks(BCVoDefMgr* defMgr) {
  if (m_iDisabled) return;
  // An id of 0 means no link and is not looked up. Users of the links must expect null for that
  // case.
  auto link = [defMgr](int32_t id) { return id ? defMgr->GetDef(uint32_t(id)) : nullptr; };
  m_pBulletDef = link(m_iBulletDefId);
  m_pGlowDef = link(m_iGlowDefId);
  for (int i = 0; i < EQUIP_GRADE_GLOWS; ++i) m_apGradeGlows[i] = link(m_aiGradeGlowIds[i]);
  for (int i = 0; i < 2; ++i) m_apLinks20to21[i] = link(m_aiLinkIds20to21[i]);
  for (int i = 0; i < 5; ++i) m_apLinks22to26[i] = link(m_aiLinkIds22to26[i]);
  m_pIdleWeaponSfx = link(m_iIdleWeaponSfxId);
  m_pActiveWeaponSfx = link(m_iActiveWeaponSfxId);
  for (int i = 0; i < 3; ++i) m_apLinks1to3[i] = link(m_aiLinkIds1to3[i]);
}

// These table getters answer 0 or null for an index outside their table, so callers may pass
// unchecked numbers.
int BCEquipmentDef::GetItemListA(int index) { return InRange(index, 0, EQUIP_TABLE_SIZE - 1) ? m_aiTable1[index] : 0; }

int BCEquipmentDef::GetPullValue(int index) { return InRange(index, 0, 3) ? m_aiValues30[index] : 0; }

int BCEquipmentDef::GetItemListB(int index) { return InRange(index, 0, EQUIP_TABLE_SIZE - 1) ? m_aiTable2[index] : 0; }

BCVoObjectDef* BCEquipmentDef::GetItemListC(int index) { return InRange(index, 0, 2) ? m_apLinks1to3[index] : nullptr; }

int BCEquipmentDef::GetPartSlot(int part, int /*ignored*/) {
  return InRange(part, 0, EQUIP_PART_COUNT - 1) ? m_aiPartSlots[part] : 0;
}

int BCEquipmentDef::CanWear(int classIndex, int unitLevel, int levelOffset, int tier, int* error) {
  return EvaluateCanWear(m_iDefId, m_iRequiredLevel, m_iClassMask, classIndex, unitLevel, levelOffset, tier, error);
}

BCImage* BCEquipmentDef::GetIconTexture(int mode, int alternate) {
  // The second icon is used in mode 1 alone, and there either on request or when the definition
  // demands it. If its name is empty the answer is null; there is no return to the first icon.
  const IconEntry& icon = (mode == 1 && (m_bAlwaysSecondIcon || alternate)) ? m_aIcons[1] : m_aIcons[0];
  if (icon.szName[0] == 0) return nullptr;
  return g_bcInvImgTexCache.LoadImage(icon.szName, icon.iHash, 0, 1, 0);
}

// Alternate must be 0 or 1 and variant 0 to 2; other values give null. When the item has no
// alternate models, a request for them is served from table A. When it has them, a part that is
// empty in table B answers null and does not fall back to table A.
const BCEquipmentDef::ModelEntry* BCEquipmentDef::GetPartModelEntry(int part, int alternate, int variant) const {
  if (!InRange(part, 0, EQUIP_PART_COUNT - 1) || !InRange(alternate, 0, 1) || !InRange(variant, 0, 2)) return nullptr;
  // Every variant falls back to variant 0, the only one kept.
  const ModelEntry(&table)[EQUIP_PART_COUNT] = (alternate == 1 && m_bHasAltModels) ? m_aModelsB : m_aModelsA;
  return table[part].pszName ? &table[part] : nullptr;
}

CBTF* BCEquipmentDef::GetPartModel(int part, int alternate, int variant) {
  const ModelEntry* entry = GetPartModelEntry(part, alternate, variant);
  // Loading by name and hash goes through the model manager, so the definition does not own the
  // result and must not delete it.
  return entry ? g_bcEquipmentBTFMgr.LoadBTF(entry->pszName, entry->iHash, 0, 0) : nullptr;
}

void BCEquipmentDef::ApplyToModel(BCUnitModel* model, int alternate, int variant) {
  ApplyToModel(BCUnitModelWriter(model), alternate, variant);
}

void BCEquipmentDef::ApplyToModel(const BCUnitModelWriter& out, int alternate, int variant) {
  if (out.GetModel() == nullptr) return;
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    // Parts without a model are passed over, leaving the wearer's slot as it was.
    if (GetPartModel(part, alternate, variant) == nullptr) continue;
    out.SetEquipSlot(BCUnitModelSlot{this, part, alternate, variant}, m_aiPartSlots[part]);
  }
}

CBTF* BCEquipmentDef::GetCommandPartModel(int part, int alternate) {
  if (!InRange(part, 0, EQUIP_PART_COUNT - 1)) return nullptr;
  // Uses the same flag as the part models to choose the table, but any alternate other than 1
  // simply means the first one.
  const ModelEntry& entry = (alternate == 1 && m_bHasAltModels) ? m_aModelsD[part] : m_aModelsC[part];
  return entry.pszName ? g_bcEquipmentBTFMgr.LoadBTF(entry.pszName, entry.iHash, 0, 0) : nullptr;
}

// Each full ten grades adds an extra step. With a step of 5 and a ten step of 20, grade 23 gives 2
// * 20 + 23 * 5 = 155.
int BCEquipmentDef::GetGradeValueInt(int grade) { return (grade / 10) * m_iGradeTenStep + grade * m_iGradeStep; }

float BCEquipmentDef::GetGradeValue(int grade) {
  // The division is done on whole numbers before the conversion, so grade 19 counts one ten and
  // not 1.9.
  return float(grade / 10) * m_fGradeTenStep + float(grade) * m_fGradeStep;
}

// GetGradeBonus needs at least one non-zero base stat, while the B and C bonuses need all three to
// be zero. An item therefore never gets the first bonus together with one of the other two.
int BCEquipmentDef::GradeBonusExcluded() const {
  return IsItemGroup48336(m_iDefId) || m_iRequiredLevel >= 400 || m_iBaseStatA != 0 || m_iBaseStatB != 0 ||
         m_iBaseStatC != 0;
}

int ItemGradeBonus(int grade) {
  static const int kBonus[10] = {1, 3, 5, 10, 20, 30, 50, 100, 150, 200};
  // Grade 0 gives no bonus, and the table starts at grade 1: grade 5 gives 20, or 5 in the Kel
  // edition.
  if (!InRange(grade, 1, 10)) return 0;
  return g_iNationCode == NATION_KEL ? KelGradeBonus(grade) : kBonus[grade - 1];
}

int BCEquipmentDef::GetGradeBonus(int grade) {
  if (m_iRequiredLevel >= 400 || (m_iBaseStatA == 0 && m_iBaseStatB == 0 && m_iBaseStatC == 0)) return 0;
  return ItemGradeBonus(grade);
}

int BCEquipmentDef::GetGradeBonusB(int grade) {
  static const int kBonus[11] = {0, 5, 10, 30, 50, 100, 150, 300, 500, 700, 1000};
  if (GradeBonusExcluded() || !InRange(grade, 0, 10)) return 0;
  // This table has an entry for grade 0, so the grade is the index without subtracting 1.
  return g_iNationCode == NATION_KEL ? KelGradeBonus(grade) : kBonus[grade];
}

int BCEquipmentDef::GetGradeBonusC(int v, int grade) {
  static const int kBonus[10] = {5, 10, 30, 50, 80, 100, 120, 150, 180, 200};
  if (GradeBonusExcluded() || !InRange(grade, 1, 10)) return 0;
  int value = kBonus[grade - 1];
  // From 700 on, each point of v takes away 2. With v = 750 the change is -100: grade 10 falls
  // from 200 to 100, and grade 5 would fall from 80 to -20 and is raised to 0. At exactly 700
  // nothing changes.
  if (v >= 700) value += 1400 - 2 * v;
  return value < 0 ? 0 : value;
}

// A chain item has a next-grade id and a required level of 500, 600 and so on up to 1500.
int IsGradeChainItem(BCVoObjectDef* def) {
  if (def == nullptr || def->GetNextGradeDefId() == 0) return 0;
  int level = def->GetRequiredLevel();
  return level >= 500 && level <= 1500 && level % 100 == 0;
}

// Here grade is the required level of the item looked for, or 0 for the next item in the chain.
// From level 900 with grade 700 there are 2 steps: the first item reached must differ from 700 and
// the second match it. steps is left alone when def is not a chain item, but it may have been
// written even though the result is null.
BCVoObjectDef* FindGradeChainItem(BCVoObjectDef* def, int grade, int* steps) {
  if (!IsGradeChainItem(def)) return nullptr;
  if (steps) *steps = 1;
  auto chainDef = [](int id) -> BCVoObjectDef* {
    // Limits the result to ids of the two families; the items passed on the way are not tested for
    // this.
    if (!IsItemDefId(id) && !IsBodyCompoDefId(id)) return nullptr;
    return g_bcVoDefMgr.GetDef(uint32_t(id));
  };
  if (grade == 0) return chainDef(def->GetNextGradeDefId());

  int required = def->GetRequiredLevel();
  if (grade >= required) return nullptr;
  // The walk goes toward lower levels, 100 per step, and this count also bounds the loop, so a
  // chain that leads back to itself cannot run forever. A target less than 100 below gives 0 steps
  // and ends in null.
  int count = (required - grade) / 100;
  if (steps) *steps = count;
  BCVoObjectDef* current = def;
  for (int i = 0; i < count; ++i) {
    int nextId = current->GetNextGradeDefId();
    if (nextId == 0) return nullptr;
    BCVoObjectDef* next = g_bcVoDefMgr.GetDef(uint32_t(nextId));
    if (next == nullptr) return nullptr;
    if (next->GetRequiredLevel() == grade) return chainDef(nextId);
    current = next;
  }
  return nullptr;
}

int64_t GradeChainStepCost(int steps) {
  if (steps <= 0) return 0;
  if (steps == 1) return 3000000;
  // Multiplied in 64 bits because 3 steps already give 3000000000, more than a signed 32-bit
  // number holds. A single step has its own price of 3000000 above.
  return int64_t(steps) * 1000000000;
}

namespace {
// The entries belong to levels 1 to 30 in order and are read through LevelTable.
const int kLevelBonusA[30] = {10,   20,   40,    70,    120,   180,   260,   360,   480,   620,
                              780,  960,  1160,  1400,  1700,  2080,  2580,  3200,  4000,  5000,
                              6500, 8500, 11000, 14000, 17500, 21500, 26000, 31000, 36500, 72500};
const int kLevelBonusC[30] = {30,    70,    120,   190,   280,   400,   550,   750,   1000,  1300,
                              1700,  2200,  2800,  3500,  4300,  5200,  6200,  7300,  8500,  10000,
                              11500, 13000, 14500, 16000, 17500, 19500, 21500, 23500, 25500, 27500};
const int kLevelBonusD[30] = {100,  120,  140,  160,  180,  200,  300,  400,  500,  600,  800,  1000, 1200, 1500, 1800,
                              2100, 2300, 2500, 2700, 3000, 3300, 3600, 3900, 4200, 4500, 4900, 5300, 5700, 6100, 6500};

int LevelTable(const int (&table)[30], int level) {
  if (level <= 0) return 0;
  // Level 1 reads the first entry, and levels above 30 keep the last one: level 45 in table A
  // gives 72500. Levels of 0 and below have already returned 0.
  return table[(level > 30 ? 30 : level) - 1];
}
}  // namespace

int ItemLevelBonusA(int level) { return LevelTable(kLevelBonusA, level); }
int ItemLevelBonusC(int level) { return LevelTable(kLevelBonusC, level); }
int ItemLevelBonusD(int level) { return LevelTable(kLevelBonusD, level); }

// Answers null when the pool has no item to give. The instance goes back through ReleaseToPool and
// not through delete.
BCVoObject* BCEquipmentDef::NewInstance() {
  BCEquipment* item = g_bcEquipmentPool.NewInstance();
  if (item == nullptr) return nullptr;
  // The pooled object may still hold the values of an earlier item, so it must be set up before
  // anyone sees it.
  item->Setup(this);
  return item;
}
