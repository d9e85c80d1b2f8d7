/*
 * Loads a glow definition from its record and hands out its models and animations by set. The
 * constructor walks the record once, turning each name into a loaded file or a null slot, and the
 * destructor frees what was loaded. Glows made by NewInstance keep a plain pointer to the
 * definition and use its models directly, so it must outlive them.
 */
#include "objects/glow_def.h"

#include <cstdio>
#include <new>

#include "core/defs/def_files.h"
#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "engine/model/btf.h"
#include "engine/model/def_texture_params.h"
#include "engine/model/model_settings.h"
#include "objects/glow.h"
#include "objects/vo_def_mgr.h"

namespace {
enum GlowFileKind { GLOW_ANIMATION, GLOW_MODEL };

// A model or animation named by the record, from the glow pack in packed
// mode and from the glow folder otherwise; null for "NULL" or when it
// cannot be read.
CBTF* LoadGlowFile(const DefText& text, GlowFileKind kind) {
  if (text.pszBytes == nullptr || text.TextLength() == 0 || IsNullText(text)) return nullptr;
  char name[GLOW_NAME_ROOM + 1];
  CopyDefText(text, name, sizeof name);
  CBTF* model = new (std::nothrow) CBTF();
  if (model == nullptr) return nullptr;
  int ok = 0;
  if (g_bPackedMode) {
    char packName[GLOW_NAME_ROOM + 8];
    // The kind decides the extension in the pack: "ring" becomes "ring.B3A" or "ring.B3D". The
    // folder path below gets the name as it is.
    std::snprintf(packName, sizeof packName, "%s.%s", name, kind == GLOW_ANIMATION ? "B3A" : "B3D");
    uint32_t size = 0;
    uint8_t* bytes = ReadFromGlowPack(packName, &size);
    if (bytes)
      ok = kind == GLOW_ANIMATION ? model->LoadB3AFromMemory(bytes, size) : model->LoadB3DFromMemory(bytes, size);
    delete[] bytes;
  } else {
    char path[GLOW_NAME_ROOM + 16];
    std::snprintf(path, sizeof path, "%s%s", GLOW_FOLDER, name);
    ok = kind == GLOW_ANIMATION ? model->LoadB3A(path) : model->LoadB3D(path);
  }
  if (!ok) {
    delete model;
    return nullptr;
  }
  return model;
}
}  // namespace

BCGlowDef::BCGlowDef(BCVoDefMgr* defMgr, int id) : BCVoObjectDef(defMgr, id) {
  BCResFile* file = defMgr ? defMgr->GetMemLoadPtr(DEF_FILE_GLOW, uint32_t(id)) : nullptr;
  if (file == nullptr) {
    WriteErrorLog("BCGlowDef::BCGlowDef GetMemLoadPtr Error[%d]\n", id);
    m_bValid = 0;
    return;
  }
  // Set before the first LoadGlowFile call, so that it is in place while the models load.
  SetModelTextureLoader(FillDefTextureParams, GLOW_TEXTURE_CONTEXT);
  BCDefRecordReader r(file->GetCursor(), file->GetCursorEnd());
  m_bHasAlternate = r.ReadU8();
  // Both sets are read whatever the alternate flag says. Each holds an animation name, then four
  // pairs of turn byte and model name: 2 animations and 8 models in all. A file that cannot be
  // loaded leaves a null slot and the definition stays valid.
  for (int set = 0; set < GLOW_SET_COUNT && !r.Failed(); ++set) {
    m_apAnimations[set] = LoadGlowFile(r.ReadText(), GLOW_ANIMATION);
    for (int i = 0; i < GLOW_MODEL_COUNT; ++i) {
      m_abyAxisTurn[set][i] = r.ReadU8();
      m_apModels[set][i] = LoadGlowFile(r.ReadText(), GLOW_MODEL);
    }
  }
  // Models loaded before the damage stay in their slots until the destructor frees them.
  if (r.Failed()) {
    WriteErrorLog("BCGlowDef::BCGlowDef Damaged Record[%d]", id);
    m_bValid = 0;
  }
}

BCGlowDef::~BCGlowDef() {
  for (auto& set : m_apModels)
    for (CBTF* model : set) delete model;
  for (CBTF* animation : m_apAnimations) delete animation;
}

CBTF* BCGlowDef::GetModel(int i, int alternate) const {
  if (i < 0 || i >= GLOW_MODEL_COUNT) return nullptr;
  return m_apModels[SetIndex(alternate)][i];
}

CBTF* BCGlowDef::GetAnimation(int alternate) const { return m_apAnimations[SetIndex(alternate)]; }

BCVoObject* BCGlowDef::NewInstance() { return new (std::nothrow) BCGlow(this); }
