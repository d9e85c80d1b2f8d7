// The prop passes on the recording device: a terrain with a prop tree and a
// grass tree of 65,536 units, a table of prop definitions covering every
// case of the passes, a camera looking down +x from (900, 100, 1000), and
// props placed by the tests themselves. Each texture name gets its own
// texture, so a draw tells which model it drew.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gfx_null_device.h"
#include "support/doodad_fixture.h"
#include "world/terrain.h"

class BCImage;

namespace prop_pass_fixture {

// The definitions of the table.
enum : int {
  kFadeAlpha = 51001,     // fade 1000, with an alpha model
  kFadePlain = 51002,     // fade 1000, no alpha model
  kFadeZero = 51003,      // fade 0
  kStructA = 50010,       // structure type 10, fade 1000
  kStructCaster = 50011,  // structure type 11, caster with an extra model
  kPlain50 = 50012,       // not a structure, fade 1000
  kStructTooBig = 50400,  // structure type 400
  kSceneHiddenA = 50245,
  kSceneHiddenB = 50296,
  kStruct20k = 50020,     // structure of a 20,000-vertex model
  kStruct65k = 50021,     // structure of a 65,000-vertex model
  kCasterExtra = 51010,   // caster with an extra model
  kExtraOnly = 51011,     // extra model, not a caster
  kCasterOnly = 51012,    // caster, no extra model
  kNeither = 51013,       // neither
  kGrassLod = 52001,      // grass with three levels of 1, 2 and 4 triangles
  kGrassBig = 52002,      // grass of a 30,000-vertex model
  kGrassLimit = 52003,    // grass of a 16,386-vertex model
  kFlowEarly = 50193,     // flowing, drawn early
  kFlowLate = 50194,      // flowing, drawn late
  kCasterFar = 51020,     // caster, fade 100,000
  kCasterFade = 51021,    // caster, fade 1000
  kCasterAlpha = 51022,   // caster with an alpha model, fade 3000
  kTwoMaterials = 50030,  // structure whose model has two materials
};

inline constexpr float kFocusX = 1000.0f, kFocusZ = 1000.0f;
inline constexpr float kEyeX = 900.0f, kEyeY = 100.0f, kEyeZ = 1000.0f;

// A model of `vertices` vertices in a small cube around the origin, one
// triangle per three of them, in one material.
model_writer::File TriangleSoup(int vertices, const std::string& texture);

class PropPassTest : public DoodadFilesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A prop of the definition placed at (x, y, z) and entered into the prop
  // tree (grass into the grass tree).
  BCVoDoodad* Place(int id, float x, float y, float z);
  // At the focus height, `distance` units down +x from the focus.
  BCVoDoodad* PlaceAhead(int id, float distance) { return Place(id, kFocusX + distance, 0.0f, kFocusZ); }
  // The texture that a model texture name binds.
  GfxTexture* TextureOf(const std::string& name);
  BCPropDrawLists& Lists() { return m_terrain->GetPropDrawLists(); }
  const std::vector<GfxRecordedDraw>& Draws() { return m_device->Draws(); }
  // Draws whose stage-0 texture is that of the name.
  int DrawsWith(const std::string& texture);
  // Primitives of the draws of a vertex format.
  uint32_t PrimitivesOfFvf(uint32_t fvf);
  int DrawsOfFvf(uint32_t fvf);
  // The draws an effect recorded with "tex0" = the texture of the name.
  int EffectDrawsWith(GfxEffect* effect, const std::string& texture);
  int FixedPass(int sceneFlag = 0) { return m_terrain->DrawDoodads(kFocusX, 0.0f, kFocusZ, sceneFlag); }

  GfxNullDevice* m_device = nullptr;
  GfxEffect* m_pDrawEffect = nullptr;
  GfxEffect* m_pShadowEffect = nullptr;
  std::unique_ptr<BCTerrain> m_terrain;
  std::vector<BCVoDoodad*> m_props;

 private:
  void AddDefinitions();
};

}  // namespace prop_pass_fixture
