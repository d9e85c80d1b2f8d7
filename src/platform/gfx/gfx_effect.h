// Effects: a named set of techniques (each with its passes) and parameters
// (floats, vectors, matrices, textures) that replace the fixed-function
// pipeline for the draws made between BeginPass and EndPass.
//
// The effect files of the installation are opaque data here: a device
// creates an effect from a file's name and bytes, and the file's name (its
// last path component without extension, without regard to case) picks one
// of the effect descriptions the program registered. A description names the
// effect's parameters and techniques, each technique one of the programs
// below, and which parameters feed each program input; the programs are our
// own: the OpenGL back end compiles GLSL equivalents, the null device
// records every call.
//
// Parameter values set between BeginPass and EndPass reach the draws only
// after CommitChanges, as on the system the engine was written for; values
// set outside a pass are taken by the next BeginPass.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gfx_resources.h"

// A technique handle: null means "no such technique".
using GfxTechnique = const struct GfxEffectTechniqueDesc*;

enum GfxEffectParamKind : uint32_t {
  GFX_EPK_FLOAT = 0,
  GFX_EPK_VECTOR = 1,
  GFX_EPK_MATRIX = 2,
  GFX_EPK_TEXTURE = 3,
};

// What a technique's programs compute. The inputs named in quotes are the
// fields of GfxEffectInputs.
enum GfxEffectProgram : uint32_t {
  // Light-space depth into the red channel: position x "world" x "viewProj";
  // alpha from the base texture so the device's alpha test can cut out
  // alpha-tested casters.
  GFX_EPROG_SHADOW_DEPTH = 0,
  // A model lit by the shadow map: position x "worldViewProj", colour from
  // the base texture (and the overlay texture), halved where the shadow map
  // holds a nearer caster.
  GFX_EPROG_SHADOWED_MODEL = 1,
  // Terrain layers (world already applied): position x "viewProj", base or
  // tile texture with the tile alpha layer, shadowed as above. The vertex
  // coordinates span the whole map once: the base texture and the alpha
  // layer read them as they are, a tile texture repeats "mapWidth" x
  // "mapHeight" times (the map's tile counts). A tile is multiplied by
  // "terrainColor"; every layer takes the fog ("fogColor" from "fogStart" to
  // "fogEnd" in view depth) and, with "specularPower" above 0, the
  // "specularLight" seen from "cameraPos".
  GFX_EPROG_SHADOWED_TERRAIN = 2,
  // Five-tap blur of the base texture along u or v, "stepX" and "stepY"
  // apart; positions are clip space.
  GFX_EPROG_BLUR_H = 3,
  GFX_EPROG_BLUR_V = 4,
  // The batched terrain: as GFX_EPROG_SHADOWED_TERRAIN, but the vertex
  // coordinates are the tile's rectangle in the tile atlas, and the base
  // texture and the alpha layer are read at the world position over
  // "mapWidth" x "mapHeight" (the map's size in world units).
  GFX_EPROG_SHADOWED_TERRAIN_BATCH = 5,
  GFX_EPROG_COUNT = 6,
};

struct GfxEffectParamDesc {
  const char* name;
  GfxEffectParamKind kind;
};

struct GfxEffectTechniqueDesc {
  const char* name;
  GfxEffectProgram program;
  // Parameter names the program reads for its base texture, the tile alpha
  // layer, the shadow texture and the shadow texture matrix (null: unused).
  const char* baseTexture;
  const char* alphaTexture;
  const char* shadowTexture;
  const char* shadowTexMatrix;
};

// The parameters that feed the programs' inputs, by name (null: the input
// keeps its default). The same for every technique of an effect.
struct GfxEffectInputs {
  const char* world = nullptr;           // matrix
  const char* viewProj = nullptr;        // matrix
  const char* worldViewProj = nullptr;   // matrix
  const char* lightViewProj = nullptr;   // matrix
  const char* overlayMatrix = nullptr;   // matrix of the overlay texture's coordinates
  const char* globalAlpha = nullptr;     // float; unset: the base texture's alpha
  const char* useOverlay = nullptr;      // float; non-zero draws the overlay texture
  const char* shadowBias = nullptr;      // float; unset or not positive: the default bias
  const char* stepX = nullptr;           // float
  const char* stepY = nullptr;           // float
  const char* overlayTexture = nullptr;  // texture
  // The terrain programs' inputs (see GfxEffectProgram).
  const char* mapWidth = nullptr;       // float; unset: 1
  const char* mapHeight = nullptr;      // float; unset: 1
  const char* terrainColor = nullptr;   // vector; unset: white
  const char* fogColor = nullptr;       // vector
  const char* fogStart = nullptr;       // float
  const char* fogEnd = nullptr;         // float; unset or not beyond the start: no fog
  const char* specularLight = nullptr;  // vector
  const char* specularPower = nullptr;  // float; unset or not positive: no specular light
  const char* cameraPos = nullptr;      // vector
};

struct GfxEffectDesc {
  const char* fileName;  // lower case, without extension
  const GfxEffectParamDesc* params;
  uint32_t paramCount;
  const GfxEffectTechniqueDesc* techniques;
  uint32_t techniqueCount;
  GfxEffectInputs inputs;
};

// The effects a device can make are registered by the program at start-up,
// before the first effect file is opened: each names its file, parameters
// and techniques, and every technique one of the programs above. Answers 1,
// also when the same description is registered again; 0 for a null
// description, another description under a registered file name, or a full
// table.
int GfxRegisterEffect(const GfxEffectDesc* desc);
// The registered effect for an effect file's path (its last component,
// without extension, in any case), or null.
const GfxEffectDesc* GfxFindRegisteredEffect(const char* path);

// One parameter value.
struct GfxEffectValue {
  float f[16] = {};               // float in f[0], vector in f[0..3], matrix row-major
  GfxTexture* texture = nullptr;  // referenced while set
  bool set = false;
};

// One recorded call (null device, and tests on any device).
struct GfxEffectCall {
  std::string op;    // "SetTechnique", "Begin", "BeginPass", "SetFloat", "SetVector", "SetMatrix",
                     // "SetTexture", "CommitChanges", "EndPass", "End", "OnLostDevice", "OnResetDevice",
                     // "Draw"
  std::string name;  // parameter or technique name
  float f[16] = {};
  GfxTexture* texture = nullptr;  // not referenced: compare only
  uint32_t value = 0;             // pass number, or the draw's primitive count
  uint32_t startIndex = 0;        // the draw's start index
  // "Draw" only: the committed values the draw ran with.
  std::map<std::string, std::vector<float>> values;
  std::map<std::string, GfxTexture*> textures;  // not referenced
};

class GfxEffect : public GfxResource {
 public:
  ~GfxEffect() override;

  const GfxEffectDesc* Desc() const { return m_pDesc; }

  // Techniques.
  GfxTechnique GetTechniqueByName(const char* name) const;
  GfxResult SetTechnique(GfxTechnique technique);
  GfxTechnique GetCurrentTechnique() const { return m_pTechnique; }

  // Parameters by name. A name the effect does not declare, or of another
  // kind, answers GFX_ERR_INVALIDCALL.
  bool HasParameter(const char* name) const;
  GfxResult SetFloat(const char* name, float value);
  GfxResult SetVector(const char* name, const Vec4* value);
  GfxResult SetMatrix(const char* name, const Mat4* value);
  GfxResult SetTexture(const char* name, GfxTexture* texture);
  GfxResult GetFloat(const char* name, float* value) const;
  GfxResult GetVector(const char* name, Vec4* value) const;
  GfxResult GetMatrix(const char* name, Mat4* value) const;
  GfxResult GetTexture(const char* name, GfxTexture** texture) const;  // not referenced

  // Drawing: Begin answers the pass count of the current technique; draws
  // between BeginPass and EndPass run through the pass's programs.
  GfxResult Begin(uint32_t* passes, uint32_t flags);
  GfxResult BeginPass(uint32_t pass);
  GfxResult CommitChanges();
  GfxResult EndPass();
  GfxResult End();
  bool InPass() const { return m_bInPass; }

  // Device loss: the effect's device objects go before a reset and come back
  // after it. An effect not told of the loss keeps the reset from
  // succeeding.
  virtual GfxResult OnLostDevice();
  virtual GfxResult OnResetDevice();
  bool IsLost() const { return m_bLost; }

  // The values the draws of the current pass see.
  const GfxEffectValue* Committed(const char* name) const;

  // Called by the device for every draw inside a pass.
  void NoteDraw(uint32_t primitiveCount, uint32_t startIndex);

  // The record of calls; kept only while recording is on (the null
  // device's effects record from creation).
  void SetRecording(bool on) { m_bRecord = on; }
  const std::vector<GfxEffectCall>& Calls() const { return m_calls; }
  void ClearCalls() { m_calls.clear(); }

 protected:
  GfxEffect(const GfxEffectDesc* desc, GfxDevice* device, GfxResourceTracker* tracker);
  // Back-end hooks around a pass.
  virtual void PassBegun() {}
  virtual void PassEnded() {}

  GfxDevice* m_pDevice;  // not referenced: the device outlives its effects' use

 private:
  struct Param {
    GfxEffectParamKind kind;
    GfxEffectValue current;
    GfxEffectValue committed;
  };
  Param* Find(const char* name, GfxEffectParamKind kind);
  const Param* Find(const char* name) const;
  void Record(const char* op, const char* name, const float* f, uint32_t n, GfxTexture* t, uint32_t value);
  void Commit();

  const GfxEffectDesc* m_pDesc;
  GfxResourceTracker* m_pTracker;
  std::map<std::string, Param> m_params;
  GfxTechnique m_pTechnique = nullptr;
  bool m_bBegun = false;
  bool m_bInPass = false;
  bool m_bLost = false;
  bool m_bRecord = false;
  std::vector<GfxEffectCall> m_calls;

  friend class GfxDeviceBase;
};
