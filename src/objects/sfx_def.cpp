/*
 * Fills an effect definition from its packed record in the loaded SFX file and hands out the
 * effect files named there. The constructor does all the reading and clears m_bValid when the
 * record is absent or the reader reports a failure. The part getters then work on the stored
 * names, and GetPart asks the effect cache anew on each call.
 */
#include "objects/sfx_def.h"

#include <new>

#include "core/defs/def_files.h"
#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "objects/sfx.h"
#include "objects/vo_def_mgr.h"

BCSfxDef::BCSfxDef(BCVoDefMgr* defMgr, int id) : BCVoObjectDef(defMgr, id) {
  BCResFile* file = defMgr ? defMgr->GetMemLoadPtr(DEF_FILE_SFX, uint32_t(id)) : nullptr;
  if (file == nullptr) {
    WriteErrorLog("BCSfxDef::BCSfxDef GetMemLoadPtr Error[%d]\n", id);
    m_bValid = 0;
    return;
  }
  BCDefRecordReader r(file->GetCursor(), file->GetCursorEnd());
  m_byGroundHeight = r.ReadU8();
  m_byFollowBodyPoint = r.ReadU8();
  // The order and width of these reads are the record layout: moving one shifts every later field
  // and part.
  for (int i = 0; i < SFX_PART_COUNT; ++i) {
    m_abyDraw[i] = r.ReadU8();
    m_abyStartTick[i] = r.ReadU8();
    m_abyLoop[i] = r.ReadU8();
    m_aiFadeStart[i] = r.ReadI32();
    m_aiParticleLife[i] = r.ReadI32();
    m_abyRandomLife[i] = r.ReadU8();
    m_aiStartSize[i] = r.ReadI32();
    m_aiEndSize[i] = r.ReadI32();
    m_abySpare[i] = r.ReadU8();
    m_aiEmissionCount[i] = r.ReadI32();
    m_aiBurstCount[i] = r.ReadI32();
    m_aiSpawnX[i] = r.ReadI32();
    m_aiSpawnY[i] = r.ReadI32();
    m_aiSpawnZ[i] = r.ReadI32();
    m_abyAdditive[i] = r.ReadU8();
    m_aPartFiles[i] = PoolDefName(r.ReadText(), SFX_FILE_NAME_ROOM);
  }
  // Tested once after all reads. Fields already stored stay set, so m_bValid decides whether they
  // count.
  if (r.Failed()) {
    WriteErrorLog("BCSfxDef::BCSfxDef Damaged Record[%d]", id);
    m_bValid = 0;
  }
}

const DefNameRef* BCSfxDef::GetPartFileEntry(int part) const {
  if (part < 0 || part >= SFX_PART_COUNT || m_aPartFiles[part].pszName == nullptr) return nullptr;
  return &m_aPartFiles[part];
}

BCVoObject* BCSfxDef::NewInstance() { return new (std::nothrow) BCSfx(this); }

BCSfxBSI* BCSfxDef::GetPart(int part) const {
  const DefNameRef* entry = GetPartFileEntry(part);
  return entry ? g_bcSfxBSIMgr.LoadSfxBSI(entry->pszName, entry->iHash, 0, 0) : nullptr;
}
