// Front ends, request ring and upkeep of the asset caches, driven one loader
// step at a time on the test's own thread (the loader thread is not started
// here, so the ring holds exactly what the front ends queued).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "core/files/pack_file.h"
#include "engine/cache/asset_upkeep.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/cache_picture.h"
#include "engine/cache/cache_table.h"
#include "engine/cache/cache_test_util.h"
#include "engine/cache/sfx_bsi_manager.h"
#include "engine/cache/tex_cache.h"
#include "engine/device/engine_settings.h"
#include "engine/model/btf.h"
#include "engine/scene/sfx_bsi.h"
#include "support/bsi_writer.h"
#include "support/model_writer.h"
#include "support/pack_writer.h"

namespace {

// Drives the asset caches through their front ends and checks what a call answers, what it leaves
// in the request ring and what stays cached. The fixture starts in a zone, so a miss in queued
// mode answers null and adds a request; a test then calls g_bcTexMgr.LoadTexture() once per
// request to do the loader's step and repeats the call to get the object. Tests that need the
// object at once clear g_bZoneActive or pass the load-now mode. The caches, the ring and the mode
// flags are process-wide, so a loop inside a test frees what it loaded before its next round. The
// last test uses a BCCacheTable on its own, without the fixture.
class AssetCacheTest : public CacheTest {
 protected:
  void SetUp() override {
    CacheTest::SetUp();
    g_bcBodyCompoBTFMgr.SetFolder(".\\bodycompo\\");
    g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
    // Textures of group 1 are read from IMG\DOODAD, so map props find their textures there.
    g_bcDoodadBTFMgr.SetTexGroup(1);
    g_bcInvImgTexCache.SetFolder(".\\img\\invimg\\");
    g_bcGuildMarkTexCache.SetFolder(".\\GMARK\\");
    g_bcSfxBSIMgr.SetFolder(".\\img\\sfx\\");
  }

  void WriteBox(const std::string& path) { WriteFile(path, model_writer::Write(model_writer::MakeBox())); }

  // The effect file only names its model, so the box has to be stored under that same name in the
  // effect folder.
  void WriteRingEffect() {
    bsi_writer::File f;
    f.modelName = "ring";
    WriteFile("img/sfx/ring.BSI", bsi_writer::Write(f));
    WriteBox("img/sfx/ring.B3D");
  }

  // One asset of each front end, asked for with a queued mode.
  void WriteOneOfEach() {
    WriteFile("IMG/UNIT/skin.dds", "skin");
    WriteBox("bodycompo/box.B3D");
    WriteRingEffect();
    WriteFile("img/invimg/sword.DDS", "sword");
    WriteFile("GMARK/1/guild.BMP", "mark");
  }
};

// One queued call that can be repeated exactly. answersObject tells whether the call returns a
// pointer when it loads at once; the guild mark answers null there and gives its picture only
// after a loader step.
struct FrontEnd {
  const char* label;
  std::function<const void*()> ask;
  bool answersObject;
};

// The bucket comes from the caller and need not be the hash of the full name: the guild mark is
// asked for as 1\guild in the bucket of guild. What matters is that each repeat passes the same
// pair, because the lookup searches only the given bucket.
std::vector<FrontEnd> QueuedFrontEnds() {
  return {
      {"texture", [] { return (const void*)g_bcTexMgr.Load("skin.tga", Bucket("skin.tga"), 0, 2, 0); }, true},
      {"model", [] { return (const void*)g_bcBodyCompoBTFMgr.LoadBTF("box", Bucket("box"), 0, 0); }, true},
      {"effect", [] { return (const void*)g_bcSfxBSIMgr.LoadSfxBSI("ring", Bucket("ring"), 0, 0); }, true},
      {"icon", [] { return (const void*)g_bcInvImgTexCache.LoadImage("sword", Bucket("sword"), 0, 0, 0); }, true},
      {"guild mark", [] { return (const void*)g_bcGuildMarkTexCache.LoadImage("1\\guild", Bucket("guild"), 1, 0, 1); },
       false},
  };
}

TEST_F(AssetCacheTest, QueuedModeLoadsAtOnceOutsideAZoneOrWhenAssetsMustShow) {
  struct Mode {
    int zoneActive, loadNow;
  };
  // Mode{0, 0} is outside a zone; Mode{1, 1} is in a zone with g_bLoadAssetsNow set. Either one is
  // enough to bypass the ring.
  for (Mode mode : {Mode{0, 0}, Mode{1, 1}}) {
    g_bZoneActive = mode.zoneActive;
    g_bLoadAssetsNow = mode.loadNow;
    WriteOneOfEach();
    for (const FrontEnd& f : QueuedFrontEnds()) {
      SCOPED_TRACE(std::string(f.label) + " zone " + std::to_string(mode.zoneActive));
      const void* first = f.ask();
      EXPECT_EQ(first != nullptr, f.answersObject);
      // Once loaded, the same call finds the same object.
      if (first) {
        EXPECT_EQ(f.ask(), first);
      }
    }
    EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 0);
    // Without these calls the second mode would find the entries of the first and would not load
    // anything.
    g_bcTexMgr.FreeAll();
    g_bcBodyCompoBTFMgr.FreeAll();
    g_bcSfxBSIMgr.FreeAll();
    g_bcInvImgTexCache.FreeAll();
  }
}

TEST_F(AssetCacheTest, InAZoneEveryFrontEndQueuesAndAnswersNull) {
  WriteOneOfEach();
  int expected = 0;
  for (const FrontEnd& f : QueuedFrontEnds()) {
    SCOPED_TRACE(f.label);
    EXPECT_EQ(f.ask(), nullptr);
    // The managers share the ring of g_bcTexMgr, so each front end raises the same count by one.
    EXPECT_EQ(g_bcTexMgr.GetRequestCount(), ++expected);
  }
  // The loader carries them out in ring order; each later call finds its asset.
  for (int i = 0; i < expected; ++i) g_bcTexMgr.LoadTexture();
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 0);
  for (const FrontEnd& f : QueuedFrontEnds()) {
    SCOPED_TRACE(f.label);
    // answersObject is not consulted here: after its loader step the guild mark must answer a
    // picture too.
    EXPECT_NE(f.ask(), nullptr);
  }
}

// A request is taken as already waiting when its bucket, name and type all match. No files are
// written, because nothing is carried out; the fixture empties the ring afterwards.
TEST_F(AssetCacheTest, AskingTwiceQueuesOnceAndAnotherTypeQueuesASecond) {
  const int b = Bucket("wall.tga");
  EXPECT_EQ(g_bcTexMgr.Load("wall.tga", b, 0, 0, 0), nullptr);
  EXPECT_EQ(g_bcTexMgr.Load("wall.tga", b, 0, 0, 0), nullptr);
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 1);
  EXPECT_EQ(g_bcTexMgr.Load("wall.tga", b, 1, 0, 0), nullptr);
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 2);
  // Models of the same name but another file kind are other requests too.
  g_bcAniB3AMgr.LoadBTF("walk", Bucket("walk"), 1, 0);
  g_bcAniB3AMgr.LoadBTF("walk", Bucket("walk"), 1, 0);
  g_bcAniB3RMgr.LoadBTF("walk", Bucket("walk"), 2, 0);
  // The two kind 1 calls for walk add one request and the kind 2 call adds another: 2 + 1 + 1 = 4.
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 4);
}

TEST_F(AssetCacheTest, AFullRingDropsTheRequestUntilTheLoaderFreesASlot) {
  for (int i = 0; i < ASSET_RING_SLOTS; ++i) {
    // Each name must differ, or the repeats would be merged and the ring would not fill up.
    std::string name = "t" + std::to_string(i) + ".tga";
    g_bcTexMgr.Load(name.c_str(), Bucket(name), 0, 2, 0);
  }
  ASSERT_EQ(g_bcTexMgr.GetRequestCount(), ASSET_RING_SLOTS);
  WriteFile("IMG/UNIT/late.dds", "late");
  const int b = Bucket("late.tga");
  EXPECT_EQ(g_bcTexMgr.Load("late.tga", b, 0, 2, 0), nullptr);
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), ASSET_RING_SLOTS);
  // A dropped request must leave no pending mark. If it did, later calls would take it as queued
  // and the texture would not be loaded.
  EXPECT_EQ(g_bcTexMgr.IsRequestPending(b, "late.tga", 0), 0);

  g_bcTexMgr.LoadTexture();  // t0: no file, so no entry
  // A request gives up its slot even when its file is missing, so failing loads cannot block the
  // ring.
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), ASSET_RING_SLOTS - 1);
  EXPECT_EQ(g_bcTexMgr.Load("late.tga", b, 0, 2, 0), nullptr);
  EXPECT_EQ(g_bcTexMgr.IsRequestPending(b, "late.tga", 0), 1);
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), ASSET_RING_SLOTS);
}

TEST_F(AssetCacheTest, EntriesSharingABucketAreFoundByTheirOwnNames) {
  g_bZoneActive = 0;
  WriteFile("IMG/TERRAIN/alpha.dds", "a");
  WriteFile("IMG/TERRAIN/beta.dds", "b");
  // Both names are put in bucket 17 by hand, which forces a collision without searching for two
  // names of equal hash.
  BCImage* alpha = g_bcTexMgr.Load("alpha.tga", 17, 0, 0, 1);
  BCImage* beta = g_bcTexMgr.Load("beta.tga", 17, 0, 0, 1);
  ASSERT_NE(alpha, nullptr);
  ASSERT_NE(beta, nullptr);
  EXPECT_NE(alpha, beta);
  EXPECT_EQ(g_bcTexMgr.Load("alpha.tga", 17, 0, 0, 1), alpha);
  EXPECT_EQ(g_bcTexMgr.Load("beta.tga", 17, 0, 0, 1), beta);
  // The bytes show that the first entry still holds its own file after the second was added to the
  // bucket.
  EXPECT_EQ(AsFakePicture(alpha)->bytes, "a");
  EXPECT_EQ(g_bcTexMgr.GetEntryCount(), 2);

  WriteBox("bodycompo/one.B3D");
  WriteBox("bodycompo/two.B3D");
  CBTF* one = g_bcBodyCompoBTFMgr.LoadBTF("one", 5, 0, 1);
  CBTF* two = g_bcBodyCompoBTFMgr.LoadBTF("two", 5, 0, 1);
  EXPECT_NE(one, two);
  EXPECT_EQ(g_bcBodyCompoBTFMgr.LoadBTF("one", 5, 0, 1), one);
  EXPECT_EQ(g_bcBodyCompoBTFMgr.LoadBTF("two", 5, 0, 1), two);
}

// The age is the sweep tick minus the tick of the last lookup, and an entry goes only when that is
// greater than 45000. Each case loads, clears the use marks, perhaps looks the assets up again,
// and then sweeps.
TEST_F(AssetCacheTest, SweepFreesOnlyWhatWentUnusedForMoreThan45000Ticks) {
  struct Case {
    int64_t useTick;  // a lookup after the marks were cleared; -1 none
    uint32_t sweepTick;
    bool freed;
  };
  // Clearing the marks makes the last use count as tick 0, not as the load tick 10: at 45001 the
  // age is 45001 and the entry goes, whereas counted from 10 it would be 44991 and stay. With a
  // lookup at 50000, a sweep at 95000 gives exactly 45000 and keeps it, and 95001 frees it.
  const Case cases[] = {
      {-1, 45000, false},
      {-1, 45001, true},
      {50000, 95000, false},
      {50000, 95001, true},
  };
  WriteFile("img/invimg/sword.DDS", "s");
  WriteBox("bodycompo/box.B3D");
  WriteBox("doodad/tree.B3D");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweepTick);
    g_bZoneActive = 0;
    g_iClientTick = 10;
    g_bcTexMgr.Load("skin.tga", Bucket("skin.tga"), 0, 2, 1);
    g_bcBodyCompoBTFMgr.LoadBTF("box", Bucket("box"), 0, 1);
    g_bcDoodadBTFMgr.LoadBTF("tree", Bucket("tree"), 0, 1);
    g_bcInvImgTexCache.LoadImage("sword", Bucket("sword"), 0, 1, 0);
    MarkAllAssetsUnused();
    // Back in the zone, a lookup that missed would queue a request instead of silently loading the
    // asset again; the empty ring checked below shows that these lookups were hits.
    g_bZoneActive = 1;
    if (c.useTick >= 0) {
      g_iClientTick = uint32_t(c.useTick);
      g_bcTexMgr.Load("skin.tga", Bucket("skin.tga"), 0, 2, 0);
      g_bcBodyCompoBTFMgr.LoadBTF("box", Bucket("box"), 0, 0);
      g_bcDoodadBTFMgr.LoadBTF("tree", Bucket("tree"), 0, 0);
      g_bcInvImgTexCache.LoadImage("sword", Bucket("sword"), 0, 1, 0);
    }
    g_iClientTick = c.sweepTick;
    FreeUnusedAssets();
    const int left = c.freed ? 0 : 1;
    EXPECT_EQ(g_bcTexMgr.GetEntryCount(), left);
    EXPECT_EQ(g_bcBodyCompoBTFMgr.GetEntryCount(), left);
    EXPECT_EQ(g_bcInvImgTexCache.GetEntryCount(), left);
    EXPECT_EQ(g_bcDoodadBTFMgr.GetEntryCount(), 1) << "map props are left out of the sweep";
    EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 0);
    g_bcTexMgr.FreeAll();
    g_bcBodyCompoBTFMgr.FreeAll();
    g_bcDoodadBTFMgr.FreeAll();
    g_bcInvImgTexCache.FreeAll();
  }
}

TEST_F(AssetCacheTest, FreeZoneTexturesKeepsGroupsTwoToFive) {
  g_bZoneActive = 0;
  for (int group = 0; group < TEX_GROUP_COUNT; ++group) {
    std::string name = "g" + std::to_string(group) + ".tga";
    // No files are written for these names. A texture loaded now gets an entry even if its file
    // cannot be read, and entries are all that this test counts.
    ASSERT_NE(g_bcTexMgr.Load(name.c_str(), Bucket(name), 1, group, 1), nullptr);
  }
  // Groups 0 and 1 are freed, one texture each, which leaves four of the six.
  EXPECT_EQ(g_bcTexMgr.FreeZoneTextures(), 2);
  EXPECT_EQ(g_bcTexMgr.GetEntryCount(), 4);
  // In the zone a freed texture answers null and is queued, so the two missing groups show up both
  // as null answers and as two requests.
  g_bZoneActive = 1;
  for (int group = 0; group < TEX_GROUP_COUNT; ++group) {
    SCOPED_TRACE(group);
    std::string name = "g" + std::to_string(group) + ".tga";
    EXPECT_EQ(g_bcTexMgr.Load(name.c_str(), Bucket(name), 1, group, 0) != nullptr, group >= 2);
  }
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 2);
}

TEST_F(AssetCacheTest, NamesLongerThanTheFieldAreRefusedWithTheSizeWarning) {
  // The limit lies between these two lengths: 31 characters are accepted and 32 are refused.
  const std::string fits(31, 'n');
  const std::string tooLong(32, 'n');
  WriteFile("IMG/UNIT/" + fits + ".dds", "x");
  WriteBox("bodycompo/" + fits + ".B3D");
  bsi_writer::File effect;
  effect.modelName = "ring";
  WriteFile("img/sfx/" + fits + ".BSI", bsi_writer::Write(effect));
  WriteBox("img/sfx/ring.B3D");
  WriteFile("img/invimg/" + fits + ".DDS", "x");

  // The mode is a parameter because its position differs: it is the last argument for textures,
  // models and effects, but the fourth of five for icons.
  struct Case {
    const char* label;
    std::function<const void*(const std::string&, int mode)> ask;
    const char* warning;
  };
  const Case cases[] = {
      {"texture", [](const std::string& n, int m) { return (const void*)g_bcTexMgr.Load(n.c_str(), 3, 0, 2, m); },
       "TEX SIZE BIG["},
      {"model",
       [](const std::string& n, int m) { return (const void*)g_bcBodyCompoBTFMgr.LoadBTF(n.c_str(), 3, 0, m); },
       "BTF SIZE BIG["},
      {"effect", [](const std::string& n, int m) { return (const void*)g_bcSfxBSIMgr.LoadSfxBSI(n.c_str(), 3, 0, m); },
       "BTF SIZE BIG["},
      {"icon",
       [](const std::string& n, int m) { return (const void*)g_bcInvImgTexCache.LoadImage(n.c_str(), 3, 0, m, 0); },
       "BSI SIZE BIG["},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // In play a refused name is not queued either.
    g_bZoneActive = 1;
    EXPECT_EQ(c.ask(tooLong, 0), nullptr);
    EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 0);
    g_bZoneActive = 0;
    EXPECT_EQ(c.ask(tooLong, 1), nullptr);
    EXPECT_NE(JoinedErrorLogs().find(std::string(c.warning) + tooLong + "]"), std::string::npos);
    // 31 characters fill the field: cached, with the warning.
    EXPECT_NE(c.ask(fits, 1), nullptr);
    EXPECT_NE(JoinedErrorLogs().find(std::string(c.warning) + fits + "]"), std::string::npos);
  }
  // The ring checks the length itself, at its back and at its front, so a caller that skips the
  // front ends cannot store a cut-off name.
  EXPECT_EQ(g_bcTexMgr.QueueRequest(3, tooLong.c_str(), 0, 2, nullptr), 0);
  EXPECT_EQ(g_bcTexMgr.QueueRequestFront(3, tooLong.c_str(), 0, 2, nullptr), 0);
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 0);
}

TEST_F(AssetCacheTest, BucketsOutsideTheTableAnswerNull) {
  g_bZoneActive = 0;
  // Valid buckets run from 0 to CACHE_BUCKET_COUNT - 1, so these are one below, one above and far
  // beyond. A missing texture loaded now would get an empty entry in a valid bucket, so the null
  // answer comes from the range check.
  for (int bucket : {-1, CACHE_BUCKET_COUNT, 1 << 30}) {
    SCOPED_TRACE(bucket);
    EXPECT_EQ(g_bcTexMgr.Load("a.tga", bucket, 1, 2, 1), nullptr);
    EXPECT_EQ(g_bcBodyCompoBTFMgr.LoadBTF("a", bucket, 0, 1), nullptr);
    EXPECT_EQ(g_bcSfxBSIMgr.LoadSfxBSI("a", bucket, 0, 1), nullptr);
    EXPECT_EQ(g_bcInvImgTexCache.LoadImage("a", bucket, 0, 1, 0), nullptr);
  }
  EXPECT_EQ(g_bcTexMgr.GetEntryCount() + g_bcBodyCompoBTFMgr.GetEntryCount(), 0);
}

// PopRequest copies the front request but leaves it in the ring until RemoveFront is called.
// Another request can therefore be put in front between the two calls, and RemoveFront must still
// drop the one that was taken.
TEST_F(AssetCacheTest, ARequestQueuedInFrontWhileOneIsCarriedOutIsNeitherLostNorRunTwice) {
  ASSERT_EQ(g_bcTexMgr.QueueRequest(1, "a", 0, 2, nullptr), 1);
  ASSERT_EQ(g_bcTexMgr.QueueRequest(2, "c", 0, 2, nullptr), 1);
  AssetRequest current;
  ASSERT_EQ(g_bcTexMgr.PopRequest(&current), 1);
  EXPECT_STREQ(current.szName, "a");
  // While carried out it still counts as pending, so it is not queued again.
  EXPECT_EQ(g_bcTexMgr.IsRequestPending(1, "a", 0), 1);
  ASSERT_EQ(g_bcTexMgr.QueueRequestFront(3, "b", 0, 2, nullptr), 1);
  // This has to remove a, not b, although b was queued in front after a was taken. What remains is
  // b and then c.
  g_bcTexMgr.RemoveFront();
  EXPECT_EQ(g_bcTexMgr.IsRequestPending(1, "a", 0), 0);
  EXPECT_EQ(g_bcTexMgr.IsRequestPending(3, "b", 0), 1);
  std::string order;
  while (g_bcTexMgr.PopRequest(&current)) {
    order += current.szName;
    g_bcTexMgr.RemoveFront();
  }
  EXPECT_EQ(order, "bc");
}

TEST_F(AssetCacheTest, AModelThatFailsToParseIsCachedEmpty) {
  std::string box = model_writer::Write(model_writer::MakeBox());
  // Cut inside the mesh, after the frame tree has begun.
  WriteFile("bodycompo/broken.B3D", box.substr(0, box.size() / 2));
  WriteBox("bodycompo/whole.B3D");
  struct Case {
    int zoneActive;
    const char* error;
  };
  // The error text tells which path did the reading: Error2 comes from a load inside the call,
  // Error11 from the loader's step.
  for (Case c : {Case{0, "BCBTFManager::LoadBTF Error2("}, Case{1, "BCBTFManager::LoadBTF Error11("}}) {
    SCOPED_TRACE(c.error);
    g_bZoneActive = c.zoneActive;
    CBTF* broken = g_bcBodyCompoBTFMgr.LoadBTF("broken", Bucket("broken"), 0, 0);
    CBTF* whole = g_bcBodyCompoBTFMgr.LoadBTF("whole", Bucket("whole"), 0, 0);
    if (c.zoneActive) {
      EXPECT_EQ(broken, nullptr);
      // One step for each request, in the order asked: broken first, then whole. The second also
      // shows that a failed parse does not stop the loader.
      g_bcTexMgr.LoadTexture();
      g_bcTexMgr.LoadTexture();
      broken = g_bcBodyCompoBTFMgr.LoadBTF("broken", Bucket("broken"), 0, 0);
      whole = g_bcBodyCompoBTFMgr.LoadBTF("whole", Bucket("whole"), 0, 0);
    }
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(whole, nullptr);
    // The parser had already begun the frame tree, yet none of it may remain. Users of a cached
    // model must therefore expect a null root frame.
    EXPECT_EQ(broken->m_pRootFrame, nullptr);
    EXPECT_EQ(broken->m_pAniFrames, nullptr);
    EXPECT_EQ(broken->m_wAniFrameCount, 0);
    EXPECT_NE(whole->m_pRootFrame, nullptr);
    EXPECT_NE(JoinedErrorLogs().find(std::string(c.error) + ".\\bodycompo\\broken)"), std::string::npos);
    // Cached: asked again, it is not read again.
    EXPECT_EQ(g_bcBodyCompoBTFMgr.LoadBTF("broken", Bucket("broken"), 0, 0), broken);
    EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 0);
    g_bcBodyCompoBTFMgr.FreeAll();
  }
}

TEST_F(AssetCacheTest, PropModelsGetBoundsExceptFromTheFolderOnTheLoader) {
  WriteBox("doodad/tree.B3D");
  g_bZoneActive = 0;
  CBTF* now = g_bcDoodadBTFMgr.LoadBTF("tree", Bucket("tree"), 0, 1);
  ASSERT_NE(now, nullptr);
  EXPECT_GT(now->m_vMax.x - now->m_vMin.x, 0.5f);
  // The lookup below would otherwise find the model that already has bounds, and the loader's path
  // would not be tested.
  g_bcDoodadBTFMgr.FreeAll();
  g_bZoneActive = 1;
  g_bcDoodadBTFMgr.LoadBTF("tree", Bucket("tree"), 0, 0);
  g_bcTexMgr.LoadTexture();
  CBTF* queued = g_bcDoodadBTFMgr.LoadBTF("tree", Bucket("tree"), 0, 0);
  ASSERT_NE(queued, nullptr);
  EXPECT_EQ(queued->m_vMax.x - queued->m_vMin.x, 0.0f);
}

TEST_F(AssetCacheTest, AMissingIconIsNotCachedAndIsTriedAgain) {
  g_bZoneActive = 0;
  EXPECT_EQ(g_bcInvImgTexCache.LoadImage("none", Bucket("none"), 0, 1, 0), nullptr);
  EXPECT_EQ(g_bcInvImgTexCache.LoadImage("none", Bucket("none"), 0, 1, 0), nullptr);
  // Two decodes for two calls show that the failure was not remembered; an icon file that turns up
  // later can still be loaded.
  EXPECT_EQ(FakePictureDecodes(".\\img\\invimg\\none.DDS"), 2);
  EXPECT_EQ(g_bcInvImgTexCache.GetEntryCount(), 0);
  // Each failed attempt has to release the picture it created, since no entry takes ownership of
  // it.
  EXPECT_EQ(FakePicturesAlive(), 0);
}

TEST_F(AssetCacheTest, ATextureThatFailsOnTheLoaderIsQueuedAgainByTheNextCall) {
  const int b = Bucket("gone.tga");
  EXPECT_EQ(g_bcTexMgr.Load("gone.tga", b, 0, 2, 0), nullptr);
  g_bcTexMgr.LoadTexture();
  // On the loader a failed texture makes no entry, unlike a load-now call, which caches an empty
  // one. The next call is therefore a miss and queues again.
  EXPECT_EQ(g_bcTexMgr.GetEntryCount(), 0);
  EXPECT_EQ(FakePicturesAlive(), 0);
  EXPECT_EQ(g_bcTexMgr.Load("gone.tga", b, 0, 2, 0), nullptr);
  EXPECT_EQ(g_bcTexMgr.GetRequestCount(), 1);
}

TEST_F(AssetCacheTest, PicturesDecodedOnTheLoaderGetTheirTexturesOnTheMainThread) {
  WriteFile("IMG/UNIT/skin.dds", "skin");
  WriteFile("GMARK/1/guild.BMP", "mark");
  g_bcTexMgr.Load("skin.tga", Bucket("skin.tga"), 0, 2, 0);
  g_bcGuildMarkTexCache.LoadImage("1\\guild", Bucket("guild"), 1, 0, 1);
  std::thread loader([] {
    g_bcTexMgr.LoadTexture();
    g_bcTexMgr.LoadTexture();
  });
  // The join guarantees that both requests are done before the lookups below, and that the two
  // threads do not use the caches at the same time.
  loader.join();
  BCImage* pictures[] = {g_bcTexMgr.Load("skin.tga", Bucket("skin.tga"), 0, 2, 0),
                         g_bcGuildMarkTexCache.LoadImage("1\\guild", Bucket("guild"), 1, 0, 1)};
  for (BCImage* p : pictures) {
    ASSERT_NE(p, nullptr);
    FakeCachePicture* fake = AsFakePicture(p);
    EXPECT_NE(fake->decodeThread, std::this_thread::get_id());
    // The lookup that first finds a decoded picture finishes it, on the calling thread, and it
    // must do so just once.
    EXPECT_EQ(fake->finished, 1);
    EXPECT_EQ(fake->finishThread, std::this_thread::get_id());
    EXPECT_EQ(fake->how, CACHE_PIC_FILE_WITH_SCALE);
  }
  EXPECT_EQ(AsFakePicture(pictures[0])->source, ".\\IMG\\UNIT\\skin.dds");
  EXPECT_EQ(AsFakePicture(pictures[1])->source, ".\\GMARK\\1\\guild.BMP");
}

TEST_F(AssetCacheTest, GuildMarksAndIconsAreQueuedInFrontOfWaitingRequests) {
  g_bcTexMgr.Load("wall.tga", Bucket("wall.tga"), 0, 0, 0);
  g_bcInvImgTexCache.LoadImage("sword", Bucket("sword"), 0, 0, 0);
  g_bcGuildMarkTexCache.LoadImage("1\\guild", Bucket("guild"), 1, 0, 1);
  AssetRequest r;
  std::string kinds;
  while (g_bcTexMgr.PopRequest(&r)) {
    kinds += std::to_string(r.iKind) + "/" + std::to_string(r.iGroup) + " ";
    g_bcTexMgr.RemoveFront();
  }
  // The pairs are kind/group. Both later requests went to the front, so the ring runs in reverse
  // order of asking: guild mark, icon, then the wall texture.
  EXPECT_EQ(kinds, "401/6 300/5 0/0 ");
}

TEST_F(AssetCacheTest, AnEffectRequestOfAnotherSubKindCachesAnEmptyEffect) {
  EXPECT_EQ(g_bcSfxBSIMgr.LoadSfxBSI("spark", Bucket("spark"), 1, 0), nullptr);
  g_bcTexMgr.LoadTexture();
  BCSfxBSI* effect = g_bcSfxBSIMgr.LoadSfxBSI("spark", Bucket("spark"), 1, 0);
  ASSERT_NE(effect, nullptr);
  // No file was written for spark; the entry exists with no parts, so code that walks an effect
  // must accept a count of zero with a null array.
  EXPECT_EQ(effect->m_byPartCount, 0);
  EXPECT_EQ(effect->m_pParts, nullptr);
}

TEST_F(AssetCacheTest, AnEffectThatDoesNotLoadIsNotCached) {
  g_bZoneActive = 0;
  EXPECT_EQ(g_bcSfxBSIMgr.LoadSfxBSI("none", Bucket("none"), 0, 0), nullptr);
  EXPECT_NE(JoinedErrorLogs().find("BCSfxBSIManager::LoadSfxBSI Error1(.\\img\\sfx\\none)"), std::string::npos);
  // An effect that cannot be loaded leaves no entry, in contrast to a model that fails to parse,
  // which is cached empty.
  EXPECT_EQ(g_bcSfxBSIMgr.GetEntryCount(), 0);
  WriteRingEffect();
  EXPECT_NE(g_bcSfxBSIMgr.LoadSfxBSI("ring", Bucket("ring"), 0, 0), nullptr);
}

TEST_F(AssetCacheTest, PackedTexturesReadTheDdsEntryOfTheirGroup) {
  WritePackPair("IMG/UNIT/unit0.pak", {{"skin.dds", "packed skin"}});
  BCPackFile pack;
  ASSERT_EQ(pack.Open(".\\IMG\\UNIT\\unit0.pak"), 1);
  // The table keeps a plain pointer to this local pack, so the slot has to be cleared before the
  // test returns.
  g_bcPackTable[PACK_GROUP_UNIT_IMAGE][0] = &pack;
  g_bPackedMode = 1;
  g_bZoneActive = 0;
  BCImage* skin = g_bcTexMgr.Load("skin.tga", Bucket("skin.tga"), 0, 2, 1);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(AsFakePicture(skin)->bytes, "packed skin");
  EXPECT_EQ(AsFakePicture(skin)->how, CACHE_PIC_MEMORY_EX);
  // A name the packs lack is cached empty and not read again.
  BCImage* absent = g_bcTexMgr.Load("none.tga", Bucket("none.tga"), 0, 2, 1);
  ASSERT_NE(absent, nullptr);
  // The entry holds a picture that was never decoded, so a non-null answer does not mean that
  // there is an image.
  EXPECT_EQ(AsFakePicture(absent)->decoded, 0);
  EXPECT_EQ(g_bcTexMgr.Load("none.tga", Bucket("none.tga"), 0, 2, 1), absent);
  g_bcTexMgr.FreeAll();
  g_bcPackTable[PACK_GROUP_UNIT_IMAGE][0] = nullptr;
}

TEST_F(AssetCacheTest, OpenAllPacksStopsAtTheFirstPackThatDoesNotOpen) {
  // The temporary folder holds no packs, so the first one tried already fails, and its table slot
  // must stay null.
  EXPECT_EQ(OpenAllPacks(), 0);
  EXPECT_NE(JoinedErrorLogs().find("Cannot Open[.\\IMG\\DOODAD\\doodad0.pak]"), std::string::npos);
  EXPECT_EQ(g_bcPackTable[PACK_GROUP_DOODAD_IMAGE][0], nullptr);
}

TEST_F(AssetCacheTest, TheSharedTexturesAreTheModelTextureSource) {
  g_bZoneActive = 0;
  WriteFile("IMG/DOODAD/bark.dds", "bark");
  ModelTextureSourceFn source = GetModelTextureSource();
  ASSERT_EQ(source, &LoadSharedTexture);
  // The last argument is the texture group, not a load mode: group 1 leads to IMG\DOODAD, while
  // group 0 is read from IMG\TERRAIN.
  BCImage* bark = source("bark.tga", Bucket("bark.tga"), 0, 1);
  ASSERT_NE(bark, nullptr);
  EXPECT_EQ(AsFakePicture(bark)->source, ".\\IMG\\DOODAD\\bark.dds");
}

}  // namespace

namespace {
int g_iDestroyedInts = 0;
// Counting the deletes lets the test see when the table disposes of an object it was given.
void DestroyInt(int* p) {
  ++g_iDestroyedInts;
  delete p;
}
}  // namespace

// Insert takes ownership of the object in every case, even when the name is already present, so
// the caller must go on with the entry's object and not with the pointer it passed.
TEST(CacheTableTest, InsertingANameTwiceKeepsTheFirstObject) {
  g_iDestroyedInts = 0;
  BCCacheTable<int> table(DestroyInt);
  int* first = new int(1);
  CacheEntry<int>* e = table.Insert(5, "a.dds", first, 2, 0, 10);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_pObject, first);
  // The second object of the name goes; the first entry is answered as is.
  CacheEntry<int>* again = table.Insert(5, "a.dds", new int(2), 3, 1, 20);
  EXPECT_EQ(again, e);
  EXPECT_EQ(again->m_pObject, first);
  // The second call passed 1 for this flag, but the existing entry keeps the 0 it was made with.
  EXPECT_EQ(again->m_bFinished, 0);
  EXPECT_EQ(g_iDestroyedInts, 1);
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.Find(5, "a.dds", 30)->m_pObject, first);
  // Another bucket or another name is another entry.
  EXPECT_NE(table.Insert(6, "a.dds", new int(3), 0, 1, 0), e);
  EXPECT_NE(table.Insert(5, "b.dds", new int(4), 0, 1, 0), e);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.FreeAll(), 3);
  // One duplicate was destroyed by Insert and the three entries by FreeAll, which makes four
  // objects, each deleted once.
  EXPECT_EQ(g_iDestroyedInts, 4);
}
