// The registry's draw passes on the recording null device: stub units and
// objects that log every draw the passes ask of them (which draw, the
// effect flag, the model's draw flags, the device states and the effect
// technique in use at that moment), the effect files loaded, and the camera
// at the origin with no culling plane unless a test sets one.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "objects/body_compo.h"
#include "objects/equipment.h"
#include "objects/unit_model.h"
#include "objects/vo_unit_def.h"
#include "platform/gfx/gfx_device.h"
#include "registry_fixture.h"

// The device state a stub saw when it was drawn.
struct DrawStates {
  uint32_t lighting = 0, specular = 0, cull = 0, zEnable = 0, zWrite = 0, alphaTest = 0, alphaBlend = 0;
  uint32_t srcBlend = 0, destBlend = 0, fog = 0, fogTable = 0, fogVertex = 0, shade = 0, normalize = 0;
  uint32_t fogColor = 0;
  float fogStart = 0, fogEnd = 0;
  uint32_t colorOp0 = 0, colorArg0 = 0, alphaOp0 = 0, alphaArg0 = 0, colorOp1 = 0;
  uint32_t texCoord0 = 0, texCoord1 = 0, transform0 = 0, transform1 = 0;
  uint32_t addressU0 = 0, addressV0 = 0, addressU1 = 0, addressV1 = 0;
  int light0 = 0;
  GfxLight light;
  // The technique of the effect whose pass is open, "" outside a pass.
  std::string technique;
};

// The model draw, the ground-shadow draw, the cascade pass's lit draw and
// the shadow-map pass's draw.
enum class DrawKind { kModel, kExtra, kCascade, kShadowMap };

struct DrawEvent {
  const BCVoObject* object = nullptr;
  DrawKind kind = DrawKind::kModel;
  int effect = 0;           // the draw's first argument
  uint32_t modelFlags = 0;  // the unit model's draw flags, 0 without a model
  DrawStates states;
};

// Every draw of the stubs, in order.
std::vector<DrawEvent>& DrawLog();
DrawStates ReadDrawStates();
// Sets, forced, every state the passes set to another value.
void ForcePassStatesElsewhere();
// The registry indices the unit effect layer was asked to draw, in order.
std::vector<int>& EffectLayerLog();

class StubUnit : public BCVoUnit {
 public:
  int Draw(int a, int, int) override;
  int DrawExtra() override;
  int DrawByCascadeSM(int pass) override;
  int DrawShadowMapCaster(int technique, int, int) override;
  // The effect layer: logged by registry index.
  void Draw() override { EffectLayerLog().push_back(m_iRegIndex); }
  // The linked mount of a rider (the stand-in unit keeps none).
  BCVoUnit* GetCompanionUnit() override { return m_pCompanionUnit; }
  // The picking and model box, given as offsets from the position.
  int GetBoundingBox(Vec3* outMin, Vec3* outMax) override { return GetWorldBounds(outMin, outMax); }
  int GetWorldBounds(Vec3* outMin, Vec3* outMax) override {
    *outMin = Vec3{m_vPos.x + m_vBoxMin.x, m_vPos.y + m_vBoxMin.y, m_vPos.z + m_vBoxMin.z};
    *outMax = Vec3{m_vPos.x + m_vBoxMax.x, m_vPos.y + m_vBoxMax.y, m_vPos.z + m_vBoxMax.z};
    return 1;
  }
  BCVoUnit* m_pCompanionUnit = nullptr;
  Vec3 m_vBoxMin{-10, 0, -10};
  Vec3 m_vBoxMax{10, 20, 10};
};

// A special effect, glow or projectile: an object of the object table that
// is neither equipment nor a body part.
class StubEffect : public BCVoObject {
 public:
  int Draw(int a, int, int) override;
};

class StubItem : public BCEquipment {
 public:
  int Draw(int a, int, int) override;
};

class StubBodyCompo : public BCBodyCompo {
 public:
  int Draw(int a, int, int) override;
};

class DrawPassTest : public RegistryTest {
 public:
  static std::vector<const BCVoObject*> List(BCVoUnit* const* units, int count);

 protected:
  void SetUp() override;
  void TearDown() override;

  // A registered stub unit at (x, 0, z) with a 20-unit box.
  StubUnit* Unit(int defId, float x, float z = 0);
  // The same, of a definition marked translucent, with a model whose draw
  // flags the pass sets.
  StubUnit* TranslucentUnit(float x, float z = 0);
  StubEffect* Effect(float x = 0, float z = 0);
  StubItem* Item(float x, float z, int placed);

  // The objects drawn, in order, by kind.
  static std::vector<const BCVoObject*> Drawn(DrawKind kind = DrawKind::kModel);

  BCVoUnitDef m_translucentDef{nullptr, 18999};
  std::vector<std::unique_ptr<BCUnitModel>> m_models;
};
