// The map-prop definition (ids 5xxxx): a static model that dresses a map
// (structures, grass, water surfaces, portals and every other placed
// model) with its models for three levels of detail, its drawing flags, the
// effects placed at its model's "sfx" frames and a model of its own for
// height tests, read from the DOODAD file.
#pragma once

#include <cstdint>

#include "objects/def_name_pool.h"
#include "objects/vo_object_def.h"

inline constexpr int DOODAD_LOD_COUNT = 3;
inline constexpr int DOODAD_EFFECT_COUNT = 10;
inline constexpr int DOODAD_NAME_SIZE = 32;
// The largest stored name length (terminator included); a longer one is
// reported with its error code and cut.
inline constexpr uint32_t DOODAD_NAME_MAX_BYTES = 31;
inline constexpr int DOODAD_NAME_ERROR_CODE = 752341;
inline constexpr int DOODAD_MODEL_NAME_ROOM = 255;
inline constexpr const char* DOODAD_FOLDER = ".\\doodad\\";
// The prop image group, whose textures the prop models bind.
inline constexpr int DOODAD_TEXTURE_GROUP = 1;
// Height-model mode: height tests use the level-0 model.
inline constexpr uint8_t DOODAD_HEIGHT_FROM_LEVEL0 = 2;

// The three model lists of a prop.
enum DoodadModelList { DOODAD_MODEL_MAIN = 0, DOODAD_MODEL_ALPHA = 1, DOODAD_MODEL_EXTRA = 2 };

class CBTF;
class BCDefRecordReader;

class BCVoDoodadDef : public BCVoObjectDef {
 public:
  BCVoDoodadDef(BCVoDefMgr* defMgr, int id);
  ~BCVoDoodadDef() override;

  BCVoDoodadDef* AsDoodadDef() override { return this; }
  const char* GetName() override { return m_szName; }
  // A new BCVoDoodad for kind 0 (grass), else a new BCVoNormalDoodad; plain
  // heap objects, no pool.
  BCVoObject* NewInstance() override;

  // The main model of a level of detail (0 .. 2) through the prop model
  // cache; with the asynchronous flag a model not cached yet is queued and
  // null answered for now, without it the model is loaded at once. The
  // alpha and extra models are always loaded at once.
  CBTF* GetModel(int level, int asynchronous);
  CBTF* GetAlphaModel(int level);
  CBTF* GetExtraModel(int level);
  // The reference a level of a list falls back to: the level's own name,
  // else the level below, else level 0; null when none is set.
  const DefNameRef* GetModelEntry(DoodadModelList list, int level) const;

  // The record, in file order.
  uint8_t m_byKind = 0;  // 0 grass, 1 and above other props
  uint8_t m_byTransparent = 0;
  uint8_t m_byValueA = 0;
  uint8_t m_byHeightModelMode = 0;
  uint32_t m_uLinkedDefId = 0;
  uint8_t m_byStructure = 0;
  uint8_t m_byLightMapped = 0;
  uint32_t m_uFadeDistance = 0;
  uint8_t m_byFlowKind = 0;
  uint32_t m_uValueB = 0;
  uint32_t m_uValueC = 0;
  DefNameRef m_aModels[DOODAD_LOD_COUNT];
  DefNameRef m_aAlphaModels[DOODAD_LOD_COUNT];
  char m_szName[DOODAD_NAME_SIZE] = {};
  uint32_t m_auEffectIds[DOODAD_EFFECT_COUNT] = {};
  uint32_t m_uValueD = 0;
  uint32_t m_uValueE = 0;
  uint8_t m_byValueF = 0;
  uint8_t m_byShadowCaster = 0;
  DefNameRef m_aExtraModels[DOODAD_LOD_COUNT];

  // Set after the record.
  uint8_t m_bHasEffects = 0;
  BCVoObjectDef* m_apEffectDefs[DOODAD_EFFECT_COUNT] = {};
  uint8_t m_bHasExtraModels = 0;
  BCVoObjectDef* m_pLinkedDef = nullptr;
  // The model of height tests, owned; null for "NULL", empty when its file
  // could not be read.
  CBTF* m_pOwnModel = nullptr;

 private:
  int ReadRecord(BCDefRecordReader& r);
  void LoadOwnModel(const char* name);
};
