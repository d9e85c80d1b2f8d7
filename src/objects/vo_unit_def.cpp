/*
 * Turns a stored unit record into a definition, which then serves as the source for world objects,
 * icons and preview drawing. Construction runs in a fixed order: fetch the record, read its
 * fields, adjust them for the nation, then look up the definitions it refers to. A missing or
 * damaged record stops this early with the valid word cleared, so the later steps only see a
 * completely read record. Reward rates and timing totals are globals shared by all units.
 */
#include "objects/vo_unit_def.h"

#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "Share/unit_updates/unit_pool.h"
#include "core/defs/def_files.h"
#include "core/defs/def_record_reader.h"
#include "core/files/error_log.h"
#include "core/files/res_file.h"
#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "engine/cache/tex_cache.h"
#include "engine/device/render_state_cache.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/ani_key_def.h"
#include "objects/def_sound_index.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/matrix.h"
#include "platform/system/clock.h"

// Both rates are percentages and are added together before use in GetScaledReward.
int g_iUnitRewardBonusRate = 0;
int g_iUnitRewardBaseRate = 100;
// Running totals in milliseconds over all NewInstance calls: one for taking units from the pool,
// one for filling them.
uint32_t g_uUnitNewInstanceMs = 0;
uint32_t g_uUnitInitFromDefMs = 0;

namespace {
constexpr int NATION_QUARV = 1;
constexpr int NATION_KEL = 3;
constexpr int NATION_GLOBAL = 4;

int32_t CountNonZero(const int32_t* values, int n) {
  int32_t count = 0;
  for (int i = 0; i < n; ++i) count += values[i] != 0;
  return count;
}

// The fraction is cut off, so 15 at scale 1.5 gives 22. The scale is applied at load, so a later
// change of it does not reach definitions already read.
int32_t ScaleByDrawScale(int32_t value) { return int32_t(float(value) * g_fUnitDrawScale); }
}  // namespace

BCVoUnitDef::BCVoUnitDef(BCVoDefMgr* defMgr, int id) : BCVoObjectDef(defMgr, id) {
  // A null manager ends in the same error path as a missing record, which is why ResolveLinks can
  // use the pointer without a test.
  BCResFile* file = defMgr ? defMgr->GetMemLoadPtr(DEF_FILE_UNIT, uint32_t(id)) : nullptr;
  if (file == nullptr) {
    WriteErrorLog("BCVoUnitDef::BCVoUnitDef GetMemLoadPtr Error[%d]\n", id);
    m_bValid = 0;
    return;
  }
  if (!ReadRecord(file->GetCursor(), file->GetCursorEnd())) {
    WriteErrorLog("BCVoUnitDef::BCVoUnitDef Damaged Record[%d]", id);
    m_bValid = 0;
    return;
  }
  ApplyEdition();

  if (id >= 16238 && id <= 16260)
    m_iCountValue = 50;
  else if (id == 16285 || id == 16286)
    m_iCountValue = 50;
  else if (g_iNationCode == NATION_KEL && id >= 16275 && id <= 16280)
    m_iCountValue = 2;
  else
    m_iCountValue = 1;

  ResolveLinks(defMgr);
}

// The reader moves forward with each call, so the order and width of these reads are the record
// layout: adding, dropping or swapping one shifts everything after it. Failure is tested once at
// the end, so on a 0 result the fields may be partly filled and must not be used.
int BCVoUnitDef::ReadRecord(const uint8_t* pos, const uint8_t* end) {
  BCDefRecordReader r(pos, end);
  m_iBodyType = r.ReadI32();
  m_iHP = r.ReadI64();
  m_iMP = r.ReadI32();
  m_byValue1 = r.ReadU8();
  m_bClassStats = r.ReadU8();
  m_iSpeed = r.ReadI32();
  // The stored speed is in hundredths: 250 becomes 2.5.
  m_fSpeed = float(m_iSpeed) / 100.0f;
  m_wValue2 = r.ReadU16();
  m_iValue3 = r.ReadI32();
  for (uint16_t& v : m_awBaseValues) v = r.ReadU16();
  m_byValue4 = r.ReadU8();
  m_iValue5 = r.ReadI64();
  m_iValue6 = r.ReadI32();
  m_byValue7 = r.ReadU8();
  m_byValue8 = r.ReadU8();
  m_byKind = r.ReadU8();
  m_iReward = r.ReadI64();
  m_byValue9 = r.ReadU8();
  m_iValue10 = r.ReadI32();
  // Rates are stored in millionths, so 250000 becomes 0.25.
  m_fRate1 = float(r.ReadI32()) / 1000000.0f;
  m_fRate2 = float(r.ReadI32()) / 1000000.0f;
  m_iLevel1 = r.ReadI32();
  m_iLevel2 = r.ReadI32();
  m_fRate3 = float(r.ReadI32()) / 1000000.0f;
  m_fRate4 = float(r.ReadI32()) / 1000000.0f;
  for (int32_t& v : m_aiListA) v = r.ReadI32();
  // Counts the filled entries wherever they stand, so 5, 0, 7 counts as 2; the count is not an
  // index past the last filled entry.
  m_iListACount = CountNonZero(m_aiListA, UNIT_DEF_LIST_A_SIZE);
  m_byValue11 = r.ReadU8();
  m_iSize1 = ScaleByDrawScale(r.ReadI32());
  for (int32_t& v : m_aiLinks6) v = r.ReadI32();
  m_iValue12 = r.ReadI32();
  m_iValue13 = r.ReadI32();
  m_byValue14 = r.ReadU8();
  for (int32_t& v : m_aiValues15) v = r.ReadI32();
  m_byFlag1 = r.ReadU8();
  m_byFlag2 = r.ReadU8();
  m_iAniKeyDefId = r.ReadI32();

  // List B has room for seven entries; a longer list would overrun it.
  uint32_t listCount = r.ReadU32();
  if (listCount > uint32_t(UNIT_DEF_LIST_B_SIZE)) return 0;
  for (uint32_t i = 0; i < listCount; ++i) m_aiListB[i] = r.ReadI32();
  m_iListBCount = CountNonZero(m_aiListB, UNIT_DEF_LIST_B_SIZE);

  DefText name = r.ReadVariantTexts(g_iNationCode);
  if (name.pszBytes && !IsNullText(name)) CopyDefText(name, m_szName, sizeof m_szName);
  m_iValue19 = r.ReadI32();
  m_iLink1 = r.ReadI32();
  for (int32_t& v : m_aiLinks3) v = r.ReadI32();

  DefText icon = r.ReadText();
  if (icon.pszBytes && !IsNullText(icon)) {
    char full[256];
    CopyDefText(icon, full, sizeof full);
    // An overlong name is only logged and loading goes on. The hash below is taken from the stored
    // member, not the full text, so it matches the name GetIconTexture passes to the cache.
    if (icon.TextLength() > uint32_t(UNIT_DEF_ICON_NAME_MAX)) WriteErrorLog("NAME LEN TOO BIG[%s]", full);
    CopyDefText(icon, m_szIconName, sizeof m_szIconName);
    m_iIconHash = StringHash(m_szIconName, STRING_HASH_BUCKETS);
  }
  for (int32_t& v : m_aiLinks20) v = r.ReadI32();
  m_iSoundId = r.ReadI32();
  // An index of -1 marks a unit without a sound id.
  m_iSoundIndex = m_iSoundId ? DefSoundIndex(m_iSoundId) : -1;
  m_iValue20 = r.ReadI32();
  m_iValue21 = r.ReadI32();
  m_iSize2 = ScaleByDrawScale(r.ReadI32());
  m_iSize3 = ScaleByDrawScale(r.ReadI32());
  m_iTranslucent = r.ReadI32();
  m_iTextureSet = r.ReadI32();
  m_iTexScrollMode = r.ReadI32();
  m_fModelScale = float(r.ReadI32()) / 100.0f;
  m_fTexScrollRate = float(r.ReadI32()) / 1000.0f;
  return !r.Failed();
}

// Changes the fields in place, so it must run just once per record; a second call would raise the
// reward again. A stored reward of 105 becomes 115.
void BCVoUnitDef::ApplyEdition() {
  // Wide enough for any stored reward; a result past the range is held at
  // its end rather than wrapped.
  __int128 reward = __int128(m_iReward) * 110 / 100;
  m_iReward = reward > INT64_MAX ? INT64_MAX : reward < INT64_MIN ? INT64_MIN : int64_t(reward);
  if (g_iNationCode == NATION_QUARV) {
    m_iReward /= 2;
    // Halving can reach zero: a stored 1 stays 1 after the raise, halves to 0 and is put back to
    // 1.
    if (m_iReward <= 0) m_iReward = 1;
    // Exactly 400 is kept, while 401 and above drop to 390.
    if (m_iLevel1 > 400) m_iLevel1 = 390;
    if (m_iLevel2 > 400) m_iLevel2 = 390;
  }
  if (g_iNationCode == NATION_GLOBAL) {
    m_iValue5 /= 100;
    m_iValue10 /= 100;
    if (m_iValue10 <= 0) m_iValue10 = 1;
  }
}

// An id of zero means no link and is skipped. A nonzero id can still give a null pointer, so
// m_iLinks6Found counts definitions found, not ids stored.
void BCVoUnitDef::ResolveLinks(BCVoDefMgr* defMgr) {
  for (int i = 0; i < UNIT_DEF_LINKS6; ++i) {
    if (m_aiLinks6[i] == 0) continue;
    m_apLinks6[i] = defMgr->GetDef(uint32_t(m_aiLinks6[i]));
    m_iLinks6Found += m_apLinks6[i] != nullptr;
  }
  // Only an id of the animation-key kind makes a BCAniKeyDef; any other
  // kind would be some other class seen as one.
  if (m_iAniKeyDefId && DefKindOf(uint32_t(m_iAniKeyDefId)) == DEF_KIND_KEYANI)
    m_pAniKeyDef = static_cast<BCAniKeyDef*>(defMgr->GetDef(uint32_t(m_iAniKeyDefId)));
  if (m_iLink1) m_pLink1 = defMgr->GetDef(uint32_t(m_iLink1));
  for (int i = 0; i < UNIT_DEF_LINKS3; ++i)
    if (m_aiLinks3[i]) m_apLinks3[i] = defMgr->GetDef(uint32_t(m_aiLinks3[i]));
  for (int i = 0; i < UNIT_DEF_LINKS20; ++i)
    if (m_aiLinks20[i]) m_apLinks20[i] = defMgr->GetDef(uint32_t(m_aiLinks20[i]));
}

BCImage* BCVoUnitDef::GetIconTexture(int /*kind*/, int /*force*/) {
  // A record without icon text leaves the name empty, and the cache is then not asked at all.
  if (m_szIconName[0] == 0) return nullptr;
  return g_bcInvImgTexCache.LoadImage(m_szIconName, m_iIconHash, 0, 1, 0);
}

int64_t BCVoUnitDef::GetScaledReward() const {
  // Multiplying before dividing keeps the precision: a reward of 1000 with base 100 and bonus 50
  // gives 1500. The rates are read on each call, so a change takes effect at once.
  return m_iReward * int64_t(g_iUnitRewardBonusRate + g_iUnitRewardBaseRate) / 100;
}

BCVoObject* BCVoUnitDef::NewInstance() {
  const uint32_t start = timeGetTime();
  BCVoUnit* unit = NewUnitFromPool();
  const uint32_t taken = timeGetTime();
  // Unsigned subtraction keeps the difference right even when the millisecond clock wraps round.
  g_uUnitNewInstanceMs += taken - start;
  // The pool can come back empty-handed; the caller then gets null, and only the first total has
  // grown.
  if (unit == nullptr) return nullptr;
  unit->InitFromDef(this);
  g_uUnitInitFromDefMs += timeGetTime() - taken;
  return unit;
}

// Builds a model for this one call and deletes it after drawing, so nothing is kept between
// previews and each call pays for the setup again.
void BCVoUnitDef::DrawPreview(float x, float y, float z, float angle, float scale) {
  BCUnitModel* model = new BCUnitModel;
  BCUnitModelSource source;
  source.pDef = m_pAniKeyDef;
  source.iWord = 1;  // the base model loads at once
  model->SetB3RSource(source);
  model->SetB3BSource(source);
  const float kHalfPi = 1.5707964f;
  // The angle is negated and shifted by a quarter turn, so an angle of 0 still turns the model by
  // -90 degrees about Y.
  model->m_matWorld =
      MatrixMultiply(MatrixMultiply(MatrixScaling(scale, scale, scale), MatrixRotationY(-angle - kHalfPi)),
                     MatrixTranslation(x, y, z));
  model->UpdateFrames();
  GfxSetLighting(0, 0);
  // With culling off, both sides of each triangle are drawn, so depth testing and writing are what
  // let nearer surfaces hide farther ones.
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  model->Draw(0, 0, 0);
  delete model;
}
