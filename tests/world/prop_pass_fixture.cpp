/*
 * Sets up a null graphics device, effects, definitions, two empty trees and a fixed camera, so
 * that a test can place props, run a pass and count what was drawn. Model textures come from
 * PictureByName, which keeps one texture per name in g_pictures; the counting methods look a name
 * up there and compare it with the recorded draws. SetUp ends by clearing the record, so it starts
 * with the test's own calls.
 */
#include "prop_pass_fixture.h"

#include <algorithm>
#include <cctype>

#include "core/state/client_options.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/image/image.h"
#include "engine/model/model_draw_state.h"
#include "engine/scene/camera.h"
#include "platform/math/matrix.h"
#include "support/effect_files.h"
#include "world/prop_batch_buffers.h"
#include "world/prop_pass_common.h"
#include "world/terrain_draw.h"
#include "world/terrain_height_grid.h"
#include "world/view_frustums.h"

namespace prop_pass_fixture {

namespace {

// The picture's m_ppTextures points at pTexture in the same object, so an entry must not move or
// be copied; holding it by unique_ptr keeps its address fixed.
struct NamedPicture {
  GfxTexture* pTexture = nullptr;
  BCImage picture;
};
std::map<std::string, std::unique_ptr<NamedPicture>> g_pictures;

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The key ignores case, and a null name shares the entry of the empty one. When the texture can't
// be created nothing is stored, so the next request for that name tries again.
BCImage* PictureByName(const char* name, int, int, int) {
  const std::string key = Lower(name ? name : "");
  auto it = g_pictures.find(key);
  if (it == g_pictures.end()) {
    auto entry = std::make_unique<NamedPicture>();
    if (GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &entry->pTexture) != GFX_OK) return nullptr;
    entry->picture.m_ppTextures = &entry->pTexture;
    entry->picture.m_iFrameCount = 1;
    it = g_pictures.emplace(key, std::move(entry)).first;
  }
  return &it->second->picture;
}
int OneFrame(BCImage*) { return 1; }
GfxTexture* FrameTexture(BCImage* p, int frame) { return p->GetFrameTexture(frame); }

DoodadRecordSpec Spec(const char* model, uint32_t fade) {
  DoodadRecordSpec s;
  s.kind = 1;
  s.models[0] = model;
  s.fadeDistance = fade;
  return s;
}

}  // namespace

model_writer::File TriangleSoup(int vertices, const std::string& texture) {
  using namespace model_writer;
  Container c;
  c.name = "SoupMesh";
  // The remainders keep the vertices within x -3 to 3, y 0 to 4 and z -1 to 1 whatever the count;
  // vertex 10 lands at (0, 0, 0).
  for (int i = 0; i < vertices; ++i) {
    Vertex v;
    v.x = float(i % 7) - 3.0f;
    v.y = float(i % 5);
    v.z = float(i % 3) - 1.0f;
    v.u = float(i % 2);
    v.v = float((i / 2) % 2);
    c.mesh.vertices.push_back(v);
  }
  Subset s;
  // Integer division drops a remainder: 20,000 vertices give 6,666 faces, and the last two
  // vertices belong to none.
  for (int t = 0; t < vertices / 3; ++t) {
    c.mesh.faces.push_back(Face{{uint32_t(3 * t), uint32_t(3 * t + 1), uint32_t(3 * t + 2)}, {}});
    s.faces.push_back(uint32_t(t));
  }
  s.texture = texture;
  c.subsets.push_back(s);
  Frame f;
  f.name = "Soup";
  f.containers.push_back(c);
  auto root = std::make_shared<Frame>();
  root->name = "Scene_Root";
  root->children.push_back(f);
  File file;
  file.tree = root;
  return file;
}

// One spec is reused from record to record, so a field stays set until Spec() starts afresh, and
// reordering the blocks changes the definitions. kTwoMaterials, for example, takes structure 1 and
// fade 5000 from the kStruct20k block.
void PropPassTest::AddDefinitions() {
  WriteModel("rock", BoxWithFrames(0, 0, 0, 4, {}, "rock.tga"));
  WriteModel("rocka", BoxWithFrames(0, 8, 0, 2, {}, "rocka.tga"));
  WriteModel("moss", BoxWithFrames(0, -8, 0, 2, {}, "moss.tga"));
  WriteModel("g0", TriangleSoup(3, "grass.tga"));
  WriteModel("g1", TriangleSoup(6, "grass.tga"));
  WriteModel("g2", TriangleSoup(12, "grass.tga"));
  WriteModel("soup20k", TriangleSoup(20000, "soup.tga"));
  WriteModel("soup30k", TriangleSoup(30000, "grassbig.tga"));
  WriteModel("soup16k", TriangleSoup(16386, "grassbig.tga"));
  WriteModel("soup65k", TriangleSoup(65000, "soup.tga"));
  // Two boxes of two materials in one model.
  model_writer::File two = BoxWithFrames(0, 0, 0, 4, {}, "wall.tga");
  model_writer::File roof = BoxWithFrames(0, 6, 0, 2, {}, "roof.tga");
  two.tree->children.push_back(roof.tree->children[0]);
  two.tree->children.back().name = "Roof";
  WriteModel("house", two);

  DoodadRecordSpec s = Spec("rock", 1000);
  s.alphaModels[0] = "rocka";
  AddDoodad(kFadeAlpha, s);
  AddDoodad(kFadePlain, Spec("rock", 1000));
  AddDoodad(kFadeZero, Spec("rock", 0));
  s = Spec("rock", 1000);
  s.structure = 1;
  AddDoodad(kStructA, s);
  AddDoodad(kStructTooBig, s);
  s.shadowCaster = 1;
  s.extraModels[0] = "moss";
  AddDoodad(kStructCaster, s);
  AddDoodad(kPlain50, Spec("rock", 1000));
  AddDoodad(kSceneHiddenA, Spec("rock", 1000));
  AddDoodad(kSceneHiddenB, Spec("rock", 1000));
  s = Spec("soup20k", 5000);
  s.structure = 1;
  AddDoodad(kStruct20k, s);
  s.models[0] = "soup65k";
  AddDoodad(kStruct65k, s);
  s.models[0] = "house";
  AddDoodad(kTwoMaterials, s);
  for (int id : {kCasterExtra, kExtraOnly, kCasterOnly, kNeither}) {
    s = Spec("rock", 3000);
    s.shadowCaster = (id == kCasterExtra || id == kCasterOnly) ? 1 : 0;
    if (id == kCasterExtra || id == kExtraOnly) s.extraModels[0] = "moss";
    AddDoodad(id, s);
  }
  s = Spec("g0", 3000);
  s.kind = 0;
  s.transparent = 1;
  s.models[1] = "g1";
  s.models[2] = "g2";
  AddDoodad(kGrassLod, s);
  s = Spec("soup30k", 3000);
  s.kind = 0;
  s.transparent = 1;
  AddDoodad(kGrassBig, s);
  s.models[0] = "soup16k";
  AddDoodad(kGrassLimit, s);
  s = Spec("rock", 3000);
  s.flowKind = 1;
  AddDoodad(kFlowEarly, s);
  AddDoodad(kFlowLate, s);
  s = Spec("rock", 100000);
  s.shadowCaster = 1;
  AddDoodad(kCasterFar, s);
  s.fadeDistance = 1000;
  AddDoodad(kCasterFade, s);
  s.fadeDistance = 3000;
  s.alphaModels[0] = "rocka";
  AddDoodad(kCasterAlpha, s);
}

// The device becomes global before buffers and textures are made, and the picture source is
// installed before the definitions are opened and props created. A failed assertion ends SetUp
// early, yet gtest still runs TearDown, which therefore checks several pointers.
void PropPassTest::SetUp() {
  DoodadFilesTest::SetUp();
  GfxPresentParams params;
  params.BackBufferWidth = 1024;
  params.BackBufferHeight = 768;
  m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
  ASSERT_EQ(m_device->Init(), GFX_OK);
  g_pD3DDevice = m_device;
  ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  ASSERT_EQ(CreatePropBatchBuffers(), 1);
  CreateRenderBatchMgr();
  SetModelTextureSource(PictureByName);
  SetModelPictureFrameFunctions(OneFrame, FrameTexture);
  WriteFile(kEffectFilePaths[0], MakeEffectFileImage("shadowmap"));
  WriteFile(kEffectFilePaths[1], MakeEffectFileImage("drawByShadowMap"));
  ASSERT_EQ(LoadEffectFile(SHADOW_MAP_EFFECT_FILE, &m_pShadowEffect), 1);
  ASSERT_EQ(LoadEffectFile(DRAW_BY_SHADOW_MAP_EFFECT_FILE, &m_pDrawEffect), 1);
  g_bcDxEffectMgr.m_pDrawByShadowMapEffect = m_pDrawEffect;
  AddDefinitions();
  ASSERT_EQ(WriteAndOpen(), 1);

  m_terrain = std::make_unique<BCTerrain>();
  ASSERT_EQ(m_terrain->m_doodadTree.Init(65536), 1);
  ASSERT_EQ(m_terrain->m_grassTree.Init(65536), 1);
  g_fTerrainMinHeight = -1000.0f;
  g_fTerrainMaxHeight = 1000.0f;
  g_bZoneActive = 0;
  g_clientOptions.m_iShadowMode = 1;
  g_clientOptions.m_iPropDetail = 0;
  g_clientOptions.m_iNoSecondPropPass = 0;
  g_bDoodadLevelOfDetail = 1;

  g_bcCamera.m_vEye = Vec3{kEyeX, kEyeY, kEyeZ};
  g_bcCamera.m_vTarget = Vec3{kEyeX + 1000.0f, 0.0f, kEyeZ};
  const Mat4 view = MatrixLookAtLH(g_bcCamera.m_vEye, g_bcCamera.m_vTarget, Vec3{0.0f, 1.0f, 0.0f});
  // The far plane at 200,000 lies beyond the longest fade distance in the table, 100,000, so it
  // does not cut off a prop ahead that is still within its fade distance.
  const Mat4 projection = MatrixPerspectiveFovLH(1.2f, 4.0f / 3.0f, 1.0f, 200000.0f);
  GfxSetTransform(GFX_TS_VIEW, &view);
  GfxSetTransform(GFX_TS_PROJECTION, &projection);
  UpdateTerrainViewFrustum();
  // Both frustums hold the same planes here, so a prop inside one is inside the other.
  std::copy(g_frustumView, g_frustumView + FRUSTUM_PLANE_COUNT, g_frustumNear);
  m_device->ClearRecord();
}

// The trees go before the props that were entered into them, and the device is released after the
// textures, effects and buffers made while it was current.
void PropPassTest::TearDown() {
  m_terrain.reset();
  for (BCVoDoodad* p : m_props) delete p;
  if (g_pRenderBatchMgr) g_pRenderBatchMgr->Clear();
  g_bcDoodadBTFMgr.FreeAll();
  g_bcVoDefMgr.Clear();
  SetModelTextureSource(nullptr);
  SetModelPictureFrameFunctions(nullptr, nullptr);
  for (auto& [name, entry] : g_pictures) {
    // The pointer leads into the entry itself, not to an array the picture owns, so it is cut
    // before clear() destroys the picture.
    entry->picture.m_ppTextures = nullptr;
    GfxSafeRelease(entry->pTexture);
  }
  g_pictures.clear();
  g_bcDxEffectMgr.m_pDrawByShadowMapEffect = nullptr;
  if (m_pDrawEffect) m_pDrawEffect->Release();
  if (m_pShadowEffect) m_pShadowEffect->Release();
  ReleasePropBatchBuffers();
  GfxReleaseSharedQuadBuffers();
  g_pD3DDevice = nullptr;
  m_device->Release();
  DoodadFilesTest::TearDown();
}

BCVoDoodad* PropPassTest::Place(int id, float x, float y, float z) {
  BCVoDoodad* p = NewDoodad(id);
  EXPECT_NE(p, nullptr) << id;
  if (p == nullptr) return nullptr;
  p->SetPlacement(x, y, z, 0.0f, 1.0f);
  // Listed before the insertion, so TearDown deletes the prop even when the tree refuses it.
  m_props.push_back(p);
  // The id alone picks the tree: 52001 goes to the grass tree, 51001 to the other.
  BCQuadTree& tree = id >= 52000 ? m_terrain->m_grassTree : m_terrain->m_doodadTree;
  EXPECT_EQ(tree.InsertStaticObject(p), 1) << id;
  return p;
}

// Returns the first key in sorted order that contains the name, or null until a model has asked
// for such a texture. With both loaded, "grass" finds grass.tga, as '.' sorts before 'b'; with
// only grassbig.tga loaded it finds that one, so a full file name is more exact.
GfxTexture* PropPassTest::TextureOf(const std::string& name) {
  for (auto& [key, entry] : g_pictures)
    if (key.find(Lower(name)) != std::string::npos) return entry->pTexture;
  return nullptr;
}

int PropPassTest::DrawsWith(const std::string& texture) {
  GfxTexture* t = TextureOf(texture);
  // Without this return, a null texture would match draws that have nothing bound to stage 0.
  if (t == nullptr) return 0;
  return int(
      std::count_if(Draws().begin(), Draws().end(), [t](const GfxRecordedDraw& d) { return d.textures[0] == t; }));
}

uint32_t PropPassTest::PrimitivesOfFvf(uint32_t fvf) {
  uint32_t n = 0;
  for (const GfxRecordedDraw& d : Draws())
    if (d.fvf == fvf) n += d.primitiveCount;
  return n;
}

int PropPassTest::DrawsOfFvf(uint32_t fvf) {
  return int(std::count_if(Draws().begin(), Draws().end(), [fvf](const GfxRecordedDraw& d) { return d.fvf == fvf; }));
}

// Looks at the textures stored with each "Draw" call and skips the other recorded operations; a
// name with no texture yet counts as 0.
int PropPassTest::EffectDrawsWith(GfxEffect* effect, const std::string& texture) {
  GfxTexture* t = TextureOf(texture);
  int n = 0;
  for (const GfxEffectCall& c : effect->Calls()) {
    if (c.op != "Draw") continue;
    auto it = c.textures.find("tex0");
    if (t && it != c.textures.end() && it->second == t) ++n;
  }
  return n;
}

}  // namespace prop_pass_fixture
