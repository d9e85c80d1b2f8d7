// The glow definition (ids 7xxxx): the shining decoration a worn item
// carries. A normal and an alternate set, each one key animation and four
// small models, each model either facing the camera or turning about its
// own axis; read from the GLOW file, the models loaded from the glow folder
// (or the glow pack) and owned by the definition.
#pragma once

#include <cstdint>

#include "objects/vo_object_def.h"

inline constexpr int GLOW_MODEL_COUNT = 4;
inline constexpr int GLOW_SET_COUNT = 2;  // normal, alternate
inline constexpr const char* GLOW_FOLDER = ".\\glow\\";
inline constexpr int GLOW_NAME_ROOM = 255;
// The texture context with which the glow models bind their textures.
inline constexpr int GLOW_TEXTURE_CONTEXT = 2;

class CBTF;

class BCGlowDef : public BCVoObjectDef {
 public:
  BCGlowDef(BCVoDefMgr* defMgr, int id);
  ~BCGlowDef() override;

  // A new glow of this definition (plain allocation).
  BCVoObject* NewInstance() override;

  // Model i (0 .. 3) and the animation of the alternate set when asked for
  // and the definition has one, else of the normal set.
  CBTF* GetModel(int i, int alternate) const;
  CBTF* GetAnimation(int alternate) const;

  // Models of the normal set, then of the alternate set.
  CBTF* m_apModels[GLOW_SET_COUNT][GLOW_MODEL_COUNT] = {};
  uint8_t m_abyAxisTurn[GLOW_SET_COUNT][GLOW_MODEL_COUNT] = {};
  CBTF* m_apAnimations[GLOW_SET_COUNT] = {};
  uint8_t m_bHasAlternate = 0;

 private:
  int SetIndex(int alternate) const { return alternate && m_bHasAlternate ? 1 : 0; }
};
