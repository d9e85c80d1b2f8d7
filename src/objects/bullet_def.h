// The projectile definition (ids 6xxxx): the flight kind, speed and
// picture of a shot, and the effects at launch, in flight and on impact by
// level band, read from the BULLET file. Its definition base is virtual,
// as the projectile classes share it with others.
#pragma once

#include <cstdint>

#include "objects/def_name_pool.h"
#include "objects/vo_object_def.h"

inline constexpr int BULLET_VALUE_COUNT = 9;
inline constexpr int BULLET_LEVEL_BANDS = 5;
inline constexpr int BULLET_HITS = 2;
// The folder of the projectile pictures.
inline constexpr const char* BULLET_IMAGE_FOLDER = ".\\img\\bullet\\";
inline constexpr int BULLET_IMAGE_NAME_ROOM = 255;

// The flight kinds.
enum BulletFlightKind : int32_t {
  BULLET_FLIGHT_INSTANT = 0,
  BULLET_FLIGHT_HOMING = 1,
  BULLET_FLIGHT_STRAIGHT = 2,
  BULLET_FLIGHT_LIGHTNING = 3,
  BULLET_FLIGHT_ARC = 4,
  BULLET_FLIGHT_BEAM = 5,
  BULLET_FLIGHT_STRAIGHT2 = 6,
};

class BCBulletDef : public virtual BCVoObjectDef {
 public:
  BCBulletDef(BCVoDefMgr* defMgr, int id);
  // A projectile of this definition, plainly allocated (not from the pool).
  BCVoObject* NewInstance() override;

  // Values 1 .. 9: value 1 is a percentage, values 8 and 9 the base values
  // of hits 0 and 1.
  int32_t m_aiValues[BULLET_VALUE_COUNT] = {};
  int32_t m_iValue36 = 0;
  int32_t m_iValue40 = 0;
  float m_fSpeed = 0.0f;  // world units per tick: record value / 100
  uint8_t m_abyBodyPoint[BULLET_HITS] = {};
  int32_t m_iFlightKind = 0;
  int32_t m_iValue54 = 0;
  int32_t m_iPointImpact = 0;
  int32_t m_iAreaRadius = 0;
  uint8_t m_byValue66 = 0;
  int32_t m_iBeamWidth = 0;

  // Ids as read.
  int32_t m_aiTrailIds[BULLET_LEVEL_BANDS] = {};
  int32_t m_aiFlightIds[BULLET_LEVEL_BANDS] = {};
  int32_t m_iExtraImpactId = 0;
  int32_t m_aiImpactIds[BULLET_LEVEL_BANDS][BULLET_HITS] = {};
  int32_t m_iSoundId = 0;
  int32_t m_iSoundIndex = -1;
  // The picture's file name in the projectile picture folder; the picture
  // itself stays null until the picture class loads it.
  DefNameRef m_imageName;
  BCImage* m_pImage = nullptr;

  // Resolved definitions (null for id 0 or a missing record).
  BCVoObjectDef* m_apImpactDefs[BULLET_LEVEL_BANDS][BULLET_HITS] = {};
  BCVoObjectDef* m_apFlightDefs[BULLET_LEVEL_BANDS] = {};
  BCVoObjectDef* m_apTrailDefs[BULLET_LEVEL_BANDS] = {};
  BCVoObjectDef* m_pExtraImpactDef = nullptr;
  // Set by the item definition that fires this projectile.
  BCVoObjectDef* m_pOwnerItemDef = nullptr;
};
