// The special-effect definition (ids 8xxxx): up to ten animated effect
// files (".BSI" in the effect folder) with their start ticks, looping,
// fading and particle settings, read from the SFX file.
#pragma once

#include <cstdint>

#include "objects/def_name_pool.h"
#include "objects/vo_object_def.h"

class BCSfxBSI;

inline constexpr int SFX_PART_COUNT = 10;
inline constexpr int SFX_FILE_NAME_ROOM = 255;
// A fade start of this value fades a part out after each cycle; -1 never
// fades.
inline constexpr int32_t SFX_FADE_EACH_CYCLE = 1000;
inline constexpr int32_t SFX_FADE_NONE = -1;

class BCSfxDef : public BCVoObjectDef {
 public:
  BCSfxDef(BCVoDefMgr* defMgr, int id);

  // The stored file entry of a part, or null when it has no file.
  const DefNameRef* GetPartFileEntry(int part) const;
  // A new effect of this definition (plain allocation).
  BCVoObject* NewInstance() override;
  // The part's effect file from the effect cache; null without a file or
  // while it is being loaded.
  BCSfxBSI* GetPart(int part) const;

  DefNameRef m_aPartFiles[SFX_PART_COUNT];
  // Per part, in record order.
  uint8_t m_abyDraw[SFX_PART_COUNT] = {};
  uint8_t m_abyStartTick[SFX_PART_COUNT] = {};
  uint8_t m_abyLoop[SFX_PART_COUNT] = {};
  int32_t m_aiFadeStart[SFX_PART_COUNT] = {};
  int32_t m_aiParticleLife[SFX_PART_COUNT] = {};
  uint8_t m_abyRandomLife[SFX_PART_COUNT] = {};
  int32_t m_aiStartSize[SFX_PART_COUNT] = {};
  int32_t m_aiEndSize[SFX_PART_COUNT] = {};
  uint8_t m_abySpare[SFX_PART_COUNT] = {};
  int32_t m_aiEmissionCount[SFX_PART_COUNT] = {};
  int32_t m_aiBurstCount[SFX_PART_COUNT] = {};
  int32_t m_aiSpawnX[SFX_PART_COUNT] = {};
  int32_t m_aiSpawnY[SFX_PART_COUNT] = {};
  int32_t m_aiSpawnZ[SFX_PART_COUNT] = {};
  uint8_t m_abyAdditive[SFX_PART_COUNT] = {};
  // Mode-1 following uses the owner's body point, and the owner advances
  // the effect.
  uint8_t m_byFollowBodyPoint = 0;
  // Mode-4 following takes the height from the navigation mesh.
  uint8_t m_byGroundHeight = 0;
};
