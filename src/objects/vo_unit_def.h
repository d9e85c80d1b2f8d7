// The unit definition: every kind of character, monster, NPC and creature
// (ids 1xxxx), read from the UNIT file, with the definitions it links to
// resolved once at load.
#pragma once

#include <cstdint>

#include "objects/vo_object_def.h"

class BCAniKeyDef;

inline constexpr int UNIT_DEF_NAME_SIZE = 48;  // 47 characters and the zero
inline constexpr int UNIT_DEF_ICON_NAME_SIZE = 32;
inline constexpr int UNIT_DEF_ICON_NAME_MAX = 30;
inline constexpr int UNIT_DEF_LIST_A_SIZE = 5;
inline constexpr int UNIT_DEF_LIST_B_SIZE = 7;
inline constexpr int UNIT_DEF_LINKS6 = 6;
inline constexpr int UNIT_DEF_LINKS3 = 3;
inline constexpr int UNIT_DEF_LINKS20 = 20;
inline constexpr int UNIT_DEF_BASE_VALUES = 6;
// The largest turn per movement step, the same for every unit.
inline constexpr float UNIT_DEF_TURN_STEP = 0.2617994f;

// The reward rate: a bonus percentage that the server sets (0 at start) and
// the base rate of 100.
extern int g_iUnitRewardBonusRate;
extern int g_iUnitRewardBaseRate;

// Milliseconds spent taking units from the pool and setting them up from
// their definitions, summed over the process (load-time statistics).
extern uint32_t g_uUnitNewInstanceMs;
extern uint32_t g_uUnitInitFromDefMs;

class BCVoUnitDef : public BCVoObjectDef {
 public:
  BCVoUnitDef(BCVoDefMgr* defMgr, int id);

  BCVoUnitDef* AsUnitDef() override { return this; }
  uint8_t GetUnitKind() override { return m_byKind; }
  const char* GetName() override { return m_szName; }
  // The icon image through the item-icon cache.
  BCImage* GetIconTexture(int kind, int force) override;
  // A unit from the unit pool set up from this definition; null when the
  // pool is exhausted.
  BCVoObject* NewInstance() override;

  float GetTurnStep() const { return m_fTurnStep; }
  // reward x (bonus rate + base rate) / 100, in 64-bit integers.
  int64_t GetScaledReward() const;
  // Draws the definition's bare model (no parts) once at (x, y, z), turned
  // by angle about the vertical axis and scaled, with fixed render states.
  void DrawPreview(float x, float y, float z, float angle, float scale);

  // The record, in file order.
  int32_t m_iBodyType = 0;
  int64_t m_iHP = 0;
  int32_t m_iMP = 0;
  uint8_t m_byValue1 = 0;
  uint8_t m_bClassStats = 0;  // HP and MP come from the class tables
  int32_t m_iSpeed = 0;
  float m_fSpeed = 0.0f;  // speed / 100
  uint16_t m_wValue2 = 0;
  int32_t m_iValue3 = 0;
  uint16_t m_awBaseValues[UNIT_DEF_BASE_VALUES] = {};
  uint8_t m_byValue4 = 0;
  int64_t m_iValue5 = 0;
  int32_t m_iValue6 = 0;
  uint8_t m_byValue7 = 0;
  uint8_t m_byValue8 = 0;
  uint8_t m_byKind = 0;
  int64_t m_iReward = 0;
  uint8_t m_byValue9 = 0;
  int32_t m_iValue10 = 0;
  float m_fRate1 = 0.0f;
  float m_fRate2 = 0.0f;
  int32_t m_iLevel1 = 0;
  int32_t m_iLevel2 = 0;
  float m_fRate3 = 0.0f;
  float m_fRate4 = 0.0f;
  int32_t m_aiListA[UNIT_DEF_LIST_A_SIZE] = {};
  int32_t m_iListACount = 0;  // non-zero entries
  uint8_t m_byValue11 = 0;
  int32_t m_iSize1 = 0;  // scaled by the unit draw scale at load
  int32_t m_aiLinks6[UNIT_DEF_LINKS6] = {};
  int32_t m_iValue12 = 0;
  int32_t m_iValue13 = 0;
  uint8_t m_byValue14 = 0;
  int32_t m_aiValues15[4] = {};  // values 15 to 18
  uint8_t m_byFlag1 = 0;
  uint8_t m_byFlag2 = 0;
  int32_t m_iAniKeyDefId = 0;
  int32_t m_aiListB[UNIT_DEF_LIST_B_SIZE] = {};
  int32_t m_iListBCount = 0;  // non-zero entries
  char m_szName[UNIT_DEF_NAME_SIZE] = {};
  int32_t m_iValue19 = 0;  // an NPC's script id (BCVoUnit::m_iScriptId)
  int32_t m_iLink1 = 0;
  int32_t m_aiLinks3[UNIT_DEF_LINKS3] = {};
  int32_t m_iIconHash = 0;
  char m_szIconName[UNIT_DEF_ICON_NAME_SIZE] = {};
  int32_t m_iIconReserved = 0;
  int32_t m_aiLinks20[UNIT_DEF_LINKS20] = {};
  int32_t m_iSoundId = 0;
  int32_t m_iSoundIndex = -1;
  int32_t m_iValue20 = 0;
  int32_t m_iValue21 = 0;
  int32_t m_iSize2 = 0;
  int32_t m_iSize3 = 0;
  int32_t m_iTranslucent = 0;
  int32_t m_iTextureSet = 0;
  int32_t m_iTexScrollMode = 0;
  float m_fModelScale = 0.0f;     // value / 100
  float m_fTexScrollRate = 0.0f;  // value / 1000

  // Set after the record.
  int32_t m_iCountValue = 0;
  float m_fTurnStep = UNIT_DEF_TURN_STEP;
  int64_t m_iReserved64 = 0;  // nothing reads it
  // The animation-key definition, null when there is none or the id is
  // not of that kind.
  BCAniKeyDef* m_pAniKeyDef = nullptr;
  BCVoObjectDef* m_apLinks6[UNIT_DEF_LINKS6] = {};
  int32_t m_iLinks6Found = 0;
  BCVoObjectDef* m_pLink1 = nullptr;
  BCVoObjectDef* m_apLinks3[UNIT_DEF_LINKS3] = {};
  BCVoObjectDef* m_apLinks20[UNIT_DEF_LINKS20] = {};

 private:
  // Reads the record from the cursor; 0 when it runs past the file's end or
  // a count does not fit its field.
  int ReadRecord(const uint8_t* pos, const uint8_t* end);
  void ApplyEdition();
  void ResolveLinks(BCVoDefMgr* defMgr);
};
