/*
 * Builds a projectile definition from its record in the BULLET file: the constructor reads the
 * fields in order, then turns the ids into definition pointers through the manager. The pointers
 * are set only after the whole record was read without failure, so a missing or damaged record
 * leaves them null and m_bValid 0. NewInstance makes a projectile outside the pool from the
 * result.
 */
#include "objects/bullet_def.h"

#include <new>

#include "core/defs/def_files.h"
#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "objects/bullet.h"
#include "objects/def_sound_index.h"
#include "objects/vo_def_mgr.h"

BCBulletDef::BCBulletDef(BCVoDefMgr* defMgr, int id) : BCVoObjectDef(defMgr, id) {
  BCResFile* file = defMgr ? defMgr->GetMemLoadPtr(DEF_FILE_BULLET, uint32_t(id)) : nullptr;
  if (file == nullptr) {
    WriteErrorLog("BCBulletDef::BCBulletDef GetMemLoadPtr Error[%d]\n", id);
    m_bValid = 0;
    return;
  }
  BCDefRecordReader r(file->GetCursor(), file->GetCursorEnd());
  for (int32_t& v : m_aiValues) v = r.ReadI32();
  m_iValue36 = r.ReadI32();
  m_iValue40 = r.ReadI32();
  // The record holds hundredths: 250 becomes 2.5 units per tick.
  m_fSpeed = float(r.ReadI32()) / 100.0f;
  m_abyBodyPoint[0] = r.ReadU8();
  m_abyBodyPoint[1] = r.ReadU8();
  m_iFlightKind = r.ReadI32();
  m_iValue54 = r.ReadI32();
  m_iPointImpact = r.ReadI32();
  m_iAreaRadius = r.ReadI32();
  m_byValue66 = r.ReadU8();
  for (int32_t& v : m_aiTrailIds) v = r.ReadI32();
  m_iBeamWidth = r.ReadI32();
  m_imageName = PoolDefName(r.ReadText(), BULLET_IMAGE_NAME_ROOM);
  for (int32_t& v : m_aiFlightIds) v = r.ReadI32();
  m_iExtraImpactId = r.ReadI32();
  for (auto& band : m_aiImpactIds)
    for (int32_t& v : band) v = r.ReadI32();
  m_iSoundId = r.ReadI32();
  if (r.Failed()) {
    WriteErrorLog("BCBulletDef::BCBulletDef Damaged Record[%d]", id);
    m_bValid = 0;
    return;
  }

  auto link = [defMgr](int32_t linkId) { return linkId ? defMgr->GetDef(uint32_t(linkId)) : nullptr; };
  for (int band = 0; band < BULLET_LEVEL_BANDS; ++band) {
    m_apFlightDefs[band] = link(m_aiFlightIds[band]);
    for (int hit = 0; hit < BULLET_HITS; ++hit) m_apImpactDefs[band][hit] = link(m_aiImpactIds[band][hit]);
    m_apTrailDefs[band] = link(m_aiTrailIds[band]);
  }
  m_pExtraImpactDef = link(m_iExtraImpactId);
  // Index -1 stands for no sound; id 0 is not looked up.
  m_iSoundIndex = m_iSoundId ? DefSoundIndex(m_iSoundId) : -1;
}

BCVoObject* BCBulletDef::NewInstance() {
  BCBullet* bullet = new (std::nothrow) BCBullet;
  if (bullet == nullptr) return nullptr;
  // A new projectile starts with the pool origin, so one from the heap must be marked here.
  bullet->m_byOrigin = BULLET_ORIGIN_HEAP;
  bullet->Init(this);
  return bullet;
}
