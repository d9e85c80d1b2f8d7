// The shine of a worn item: up to four small animated models of a glow
// definition, placed on the wearer's model at its frames "glow1" to
// "glow4" and turned toward the camera, or turned about their own axis.
// The wearing unit binds, prepares and draws it with itself; the glow
// advances its frames once per tick and never ends by itself (its item
// ends it). A registered glow whose state byte is cleared queues its
// removal from the registry once. Main thread only.
#pragma once

#include <cstdint>

#include "objects/glow_def.h"
#include "objects/vo_object.h"

class BCUnitModel;

inline constexpr uint32_t GLOW_DRAW_FLAGS = 0x10F;
inline constexpr int GLOW_ALPHA_REF = 10;
// Within this, the direction to the camera lies along a model's axis and
// the model is drawn unturned.
inline constexpr float GLOW_ALONG_AXIS = 0.001f;

class BCGlow : public BCVoObject {
 public:
  explicit BCGlow(BCGlowDef* def);

  BCGlow* AsGlow() override { return this; }
  int Tick(BCDelayedCall* entry) override;
  void LeaveWorld() override;
  int RegisterUpdate() override;

  // One tick: the four frames advance through the normal set's animation,
  // or each through its own model's frames. Answers frame 0.
  int AdvanceFrames();
  void SetFrames(int frame);
  void Bind(BCUnitModel* model, int alternate, int weapon);
  void Prepare(int alternate);
  // Drawn on its wearer's model; the object draw with three numbers stays the
  // base's (a glow is never drawn as a lone world object).
  using BCVoObject::Draw;
  void Draw(BCUnitModel* model, int alternate, int weapon, int secondWeapon);

  // The angle model i was turned about its axis by the last draw.
  float GetTurnAngle(int i) const { return i >= 0 && i < GLOW_MODEL_COUNT ? m_afTurn[i] : 0.0f; }

  BCGlowDef* m_pDef = nullptr;
  BCVoObject* m_pOwnerItem = nullptr;
  int32_t m_aiFrames[GLOW_MODEL_COUNT] = {};

 private:
  int AxisTurnOf(int i, int alternate) const;
  void DrawAxisTurned(CBTF* model, int i);
  void DrawFacing(CBTF* model, int i, BCUnitModel* unitModel, int weapon, int secondWeapon);

  float m_afTurn[GLOW_MODEL_COUNT] = {};
};

// The angle (radians, signed about axis) that turns facing toward the
// direction of toCamera about axis; 0 when toCamera lies along the axis
// (all three components of its part across the axis within 0.001). The
// cosine is clamped to [-1, 1].
float GlowAxisTurnAngle(const Vec3& facing, const Vec3& axis, const Vec3& toCamera);
