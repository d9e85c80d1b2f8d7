/*
 * Builds a map prop's definition from its DOODAD record, then supplies its models and world
 * instances. The constructor finds the record, reads it in file order and only then resolves the
 * effect and linked ids through the database. Drawing models are kept as names and fetched from
 * the shared cache when asked for, while the height-test model is loaded during the read and owned
 * here. A missing or damaged record clears m_bValid and leaves the links null.
 */
#include "objects/vo_doodad_def.h"

#include <cstdio>
#include <new>

#include "core/defs/def_files.h"
#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/model/btf.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"

namespace {
// A model name of the record; the prop models it names bind their textures
// in the prop image group.
DefNameRef ReadModelName(BCDefRecordReader& r) {
  SetModelTextureLoader(FillDefTextureParams, DOODAD_TEXTURE_GROUP);
  return PoolDefName(r.ReadText(), DOODAD_MODEL_NAME_ROOM);
}
}  // namespace

BCVoDoodadDef::BCVoDoodadDef(BCVoDefMgr* defMgr, int id) : BCVoObjectDef(defMgr, id) {
  BCResFile* file = defMgr ? defMgr->GetMemLoadPtr(DEF_FILE_DOODAD, uint32_t(id)) : nullptr;
  if (file == nullptr) {
    WriteErrorLog("BCVoDoodadDef::BCVoDoodadDef GetMemLoadPtr Error[%d]\n", id);
    m_bValid = 0;
    return;
  }
  // The own model measures its boxes for the height tests.
  SetModelComputeBounds(1);
  BCDefRecordReader r(file->GetCursor(), file->GetCursorEnd());
  int ok = ReadRecord(r);
  // Switched off before the result is tested, so a damaged record cannot leave measuring on for
  // models loaded later.
  SetModelComputeBounds(0);
  if (!ok) {
    WriteErrorLog("BCVoDoodadDef::BCVoDoodadDef Damaged Record[%d]", id);
    m_bValid = 0;
    return;
  }
  // An id of 0 means no link. GetDef may run further constructors and can answer null, also for a
  // link that leads back here, so users must test each pointer.
  for (int i = 0; i < DOODAD_EFFECT_COUNT; ++i)
    if (m_auEffectIds[i]) m_apEffectDefs[i] = defMgr->GetDef(m_auEffectIds[i]);
  if (m_uLinkedDefId) m_pLinkedDef = defMgr->GetDef(m_uLinkedDefId);
}

// Only the height-test model is owned; cached models and linked definitions are not deleted here.
BCVoDoodadDef::~BCVoDoodadDef() { delete m_pOwnModel; }

// Fields are taken purely by position, so each read must stay in place even when its value is
// dropped; removing one would shift everything after it.
int BCVoDoodadDef::ReadRecord(BCDefRecordReader& r) {
  m_byKind = r.ReadU8();
  m_byTransparent = r.ReadU8();
  m_byValueA = r.ReadU8();
  m_byHeightModelMode = r.ReadU8();
  m_uLinkedDefId = r.ReadU32();
  m_byStructure = r.ReadU8();
  m_byLightMapped = r.ReadU8();
  m_uFadeDistance = r.ReadU32();
  m_byFlowKind = r.ReadU8();
  m_uValueB = r.ReadU32();
  m_uValueC = r.ReadU32();
  for (int level = 0; level < DOODAD_LOD_COUNT; ++level) {
    // Main and alpha names alternate by level, whereas the extra names come together at the
    // record's end.
    m_aModels[level] = ReadModelName(r);
    m_aAlphaModels[level] = ReadModelName(r);
  }

  DefText name = r.ReadText();
  if (name.pszBytes && !IsNullText(name)) {
    // The full count is consumed either way, so the record stays in step.
    if (name.iLength > DOODAD_NAME_MAX_BYTES) WriteErrorCode(DOODAD_NAME_ERROR_CODE);
    CopyDefText(name, m_szName, DOODAD_NAME_MAX_BYTES);
  }

  r.ReadText();
  DefText own = r.ReadText();
  // Tested before the own model is loaded, so a record that has already run short is not used to
  // name a file.
  if (r.Failed()) return 0;
  if (own.TextLength() && !IsNullText(own)) {
    char ownName[DOODAD_MODEL_NAME_ROOM + 1];
    CopyDefText(own, ownName, sizeof ownName);
    LoadOwnModel(ownName);
  }
  r.ReadText();
  for (uint32_t& v : m_auEffectIds) {
    v = r.ReadU32();
    // Set by a nonzero id alone, even if its definition later turns out not to exist.
    if (v) m_bHasEffects = 1;
  }
  r.ReadText();
  m_uValueD = r.ReadU32();
  m_uValueE = r.ReadU32();
  r.ReadText();
  m_byValueF = r.ReadU8();
  m_byShadowCaster = r.ReadU8();
  for (DefNameRef& extra : m_aExtraModels) {
    extra = ReadModelName(r);
    if (extra.pszName) m_bHasExtraModels = 1;
  }
  return !r.Failed();
}

void BCVoDoodadDef::LoadOwnModel(const char* name) {
  // A failed load is logged but leaves both the model object and the definition's validity as they
  // are, so a non-null m_pOwnModel does not prove that a model was read.
  m_pOwnModel = new (std::nothrow) CBTF();
  if (m_pOwnModel == nullptr) return;
  int ok = 0;
  if (g_bPackedMode) {
    // The pack name gets its extension here, while the loose file's name is used as it stands. A
    // 255-character name plus ".B3D" and the terminator needs 260 bytes of the 263.
    char packName[DOODAD_MODEL_NAME_ROOM + 8];
    std::snprintf(packName, sizeof packName, "%s.B3D", name);
    uint32_t size = 0;
    uint8_t* bytes = ReadFromDoodadPack(packName, &size);
    if (bytes) ok = m_pOwnModel->LoadB3DFromMemory(bytes, size);
    delete[] bytes;
  } else {
    char path[DOODAD_MODEL_NAME_ROOM + 16];
    std::snprintf(path, sizeof path, "%s%s", DOODAD_FOLDER, name);
    ok = m_pOwnModel->LoadB3D(path);
  }
  if (!ok) WriteErrorLog("BCVoDoodadDef::BCVoDoodadDef LoadB3DFile Error[%s]", name);
}

const DefNameRef* BCVoDoodadDef::GetModelEntry(DoodadModelList list, int level) const {
  if (level < 0 || level >= DOODAD_LOD_COUNT) return nullptr;
  const DefNameRef* refs = list == DOODAD_MODEL_MAIN    ? m_aModels
                           : list == DOODAD_MODEL_ALPHA ? m_aAlphaModels
                                                        : m_aExtraModels;
  if (refs[level].pszName) return &refs[level];
  // With names at levels 0 and 1, level 2 gets level 1; with only level 0 named, it falls through
  // to level 0. The test on level - 1 keeps level 0 from reading before the array.
  if (level - 1 >= 0 && refs[level - 1].pszName) return &refs[level - 1];
  return refs[0].pszName ? &refs[0] : nullptr;
}

BCVoObject* BCVoDoodadDef::NewInstance() {
  // The instance keeps a pointer to this definition, which must therefore outlive it. The answer
  // is null when memory runs out.
  if (m_byKind == 0) return new (std::nothrow) BCVoDoodad(this);
  return new (std::nothrow) BCVoNormalDoodad(this);
}

CBTF* BCVoDoodadDef::GetModel(int level, int asynchronous) {
  const DefNameRef* ref = GetModelEntry(DOODAD_MODEL_MAIN, level);
  // Null can mean that no usable name exists or, with the asynchronous flag, that the model is
  // still queued, so such callers must ask again later.
  return ref ? g_bcDoodadBTFMgr.LoadBTF(ref->pszName, ref->iHash, BTF_MODEL_B3D, asynchronous ? 0 : BTF_LOAD_NOW)
             : nullptr;
}

CBTF* BCVoDoodadDef::GetAlphaModel(int level) {
  const DefNameRef* ref = GetModelEntry(DOODAD_MODEL_ALPHA, level);
  // Null when no level the fallback tries has a name, which NextFrame takes as no alpha frame to
  // advance.
  return ref ? g_bcDoodadBTFMgr.LoadBTF(ref->pszName, ref->iHash, BTF_MODEL_B3D, BTF_LOAD_NOW) : nullptr;
}

CBTF* BCVoDoodadDef::GetExtraModel(int level) {
  const DefNameRef* ref = GetModelEntry(DOODAD_MODEL_EXTRA, level);
  return ref ? g_bcDoodadBTFMgr.LoadBTF(ref->pszName, ref->iHash, BTF_MODEL_B3D, BTF_LOAD_NOW) : nullptr;
}
