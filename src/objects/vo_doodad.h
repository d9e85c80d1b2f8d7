// The map props in the world. BCVoDoodad is the plain prop (grass, kind 0);
// BCVoNormalDoodad every other prop, with portal data, the texture scroll of
// flowing water, the frame of its alpha model and up to ten effects placed at
// its model's "sfx1" .. "sfx10" frames. The map loader makes each prop from
// its definition and places it once; it never moves afterwards.
//
// The box is the level-0 main model's box turned and scaled by the
// placement, kept relative to the position and axis-aligned.
//
// Drawing (vo_doodad_draw.cpp): each operation poses the prop's level-0
// models, sets the model draw flags, draws or queues the models and enters
// the prop into the terrain's per-frame lists (only when a terrain is
// given) for the alpha and effect passes. The castle structures draw only
// while the castle structure list holds their unit. Whatever an operation
// changes for its own draw (global alpha, texture group, flag words,
// light-map texture, stage addressing) it puts back on every path by which
// it ends. Main thread only.
#pragma once

#include <cstdint>

#include "objects/vo_doodad_def.h"
#include "objects/vo_object.h"
#include "platform/math/math_types.h"

class BCRenderBatchMgr;
class BCSfx;
class BCTerrain;
class CBTF;
class GfxEffect;

// The models a draw through an effect or the batches takes.
enum DoodadParts : int { DOODAD_PARTS_MAIN = 0, DOODAD_PARTS_EXTRA = 1, DOODAD_PARTS_BOTH = 2 };

// The prop that draws its alpha model two-sided only, and the flowing prop
// drawn without the fade; the two props whose effects follow their frames.
inline constexpr int DOODAD_TWO_SIDED_ALPHA = 50064;
inline constexpr int DOODAD_FLOW_UNFADED = 50214;
inline constexpr int DOODAD_EFFECTS_FOLLOW_A = 50384;
inline constexpr int DOODAD_EFFECTS_FOLLOW_B = 50385;
// A flowing prop steps its scroll at most once per this many milliseconds
// (a step is taken when more have passed), and draws at this global alpha.
inline constexpr uint32_t DOODAD_FLOW_STEP_MS = 32;
inline constexpr int DOODAD_FLOW_ALPHA = 200;

class BCVoDoodad : public BCVoObject {
 public:
  explicit BCVoDoodad(BCVoDoodadDef* def);
  ~BCVoDoodad() override;

  using BCVoObject::Draw;
  float GetScale() override { return m_fScale; }
  BCVoDoodad* AsDoodad() override { return this; }
  // Position + box minimum and position + box maximum. 1.
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override;
  int GetCollisionBox(Vec3* outMin, Vec3* outMax) override;
  const char* GetName() override;
  // Only a normal prop keeps a portal link.
  void SetUnitWordB(int /*value*/) override {}
  int GetUnitWordB() override { return -1; }

  // Own operations, in slot order; the plain prop answers the defaults.
  // The box from the world matrix (and for a normal prop its effects).
  virtual void ApplyPlacement(const Mat4& world);
  virtual void SetPortalIndex(int /*value*/) {}
  virtual int GetPortalIndex() { return -1; }
  virtual void SetPortalPair(int /*a*/, int /*b*/) {}
  virtual void GetPortalPair(int* outPair);
  virtual BCSfx* GetAttachedEffect(int /*index*/) { return nullptr; }
  virtual float GetScroll() { return 0.0f; }
  virtual void SetScroll(float /*value*/) {}
  virtual uint32_t GetScrollTime() { return 0; }
  virtual void SetScrollTime(uint32_t /*ms*/) {}
  virtual uint8_t GetAlphaFrame() { return 0; }
  virtual void SetAlphaFrame(uint8_t /*frame*/) {}

  // Stores angle, scale and position, reloads the box from the level-0
  // model (loaded now) and applies the placement.
  void SetPlacement(float x, float y, float z, float angle, float scale);
  // Scale x rotation about y by -angle - pi/2 x translation to the position.
  void BuildWorldMatrix(Mat4* out) const;
  // Poses the main model of the level at the prop; 0 without the model.
  int UpdateModel(int level);
  // Advances the main (and alpha) model frames; the new frame, or 0 without
  // the level-0 main model.
  int NextFrame();
  // 1 when (x, z) lies in the box's world rectangle, edges included.
  int ContainsXZ(float x, float z) const;
  float GetBottomY() const;
  // The box's bottom face as two triangles: out[0..2] and out[3..5].
  void GetBottomTriangles(Vec3* out) const;

  // Drawing; see the header comment. Answer 1 when drawn or queued.
  int Draw(BCTerrain* terrain);
  int DrawWithEffect(BCTerrain* terrain, GfxEffect* effect, int parts);
  int AddToBatches(BCRenderBatchMgr* batch, BCTerrain* terrain, GfxEffect* key, int parts);
  int DrawCaster(BCTerrain* terrain, GfxEffect* effect);
  int AddToDrawList(int alpha, BCTerrain* terrain);
  int DrawAlphaPart(int alpha, BCTerrain* terrain);
  int AddAlphaPartToBatch(int alpha, BCTerrain* terrain, BCRenderBatchMgr* batch);
  int DrawAlphaPartToShadow(BCTerrain* terrain, GfxEffect* effect);
  int DrawFlowing(BCTerrain* terrain);
  int DrawAttachedEffects();
  int BatchAttachedEffects(BCRenderBatchMgr* batch);

  // 1 unless the prop is a castle structure whose unit the castle structure
  // list in force does not hold.
  int IsCastleGateOpen() const;
  // The definition is light-mapped and the shadow option allows it.
  int IsLightMapped() const;

  BCVoDoodadDef* m_pDef;
  Vec3 m_vBoxMin;
  Vec3 m_vBoxMax;
  uint8_t m_byFrame = 0;
  float m_fScale = 1.0f;
  // Private copies of the level-0 models for the batch paths; owned.
  CBTF* m_pMainCopy = nullptr;
  CBTF* m_pAlphaCopy = nullptr;
  CBTF* m_pExtraCopy = nullptr;

 protected:
  // Frame = frame modulo the model's frame count, the prop's world matrix,
  // then the pose.
  void PoseModel(CBTF* model, int frame) const;
  // The box from a model's second box; 0 and the box untouched without one.
  int LoadBoxFrom(CBTF* model);

 private:
  // Pushes the prop onto the terrain's lists when there is a terrain.
  void PushEffectOwnerTo(BCTerrain* terrain);
  void PushAlphaTo(BCTerrain* terrain, int alpha);
  void DrawLightMapped(CBTF* main, CBTF* extra, uint32_t flags);
  int DrawAlphaModelGathered(CBTF* alpha, BCTerrain* terrain, int fading);
  void AddCopyToBatch(BCRenderBatchMgr* batch, CBTF* copy, uint32_t flags, int alpha, GfxEffect* key);
  int RunAttachedEffects(BCRenderBatchMgr* batch);
};

class BCVoNormalDoodad : public BCVoDoodad {
 public:
  explicit BCVoNormalDoodad(BCVoDoodadDef* def);
  ~BCVoNormalDoodad() override;

  void SetUnitWordB(int value) override { m_iPortalLink = value; }
  int GetUnitWordB() override { return m_iPortalLink; }

  // The box, then the attached effects; a prop placed again releases the
  // effects it attached before.
  void ApplyPlacement(const Mat4& world) override;
  void SetPortalIndex(int value) override { m_iPortalIndex = value; }
  int GetPortalIndex() override { return m_iPortalIndex; }
  void SetPortalPair(int a, int b) override {
    m_aiPortalPair[0] = a;
    m_aiPortalPair[1] = b;
  }
  void GetPortalPair(int* outPair) override;
  BCSfx* GetAttachedEffect(int index) override;
  float GetScroll() override { return m_fScroll; }
  void SetScroll(float value) override { m_fScroll = value; }
  uint32_t GetScrollTime() override { return m_uScrollTime; }
  void SetScrollTime(uint32_t ms) override { m_uScrollTime = ms; }
  uint8_t GetAlphaFrame() override { return m_byAlphaFrame; }
  void SetAlphaFrame(uint8_t frame) override { m_byAlphaFrame = frame; }

  int32_t m_iPortalIndex = -1;
  int32_t m_iPortalLink = -1;
  int32_t m_aiPortalPair[2] = {0, 0};
  BCSfx* m_apEffects[DOODAD_EFFECT_COUNT] = {};
  float m_fScroll = 0.0f;
  uint32_t m_uScrollTime = 0;
  uint8_t m_byAlphaFrame = 0;

 private:
  void ReleaseEffects();
};
