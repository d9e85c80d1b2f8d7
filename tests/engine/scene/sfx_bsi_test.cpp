// Special-effect files: reading parts and pictures from a folder or a pack,
// refusing damaged files, writing back, frames, billboards and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "core/files/file_access.h"
#include "engine/batch/render_batch.h"
#include "engine/cache/cache_picture.h"
#include "engine/cache/cache_test_util.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/btf.h"
#include "engine/model/btf_frame.h"
#include "engine/model/model_buffer_target.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sfx_bsi.h"
#include "platform/gfx/gfx_null_device.h"
#include "support/bsi_writer.h"
#include "support/model_writer.h"

namespace {

// Writes effect files, box models and picture bytes into a test folder, loads them into BCSfxBSI
// objects and checks the resulting fields. Fake pictures remember their bytes and source, which
// shows what was fetched and who frees it. Most tests work on the effect object alone;
// SfxBSIDrawTest adds a null graphics device for those that record draws or go through the batch
// and particle hooks. The effect manager, the zone flag and the hook tables are globals, so tests
// set the ones they depend on.
class SfxBSITest : public CacheTest {
 protected:
  std::string Box() { return model_writer::Write(model_writer::MakeBox()); }
};

TEST_F(SfxBSITest, ATwoPartRingReadsRing0AndRing1FromItsFolder) {
  bsi_writer::File f;
  f.partCount = 2;
  f.modelName = "ring";
  WriteFile("img/sfx/ring.BSI", bsi_writer::Write(f));
  WriteFile("img/sfx/ring0.B3D", Box());
  WriteFile("img/sfx/ring1.B3D", Box());
  g_bZoneActive = 0;
  g_bcSfxBSIMgr.SetFolder(".\\img\\sfx\\");
  BCSfxBSI* ring = g_bcSfxBSIMgr.LoadSfxBSI("ring", Bucket("ring"), 0, 0);
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->m_byPartCount, 2);
  EXPECT_NE(ring->m_pParts[0].m_pRootFrame, nullptr);
  EXPECT_NE(ring->m_pParts[1].m_pRootFrame, nullptr);
  EXPECT_EQ(ring->m_pfnPartTextureLoader,
            g_bcSfxBSIMgr.LoadSfxBSI("ring", Bucket("ring"), 0, 0)->m_pfnPartTextureLoader);

  // Without ring1 the effect does not load; a one-part effect reads "ring".
  BCSfxBSI missing;
  WriteFile("fx2/ring.BSI", bsi_writer::Write(f));
  WriteFile("fx2/ring0.B3D", Box());
  // Loading from a folder is strict: with ring0 present and ring1 absent the whole effect fails.
  // Loading from memory, tested further down, tolerates an absent part.
  EXPECT_EQ(missing.Load(".\\fx2\\ring", ".\\fx2\\"), 0);
  f.partCount = 1;
  WriteFile("fx3/ring.BSI", bsi_writer::Write(f));
  WriteFile("fx3/ring.B3D", Box());
  BCSfxBSI single;
  // The extension in the path is replaced, so "ring.xyz" still opens ring.BSI. The second argument
  // is the folder in which the part models are looked up.
  EXPECT_EQ(single.Load(".\\fx3\\ring.xyz", ".\\fx3\\"), 1);
  EXPECT_NE(single.m_pParts[0].m_pRootFrame, nullptr);
}

TEST_F(SfxBSITest, AFileWithoutScrollsOrPicturesHasNoPerFrameArrays) {
  bsi_writer::File f;
  f.frameCount = 4;
  f.modelName = "flash";
  // Picture names are stored although the picture count stays zero, to show that a name alone
  // creates no picture table.
  f.pictureName = "unused";
  f.pictureExt = "tga";
  WriteFile("fx/flash.BSI", bsi_writer::Write(f));
  WriteFile("fx/flash.B3D", Box());
  BCSfxBSI e;
  ASSERT_EQ(e.Load(".\\fx\\flash", ".\\fx\\"), 1);
  EXPECT_EQ(e.m_pScrollU, nullptr);
  EXPECT_EQ(e.m_pScrollV, nullptr);
  EXPECT_EQ(e.m_pPictureIndex, nullptr);
  EXPECT_EQ(e.m_ppPictures, nullptr);
  // The value is planted on the part before the draw. With no scroll arrays, Draw must leave it as
  // it is instead of writing zero over it.
  e.m_pParts[0].m_fTexScrollU = 0.25f;
  e.SetFrame(3);
  e.Draw(0);
  EXPECT_EQ(e.m_pParts[0].m_fTexScrollU, 0.25f);
  EXPECT_EQ(e.m_pParts[0].m_bOverrideTexture, 0);
}

TEST_F(SfxBSITest, ScrollsAndPicturesAreReadPerFrame) {
  bsi_writer::File f;
  f.kind = 7;
  f.billboard = 4;
  f.spare = 9;
  f.frameCount = 3;
  f.modelName = "wave";
  f.scrollU = {0.0f, 0.5f, 1.0f};
  f.scrollV = {0.0f, 0.0f, -0.25f};
  f.pictureCount = 2;
  f.pictureIndex = {0, 1, 0};
  f.pictureName = "wave";
  f.pictureExt = "tga";
  WriteFile("fx/wave.BSI", bsi_writer::Write(f));
  WriteFile("fx/wave.B3D", Box());
  WriteFile("fx/wave0.tga", "picture 0");  // wave1.tga is missing and stays empty
  BCSfxBSI e;
  ASSERT_EQ(e.Load(".\\fx\\wave", ".\\fx\\"), 1);
  EXPECT_EQ(e.m_byKind, 7);
  EXPECT_EQ(e.m_byBillboard, 4);
  EXPECT_EQ(e.m_bySpare, 9);
  ASSERT_NE(e.m_pScrollU, nullptr);
  EXPECT_EQ(e.m_pScrollU[1], 0.5f);
  EXPECT_EQ(e.m_pScrollV[2], -0.25f);
  EXPECT_EQ(e.m_pPictureIndex[1], 1);
  ASSERT_NE(e.m_ppPictures, nullptr);
  EXPECT_EQ(AsFakePicture(e.m_ppPictures[0])->bytes, "picture 0");
  EXPECT_EQ(AsFakePicture(e.m_ppPictures[0])->source, ".\\fx\\wave0.tga");
  // A missing picture does not fail the load: its slot still holds a picture object, only one that
  // never decoded.
  EXPECT_EQ(AsFakePicture(e.m_ppPictures[1])->decoded, 0);
  e.SetFrame(2);
  // Draw is what copies the current frame onto the part. Frame 2 gives scrollU[2] = 1.0 and
  // scrollV[2] = -0.25, and its picture 0 switches the texture override on.
  e.Draw(0);
  EXPECT_EQ(e.m_pParts[0].m_fTexScrollU, 1.0f);
  EXPECT_EQ(e.m_pParts[0].m_fTexScrollV, -0.25f);
  EXPECT_EQ(e.m_pParts[0].m_bOverrideTexture, 1);
}

TEST_F(SfxBSITest, DamagedFilesAreRefused) {
  // The intact file that each case copies and then damages in one respect, so a refusal can be put
  // down to that change.
  bsi_writer::File good;
  good.frameCount = 2;
  good.modelName = "m";
  good.scrollU = {1, 2};
  good.pictureCount = 1;
  good.pictureIndex = {0, 0};
  good.pictureName = "p";
  good.pictureExt = "dds";
  WriteFile("fx/m.B3D", Box());

  struct Case {
    const char* label;
    std::function<void(bsi_writer::File*)> damage;
    bool loads;
  };
  const Case cases[] = {
      {"as written", [](bsi_writer::File*) {}, true},
      {"model name filling its field", [](bsi_writer::File* f) { f->modelName = std::string(39, 'm'); }, true},
      {"model name past its field", [](bsi_writer::File* f) { f->modelName = std::string(40, 'm'); }, false},
      {"model name of 40 without its zero",
       [](bsi_writer::File* f) {
         f->modelName = std::string(40, 'm');
         // Stating a length of 40 leaves out the terminating zero. A test of the length against a
         // limit of 40 would accept it, yet the name would have no end; 39 characters plus the
         // zero is the longest that loads.
         f->modelNameLength = 40;
       },
       false},
      {"picture name past its field", [](bsi_writer::File* f) { f->pictureName = std::string(40, 'p'); }, false},
      {"extension past its field", [](bsi_writer::File* f) { f->pictureExt = std::string(10, 'e'); }, false},
      {"extension filling its field", [](bsi_writer::File* f) { f->pictureExt = std::string(9, 'e'); }, true},
      {"no frame",
       [](bsi_writer::File* f) {
         // The per-frame arrays are emptied along with the count, so the file stays consistent and
         // the zero frame count is the only thing wrong with it.
         f->frameCount = 0;
         f->scrollU.clear();
         f->pictureIndex.clear();
       },
       false},
      {"no part", [](bsi_writer::File* f) { f->partCount = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    bsi_writer::File f = good;
    c.damage(&f);
    // The model has to exist under the changed name as well, or the load would fail for a missing
    // part and the name check would go untested. Pictures need no such file because a missing one
    // is tolerated.
    if (f.modelName != "m") WriteFile("fx/" + f.modelName + ".B3D", Box());
    WriteFile("fx/e.BSI", bsi_writer::Write(f));
    BCSfxBSI e;
    EXPECT_EQ(e.Load(".\\fx\\e", ".\\fx\\"), c.loads ? 1 : 0);
    if (c.loads) {
      EXPECT_STREQ(e.m_szModelName, f.modelName.c_str());
    }
  }

  // Every cut short of the whole file is refused, from a file or memory.
  const std::string whole = bsi_writer::Write(good);
  // Runs from the empty file up to one byte short of the whole, so a cut inside each field and
  // between fields is covered.
  for (size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    WriteFile("fx/cut.BSI", whole.substr(0, n));
    BCSfxBSI fromFile, fromMemory;
    EXPECT_EQ(fromFile.Load(".\\fx\\cut", ".\\fx\\"), 0);
    // This reader finds nothing, which by itself does not fail a load from memory, so the refusal
    // must come from the cut image.
    auto reader = [](const char*, int, uint32_t*) -> uint8_t* { return nullptr; };
    EXPECT_EQ(fromMemory.LoadFromMemory(reinterpret_cast<const uint8_t*>(whole.data()), uint32_t(n), reader, 3), 0);
  }
}

// A pack stand-in for LoadFromMemory: names to bytes, and what was asked.
std::map<std::string, std::string> g_packed;
std::vector<std::string> g_asked;
// Returns a new[] array that the caller then owns, or null for an unknown name, in which case size
// is left untouched. The reported size leaves out the extra byte allocated at the end.
uint8_t* ReadPacked(const char* name, int group, uint32_t* size) {
  // The request is noted before the lookup, so names the pack lacks show up in the order check
  // too.
  g_asked.push_back(std::string(name) + "@" + std::to_string(group));
  auto it = g_packed.find(name);
  if (it == g_packed.end()) return nullptr;
  uint8_t* bytes = new uint8_t[it->second.size() + 1];
  std::memcpy(bytes, it->second.data(), it->second.size());
  *size = uint32_t(it->second.size());
  return bytes;
}

TEST_F(SfxBSITest, FromMemoryPartsAndPicturesComeThroughTheReader) {
  bsi_writer::File f;
  f.partCount = 3;
  // The extension in the stored name is dropped before the part number is added: "ring.b3d"
  // becomes "ring0.B3D", not "ring.b3d0".
  f.modelName = "ring.b3d";
  f.pictureCount = 2;
  f.pictureIndex = {1};
  f.pictureName = "glow";
  f.pictureExt = "dds";
  g_packed = {{"ring0.B3D", Box()}, {"ring2.B3D", Box()}, {"glow1.dds", "glow one"}};
  g_asked.clear();
  const std::string image = bsi_writer::Write(f);
  BCSfxBSI e;
  ASSERT_EQ(e.LoadFromMemory(reinterpret_cast<const uint8_t*>(image.data()), uint32_t(image.size()), ReadPacked, 3), 1);
  // Parts are asked for first and pictures second, each in number order, and the group 3 given to
  // LoadFromMemory reaches every request unchanged.
  EXPECT_EQ(g_asked,
            (std::vector<std::string>{"ring0.B3D@3", "ring1.B3D@3", "ring2.B3D@3", "glow0.dds@3", "glow1.dds@3"}));
  EXPECT_NE(e.m_pParts[0].m_pRootFrame, nullptr);
  EXPECT_EQ(e.m_pParts[1].m_pRootFrame, nullptr) << "a part the pack lacks stays empty";
  EXPECT_NE(e.m_pParts[2].m_pRootFrame, nullptr);
  EXPECT_EQ(AsFakePicture(e.m_ppPictures[1])->bytes, "glow one");
  EXPECT_EQ(AsFakePicture(e.m_ppPictures[1])->how, CACHE_PIC_MEMORY);

  // A packed part that does not parse fails the effect.
  g_packed["ring1.B3D"] = "not a model";
  BCSfxBSI bad;
  // An absent part is skipped, but one that is present and unreadable is an error, so this load
  // returns 0 where the one above returned 1.
  EXPECT_EQ(bad.LoadFromMemory(reinterpret_cast<const uint8_t*>(image.data()), uint32_t(image.size()), ReadPacked, 3),
            0);
}

TEST_F(SfxBSITest, SaveWritesBackTheFileItRead) {
  bsi_writer::File f;
  f.kind = 2;
  f.billboard = 5;
  f.spare = 4;
  f.frameCount = 3;
  f.modelName = "orb";
  f.scrollU = {0.0f, 0.125f, 0.25f};
  f.pictureCount = 2;
  f.pictureIndex = {0, 1, 1};
  f.pictureName = "orb";
  f.pictureExt = "tga";
  WriteFile("fx/orb.B3D", Box());
  WriteFile("fx/orb.BSI", bsi_writer::Write(f));
  BCSfxBSI e;
  ASSERT_EQ(e.Load(".\\fx\\orb", ".\\fx\\"), 1);
  ASSERT_EQ(e.Save(".\\out\\copy.any"), 0) << "no such folder";
  // Save also replaces the extension, so the result lands in copy.BSI, and it must match the
  // writer's output byte for byte.
  ASSERT_EQ(e.Save(".\\copy.any"), 1);
  EXPECT_EQ(ReadFile("copy.BSI"), bsi_writer::Write(f));

  // An all-zero scroll block comes back absent.
  bsi_writer::File zero = f;
  zero.scrollV = {0.0f, 0.0f, 0.0f};
  WriteFile("fx/orb.BSI", bsi_writer::Write(zero));
  BCSfxBSI z;
  ASSERT_EQ(z.Load(".\\fx\\orb", ".\\fx\\"), 1);
  ASSERT_NE(z.m_pScrollV, nullptr);
  ASSERT_EQ(z.Save(".\\zero"), 1);
  // The block was in memory after the load, so it is Save that leaves it out. The expected bytes
  // are therefore those of f, which has no V scroll, not those of the file just read.
  EXPECT_EQ(ReadFile("zero.BSI"), bsi_writer::Write(f));
}

TEST_F(SfxBSITest, FramesStayInsideTheCount) {
  BCSfxBSI e;
  e.m_wFrameCount = 4;
  struct Case {
    int set;
    int expect;
  };
  // The cases run in order on one effect, and an out-of-range frame is ignored rather than
  // clamped: after 2, both 4 (equal to the count) and -1 leave the frame at 2.
  for (Case c : {Case{2, 2}, Case{4, 2}, Case{-1, 2}, Case{3, 3}, Case{0, 0}}) {
    e.SetFrame(c.set);
    EXPECT_EQ(e.m_wFrame, c.expect) << c.set;
  }
  e.SetFrame(3);
  // Stepping on from the last frame, 3 of 4, wraps to 0.
  EXPECT_EQ(e.NextFrame(), 0);
  EXPECT_EQ(e.NextFrame(), 1);
  // With no frames NextFrame returns 0 and leaves the stored frame at 1, so it must not take a
  // remainder by the count.
  e.m_wFrameCount = 0;
  EXPECT_EQ(e.NextFrame(), 0);
  EXPECT_EQ(e.m_wFrame, 1);
}

// Takes the three direction components of a matrix row. In the orientations below, row 0 is right,
// row 1 is up and row 2 points towards the viewer.
Vec3 Row(const Mat4& m, int i) { return Vec3{m.m[i][0], m.m[i][1], m.m[i][2]}; }

TEST_F(SfxBSITest, BillboardsTurnTowardsTheViewer) {
  BCSfxBSI e;
  e.m_vPivot = Vec3{1, 0, 1};
  for (float height : {0.0f, 5.0f, -20.0f}) {
    SCOPED_TRACE(height);
    // The viewer is (0, height, 10) away from the pivot. The upright kind ignores the height and
    // stays vertical, while the facing kind uses the full direction: for height 5 the length is
    // about 11.18, so row 2 has y near 0.447 and z near 0.894.
    e.m_vViewer = Vec3{1, height, 11};
    e.m_byBillboard = BSI_BILLBOARD_UPRIGHT;
    Mat4 upright = e.GetOrientation();
    EXPECT_NEAR(Row(upright, 1).y, 1.0f, 1e-6f);
    EXPECT_NEAR(Row(upright, 2).y, 0.0f, 1e-6f);
    EXPECT_NEAR(Row(upright, 0).x, 1.0f, 1e-6f);  // right = up x (0, 0, 1)
    e.m_byBillboard = BSI_BILLBOARD_FACE;
    Mat4 face = e.GetOrientation();
    const float len = std::sqrt(height * height + 100.0f);
    EXPECT_NEAR(Row(face, 2).y, height / len, 1e-5f) << "kind 3 tilts towards the viewer";
    EXPECT_NEAR(Row(face, 2).z, 10.0f / len, 1e-5f);
  }
  e.m_byBillboard = 0;
  Mat4 none = e.GetOrientation();
  EXPECT_EQ(Row(none, 0).x, 1.0f);
  EXPECT_EQ(Row(none, 2).z, 1.0f);
  // The part's matrix moves the oriented effect to the pivot.
  Mat4 draw = e.GetDrawMatrix();
  EXPECT_EQ(draw.m[3][0], 1.0f);
  EXPECT_EQ(draw.m[3][2], 1.0f);
}

TEST_F(SfxBSITest, ACopySharesPicturesAndLeavesThemToItsSource) {
  bsi_writer::File f;
  f.frameCount = 2;
  f.modelName = "orb";
  f.scrollU = {0.5f, 1.0f};
  f.pictureCount = 2;
  f.pictureIndex = {0, 1};
  f.pictureName = "orb";
  f.pictureExt = "tga";
  WriteFile("fx/orb.B3D", Box());
  WriteFile("fx/orb.BSI", bsi_writer::Write(f));
  WriteFile("fx/orb0.tga", "zero");
  auto* source = new BCSfxBSI;
  ASSERT_EQ(source->Load(".\\fx\\orb", ".\\fx\\"), 1);
  source->m_byDrawnPart = 0;
  // The copy gets its own scroll arrays and parts, so it can be posed apart from its source, but
  // it points to the same picture table.
  BCSfxBSI* copy = source->Clone(0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_ppPictures, source->m_ppPictures);
  EXPECT_NE(copy->m_pScrollU, source->m_pScrollU);
  EXPECT_EQ(copy->m_pScrollU[1], 1.0f);
  EXPECT_NE(copy->m_pParts, source->m_pParts);
  EXPECT_NE(copy->m_pParts[0].m_pRootFrame, nullptr);
  EXPECT_EQ(copy->m_dwFlags & BSI_FLAG_COPY, BSI_FLAG_COPY);
  // Still two after cloning: one for orb0.tga and one for the missing orb1.tga, which has an
  // object all the same.
  EXPECT_EQ(FakePicturesAlive(), 2);
  // The copy goes first because the source frees the pictures; a copy that outlived its source
  // would hold a dangling table.
  delete copy;
  EXPECT_EQ(FakePicturesAlive(), 2);
  EXPECT_EQ(AsFakePicture(source->m_ppPictures[0])->bytes, "zero");
  delete source;
  EXPECT_EQ(FakePicturesAlive(), 0);
}

TEST_F(SfxBSITest, AuthoringBuildsAnEffectFromAModel) {
  WriteFile("tools/spin.B3D", Box());
  // The pictures sit in the working folder because SetPictures drops the folder of the path it
  // gets: ".\\x\\spin.tga" is split into "spin" and "tga", then numbered to spin0.tga and
  // spin1.tga.
  WriteFile("spin0.tga", "a");
  WriteFile("spin1.tga", "b");
  BCSfxBSI e;
  ASSERT_EQ(e.LoadModelAsEffect(".\\tools\\spin", 4), 1);
  EXPECT_STREQ(e.m_szModelName, "spin");
  EXPECT_EQ(e.m_wFrameCount, 4);
  e.SetFrameScroll(0.5f, 0.25f, 9);  // past the end: the last frame
  EXPECT_EQ(e.m_pScrollU[3], 0.5f);
  EXPECT_EQ(e.m_pScrollV[3], 0.25f);
  ASSERT_EQ(e.SetPictures(2, ".\\x\\spin.tga"), 1);
  EXPECT_STREQ(e.m_szPictureName, "spin");
  EXPECT_STREQ(e.m_szPictureExt, "tga");
  EXPECT_EQ(AsFakePicture(e.m_ppPictures[1])->bytes, "b");
  EXPECT_EQ(e.m_pPictureIndex[3], 1);
  // The arguments are picture, then frame. Frame 3 held picture 1 until now, so the zero is a
  // visible change that must also survive the save and reload.
  e.SetFramePicture(0, 3);
  EXPECT_EQ(e.m_pPictureIndex[3], 0);
  ASSERT_EQ(e.Save(".\\spin"), 1);
  BCSfxBSI back;
  // The effect file stores the model's name and not its geometry, and the authored model lives in
  // tools, so a copy is put where the reload looks.
  WriteFile("spin.B3D", Box());
  ASSERT_EQ(back.Load(".\\spin", ""), 1);
  EXPECT_EQ(back.m_wFrameCount, 4);
  EXPECT_EQ(back.m_pScrollU[3], 0.5f);
  EXPECT_EQ(back.m_pPictureIndex[3], 0);
}

TEST_F(SfxBSITest, GeometryCountsNeedAPart) {
  BCSfxBSI empty;
  // Starting from 5 shows that the counts are overwritten with zero even when the call fails, so
  // callers never add up stale numbers.
  int a = 5, b = 5, c = 5;
  EXPECT_EQ(empty.GetGeometryCounts(0, &a, &b, &c), 0);
  EXPECT_EQ(a + b + c, 0);
  EXPECT_EQ(empty.GetBatchSubset(0, 0), nullptr);

  bsi_writer::File f;
  f.modelName = "box";
  WriteFile("fx/box.B3D", Box());
  WriteFile("fx/box.BSI", bsi_writer::Write(f));
  BCSfxBSI e;
  ASSERT_EQ(e.Load(".\\fx\\box", ".\\fx\\"), 1);
  ASSERT_EQ(e.GetGeometryCounts(0, &a, &b, &c), 1);
  EXPECT_EQ(a, 8);
  EXPECT_EQ(b, 12);
  EXPECT_EQ(c, 1);
  EXPECT_NE(e.GetBatchSubset(0, 0), nullptr);
  EXPECT_EQ(e.GetBatchSubset(1, 0), nullptr);
}

}  // namespace

namespace {

// Handed to the device layer as its API factory, so device creation yields a recording null
// device.
GfxApi* MakeNullApi() { return new GfxNullApi(GfxNullAdapter::Typical()); }

class SfxBSIDrawTest : public SfxBSITest {
 protected:
  // The order matters: the factory has to be in place before the API is created, and the shared
  // quad buffers come last because they need the device. SDL's dummy video driver lets this run
  // without a display.
  void SetUp() override {
    SfxBSITest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeNullApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
  }
  // The cast holds because SetUp installed the null API, whose device is a GfxNullDevice.
  GfxNullDevice* Device() { return static_cast<GfxNullDevice*>(g_pD3DDevice); }
};

TEST_F(SfxBSIDrawTest, DrawPosesTheFirstPartAndFetchesItsTextureByName) {
  bsi_writer::File f;
  f.frameCount = 2;
  f.modelName = "ring";
  f.partCount = 2;
  f.scrollU = {0.5f, 0.75f};
  WriteFile("img/sfx/ring.BSI", bsi_writer::Write(f));
  WriteFile("img/sfx/ring0.B3D", Box());
  WriteFile("img/sfx/ring1.B3D", Box());
  g_bcSfxBSIMgr.SetFolder(".\\img\\sfx\\");
  g_bZoneActive = 0;
  BCSfxBSI* effect = g_bcSfxBSIMgr.LoadSfxBSI("ring", Bucket("ring"), 0, 0);
  ASSERT_NE(effect, nullptr);
  g_bZoneActive = 1;
  effect->m_vViewer = Vec3{0, 0, 10};
  effect->m_vPivot = Vec3{2, 0, 0};
  effect->m_dwDrawFlags = 0x40;
  effect->SetFrame(1);
  for (int batched : {0, 1}) {
    SCOPED_TRACE(batched);
    // Clearing the record keeps the first pass's draws from satisfying the check for the second.
    // Both ways of drawing must leave the first part with the same frame 1 scroll, flags and pivot
    // translation.
    Device()->ClearRecord();
    effect->Draw(batched);
    EXPECT_FALSE(Device()->Draws().empty());
    const CBTF& part = effect->m_pParts[0];
    EXPECT_EQ(part.m_fTexScrollU, 0.75f);
    EXPECT_EQ(part.m_dwDrawFlags, 0x40u);
    EXPECT_EQ(part.m_matWorld.m[3][0], 2.0f);
    EXPECT_EQ(effect->m_pParts[1].m_dwDrawFlags, 0u) << "only the first part is drawn";
  }
  // The batched draw asked the shared textures for the part's material, an
  // effect texture, which in play is queued for the loader.
  EXPECT_EQ(g_bcTexMgr.IsRequestPending(Bucket("Box.tga"), "Box.tga", 0), 1);
}

}  // namespace

namespace {

TEST_F(SfxBSIDrawTest, BatchesAndEmittersReachEffectsThroughTheirEntries) {
  ASSERT_NE(g_renderBatchSfxHooks.pfnWrite, nullptr);
  ASSERT_NE(g_renderBatchSfxHooks.pfnMeasure, nullptr);
  bsi_writer::File f;
  f.frameCount = 2;
  f.modelName = "box";
  f.scrollU = {0.0f, 0.5f};
  f.pictureCount = 1;
  f.pictureIndex = {0, 0};
  f.pictureName = "cell";
  f.pictureExt = "tga";
  WriteFile("fx/box.B3D", Box());
  WriteFile("fx/box.BSI", bsi_writer::Write(f));
  BCSfxBSI e;
  ASSERT_EQ(e.Load(".\\fx\\box", ".\\fx\\"), 1);
  uint32_t mv = 0, mf = 0;
  // The measured 8 vertices and 12 faces must match what the write below reports, since a batch
  // that trusted a wrong measure would reserve the wrong space.
  g_renderBatchSfxHooks.pfnMeasure(&e, nullptr, nullptr, &mv, &mf);
  ModelArrayBufferTarget target(64, 64);
  SetModelBufferTarget(&target);
  int v = 0, t = 0;
  EXPECT_EQ(g_renderBatchSfxHooks.pfnWrite(&e, nullptr, nullptr, 0, 0, &v, &t), 1);
  // The target is a local object, so the global pointer is cleared before it can dangle.
  SetModelBufferTarget(nullptr);
  EXPECT_EQ(v, 8);
  EXPECT_EQ(t, 12);
  EXPECT_EQ(mv, 8u);
  EXPECT_EQ(mf, 12u);

  const float* u = nullptr;
  const float* vv = nullptr;
  int frames = 0;
  // The hook hands out the effect's own arrays rather than copies, so the pointers are good only
  // while the effect lives. The V array is null because the file has no V scroll.
  g_particleSheetHooks.pfnSheetFrames(&e, &u, &vv, &frames);
  EXPECT_EQ(u, e.m_pScrollU);
  EXPECT_EQ(vv, nullptr);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(g_particleSheetHooks.pfnSheetFirstPicture(&e), e.m_ppPictures[0]);
}

}  // namespace
