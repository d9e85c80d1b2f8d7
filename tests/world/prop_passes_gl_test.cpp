// The prop passes on the OpenGL back end, read back at fixed pixels: a tree,
// a house of two materials (a structure batch) and a patch of grass (a grass
// batch) over a white ground, seen from straight above, drawn by the
// fixed-function pass and by the cascade shadow-map pass after the shadow
// renderer has drawn the tree into the shadow map through the hooks start-up
// installs; the tree's shadow darkens the ground beside it. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "engine/cache/btf_manager.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/effect_hooks.h"
#include "engine/effects/shadow_map.h"
#include "engine/image/image.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/terrain_light.h"
#include "engine/scene/world_light.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "platform/math/matrix.h"
#include "support/effect_files.h"
#include "support/gl_scene_fixture.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "support/unit_model_fixture.h"
#include "world/prop_batch_buffers.h"
#include "world/prop_pass_hooks.h"
#include "world/terrain.h"
#include "world/terrain_draw.h"
#include "world/terrain_height_grid.h"
#include "world/view_frustums.h"

namespace {

namespace mw = model_writer;

constexpr uint32_t kSize = 128;
// The scene's centre; the view spans 1280 units, 10 a pixel.
constexpr float kCx = 4000.0f, kCz = 4000.0f;
constexpr int kGround = 50012, kHouse = 50030, kTree = 51001, kGrass = 52001;

struct Rect {
  float x0, z0, x1, z1;
};

// Flat rectangles at height y, both windings, in one material.
mw::File FlatRects(const std::vector<Rect>& rects, float y, const std::string& texture) {
  mw::Container c;
  c.name = "FlatMesh";
  mw::Subset s;
  for (const Rect& r : rects) {
    const uint32_t base = uint32_t(c.mesh.vertices.size());
    const float corners[4][2] = {{r.x0, r.z0}, {r.x1, r.z0}, {r.x1, r.z1}, {r.x0, r.z1}};
    for (const auto& k : corners) {
      mw::Vertex v;
      v.x = k[0];
      v.y = y;
      v.z = k[1];
      v.u = k[0] == r.x1 ? 1.0f : 0.0f;
      v.v = k[1] == r.z1 ? 1.0f : 0.0f;
      c.mesh.vertices.push_back(v);
    }
    const uint32_t faces[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 2, 1}, {0, 3, 2}};
    for (const auto& f : faces) {
      s.faces.push_back(uint32_t(c.mesh.faces.size()));
      c.mesh.faces.push_back(mw::Face{{base + f[0], base + f[1], base + f[2]}, {}});
    }
  }
  s.texture = texture;
  c.subsets.push_back(s);
  mw::Frame f;
  f.name = "Flat";
  f.containers.push_back(c);
  auto root = std::make_shared<mw::Frame>();
  root->name = "Scene_Root";
  root->children.push_back(f);
  mw::File file;
  file.tree = root;
  return file;
}

class PropPassesGlTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(kSize, kSize);
    if (!Started()) return;
    ASSERT_EQ(CreatePropBatchBuffers(), 1);
    g_bZoneActive = 0;
    g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
    g_bcDoodadBTFMgr.SetTexGroup(DOODAD_TEXTURE_GROUP);
    m_pfnPackReader = g_bcDoodadBTFMgr.GetPackReader();
    g_bcDoodadBTFMgr.SetPackReader(nullptr);

    // One ground under everything: the cascade pass draws the casters
    // before the ground, so the tree shows only when the depth test keeps
    // the farther ground off it.
    WriteFile("doodad/ground.B3D", mw::Write(FlatRects({{-2000, -2000, 2000, 2000}}, 0, "white.tga")));
    WriteFile("doodad/tree.B3D", mw::Write(unit_fixture::MakeBoxModel("Tree", 0, 200, 0, 200, "green.tga")));
    mw::File house = unit_fixture::MakeBoxModel("Walls", 0, 100, 0, 100, "blue.tga");
    mw::File roof = unit_fixture::MakeBoxModel("Roof", 0, 250, 0, 50, "red.tga");
    house.tree->children.push_back(roof.tree->children[0]);
    WriteFile("doodad/house.B3D", mw::Write(house));
    WriteFile("doodad/grass.B3D", mw::Write(FlatRects({{-100, -100, 100, 100}}, 2, "red.tga")));
    ResFileWriter files[DEF_FILE_COUNT];
    auto add = [&](int id, const char* model, int kind, int structure, int caster, int transparent) {
      DoodadRecordSpec s;
      s.kind = uint8_t(kind);
      s.structure = uint8_t(structure);
      s.shadowCaster = uint8_t(caster);
      s.transparent = uint8_t(transparent);
      s.fadeDistance = 20000;
      s.models[0] = model;
      files[DEF_FILE_DOODAD].Add(uint32_t(id), DoodadRecordBytes(s));
    };
    add(kGround, "ground", 1, 0, 0, 0);
    add(kHouse, "house", 1, 1, 0, 0);
    add(kTree, "tree", 1, 0, 1, 0);
    add(kGrass, "grass", 0, 0, 0, 1);
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[i].Build());
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);

    // The zone terrain, which the shadow renderer's hooks draw.
    ASSERT_EQ(g_bcTerrain.m_doodadTree.Init(8192), 1);
    ASSERT_EQ(g_bcTerrain.m_grassTree.Init(8192), 1);
    g_fTerrainMinHeight = -100.0f;
    g_fTerrainMaxHeight = 1000.0f;
    Place(kGround, kCx, kCz);
    Place(kTree, kCx - 400.0f, kCz);
    Place(kHouse, kCx + 300.0f, kCz + 300.0f);
    Place(kGrass, kCx + 300.0f, kCz - 300.0f);

    // Straight down on the centre; lit from above, no fog within the scene.
    g_bcCamera.m_vEye = Vec3{kCx, 3000.0f, kCz};
    g_bcCamera.m_vTarget = Vec3{kCx, 0.0f, kCz};
    m_view = MatrixLookAtLH(g_bcCamera.m_vEye, g_bcCamera.m_vTarget, Vec3{0.0f, 0.0f, 1.0f});
    m_projection = MatrixOrthoLH(1280.0f, 1280.0f, 100.0f, 5000.0f);
    SetCamera();
    g_worldLight = GfxLight{};
    g_worldLight.Type = GFX_LIGHT_DIRECTIONAL;
    g_worldLight.Direction = Vec3{0.0f, -1.0f, 0.0f};
    g_worldLight.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    g_worldLight.Ambient = {0.0f, 0.0f, 0.0f, 1.0f};
    g_fFogStart = 100000.0f;
    g_fFogEnd = 200000.0f;
    for (int& c : g_iTerrainColor) c = 255;
    // Sent once whatever the state cache holds: the cache starts with the
    // depth test on while a new GL context starts with it off.
    GfxSetZEnable(1, 1);
    GfxSetZWriteEnable(1, 1);
  }
  void TearDown() override {
    g_bcTerrain.m_doodadTree.Free();
    g_bcTerrain.m_grassTree.Free();
    g_bcTerrain.GetPropDrawLists().ClearCounts();
    for (BCVoDoodad* p : m_props) delete p;
    g_bcDoodadBTFMgr.FreeAll();
    if (Started()) g_bcDoodadBTFMgr.SetPackReader(m_pfnPackReader);
    g_bcVoDefMgr.Clear();
    g_bcDxEffectMgr.Release();
    ReleaseShadowMapTextures();
    g_effectPassHooks = EffectPassHooks{};
    ReleasePropBatchBuffers();
    GlSceneTest::TearDown();
  }

  // A prop's turn is -angle - pi/2: the angle -pi/2 keeps the model's axes.
  void Place(int id, float x, float z) {
    BCVoObjectDef* def = g_bcVoDefMgr.FindDoodadDef(uint32_t(id));
    if (def == nullptr) def = g_bcVoDefMgr.GetDef(uint32_t(id));
    BCVoObject* object = def ? def->NewInstance() : nullptr;
    BCVoDoodad* prop = object ? object->AsDoodad() : nullptr;
    ASSERT_NE(prop, nullptr) << id;
    prop->SetPlacement(x, 0.0f, z, -1.57079633f, 1.0f);
    m_props.push_back(prop);
    BCQuadTree& tree = id >= 52000 ? g_bcTerrain.m_grassTree : g_bcTerrain.m_doodadTree;
    ASSERT_EQ(tree.InsertStaticObject(prop), 1) << id;
  }
  void SetCamera() {
    GfxSetTransform(GFX_TS_VIEW, &m_view);
    GfxSetTransform(GFX_TS_PROJECTION, &m_projection);
    UpdateTerrainViewFrustum();
    std::copy(g_frustumView, g_frustumView + FRUSTUM_PLANE_COUNT, g_frustumNear);
    GfxViewport full{0, 0, kSize, kSize, 0.0f, 1.0f};
    GfxSetViewport(&full);
  }
  // The pixel over the ground point (x, z).
  uint32_t Over(const std::vector<uint32_t>& pixels, float x, float z) const {
    const int col = int((x - kCx) / 10.0f + 64.0f), row = int(64.0f - (z - kCz) / 10.0f);
    if (col < 0 || row < 0 || col >= int(kSize) || row >= int(kSize) || pixels.size() < size_t(kSize) * kSize)
      return 0u;
    return pixels[size_t(row) * kSize + size_t(col)] & 0xFFFFFFu;
  }
  static int Channel(uint32_t rgb, int shift) { return int(rgb >> shift & 0xFF); }
  // The colour of a pixel by its strongest channel, with the other two well
  // below it; "white" when all three are bright and close.
  static std::string Hue(uint32_t rgb) {
    const int r = Channel(rgb, 16), g = Channel(rgb, 8), b = Channel(rgb, 0);
    if (r > 100 && g > 100 && b > 100 && std::abs(r - g) < 30 && std::abs(g - b) < 30) return "white";
    if (r > 100 && g < r / 2 && b < r / 2) return "red";
    if (g > 100 && r < g / 2 && b < g / 2) return "green";
    if (b > 100 && r < b / 2 && g < b / 2) return "blue";
    return "other";
  }
  void ExpectTheScene(const std::vector<uint32_t>& px, const char* pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(Hue(Over(px, kCx - 400.0f, kCz)), "green") << "the tree";
    EXPECT_EQ(Hue(Over(px, kCx + 300.0f, kCz + 300.0f)), "red") << "the house's roof";
    EXPECT_EQ(Hue(Over(px, kCx + 380.0f, kCz + 300.0f)), "blue") << "the house's walls";
    EXPECT_EQ(Hue(Over(px, kCx + 300.0f, kCz - 300.0f)), "red") << "the grass";
    EXPECT_EQ(Hue(Over(px, kCx - 400.0f, kCz - 400.0f)), "white") << "open ground";
  }

  PackReaderFn m_pfnPackReader = nullptr;
  std::vector<BCVoDoodad*> m_props;
  Mat4 m_view, m_projection;
};

}  // namespace

TEST_F(PropPassesGlTest, TheTreeTheHouseAndTheGrassLightTheirPixelsWithShadowMapsOnAndOff) {
  if (!Started()) return;
  // Shadow maps off: the fixed-function pass.
  Begin();
  ASSERT_EQ(g_bcTerrain.DrawDoodads(kCx, 0.0f, kCz, 0), 1);
  const std::vector<uint32_t> fixed = End();
  ExpectTheScene(fixed, "fixed function");
  const uint32_t besideFixed = Over(fixed, kCx - 150.0f, kCz);
  EXPECT_EQ(Hue(besideFixed), "white") << "no shadow without shadow maps";

  // Shadow maps on: the casters into the shadow map through the hooks,
  // then the cascade pass.
  for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
  ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
  ASSERT_EQ(_G_InitShadowMapTextures(), 1);
  InstallPropPassHooks();
  g_clientOptions.m_iShadowMode = 2;
  ASSERT_EQ(RenderShadowMapPass(kCx, 0.0f, kCz, 0), 1);
  SetCamera();
  Begin();
  ASSERT_EQ(g_bcTerrain.DrawDoodadsByCascadeShadowMap(kCx, 0.0f, kCz, 0), 1);
  const std::vector<uint32_t> shadowed = End();
  ExpectTheScene(shadowed, "cascade shadow map");
  // Light comes from -x and high above: the tree's shadow reaches past its
  // +x side (x - 200) by a fifth of its height.
  const uint32_t beside = Over(shadowed, kCx - 150.0f, kCz);
  const uint32_t open = Over(shadowed, kCx - 400.0f, kCz - 400.0f);
  EXPECT_LT(Channel(beside, 8), Channel(open, 8) * 3 / 4) << std::hex << beside << " against " << open;
  EXPECT_GE(Channel(Over(shadowed, kCx - 100.0f, kCz), 8), Channel(open, 8) - 8) << "past the shadow's end";
}
