// The loader thread against a main thread that looks everything up every
// frame, as in play: nothing is lost, nothing is loaded twice, and device
// work stays on the main thread. Meant to be run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/cache/btf_manager.h"
#include "engine/cache/cache_test_util.h"
#include "engine/model/btf.h"
#include "platform/system/clock.h"
#include "support/model_writer.h"

namespace {

class LoaderThreadTest : public CacheTest {};

TEST_F(LoaderThreadTest, ThousandTexturesQueuedWhileLookedUpEveryFrameLoadOnceEach) {
  constexpr int kTextures = 1000;
  constexpr int kModels = 50;
  std::vector<std::string> names, paths;
  for (int i = 0; i < kTextures; ++i) {
    names.push_back("tex" + std::to_string(i) + ".tga");
    paths.push_back(".\\IMG\\UNIT\\tex" + std::to_string(i) + ".dds");
    WriteFile("IMG/UNIT/tex" + std::to_string(i) + ".dds", std::to_string(i));
  }
  // Models queued in front of the waiting textures, to mix front and back
  // queueing with the loader's removals.
  g_bcAniB3RMgr.SetFolder(".\\anikey\\");
  const std::string box = model_writer::Write(model_writer::MakeBox());
  for (int i = 0; i < kModels; ++i) WriteFile("anikey/m" + std::to_string(i) + ".B3R", box);

  ASSERT_EQ(g_bcTexMgr.StartLoaderThread(), 1);
  EXPECT_EQ(g_iWorkerThreadCount.load(), 1);
  std::vector<BCImage*> found(kTextures, nullptr);
  std::vector<CBTF*> models(kModels, nullptr);
  int missing = kTextures + kModels;
  const uint32_t start = timeGetTime();
  while (missing > 0 && timeGetTime() - start < 60000) {
    ++g_iClientTick;
    missing = 0;
    for (int i = 0; i < kTextures; ++i) {
      BCImage* p = g_bcTexMgr.Load(names[i].c_str(), Bucket(names[i]), 0, 2, 0);
      if (found[i]) {
        ASSERT_EQ(p, found[i]);
      }
      found[i] = p;
      if (!p) ++missing;
    }
    for (int i = 0; i < kModels; ++i) {
      std::string name = "m" + std::to_string(i);
      CBTF* m = g_bcAniB3RMgr.LoadBTF(name.c_str(), Bucket(name), 2, 2);
      if (models[i]) {
        ASSERT_EQ(m, models[i]);
      }
      models[i] = m;
      if (!m) ++missing;
    }
    Sleep(1);
  }
  ASSERT_EQ(missing, 0) << "requests were lost";

  for (int i = 0; i < kTextures; ++i) {
    FakeCachePicture* fake = AsFakePicture(found[i]);
    EXPECT_EQ(FakePictureDecodes(paths[i]), 1) << paths[i];
    EXPECT_EQ(fake->bytes, std::to_string(i));
    EXPECT_EQ(fake->finishThread, std::this_thread::get_id());
  }
  EXPECT_EQ(FakePictureDecodesTotal(), kTextures);
  for (CBTF* m : models) EXPECT_NE(m->m_pRootFrame, nullptr);
  EXPECT_EQ(g_bcAniB3RMgr.GetEntryCount(), kModels) << "a model was loaded twice";
  g_bcTexMgr.Shutdown();
  EXPECT_EQ(g_iWorkerThreadCount.load(), 0);
  EXPECT_EQ(g_bcTexMgr.GetEntryCount(), 0);
}

TEST_F(LoaderThreadTest, TheLoaderLooksAtTheRingWithoutBeingWoken) {
  WriteFile("IMG/UNIT/quiet.dds", "q");
  ASSERT_EQ(g_bcTexMgr.StartLoaderThread(), 1);
  // Queued behind the front end's back: no wake signal.
  ASSERT_EQ(g_bcTexMgr.QueueRequest(Bucket("quiet.tga"), "quiet.tga", 0, 2, nullptr), 1);
  const uint32_t start = timeGetTime();
  while (g_bcTexMgr.GetEntryCount() == 0 && timeGetTime() - start < 5000) Sleep(1);
  EXPECT_EQ(g_bcTexMgr.GetEntryCount(), 1);
  EXPECT_LT(timeGetTime() - start, 1000u);
}

}  // namespace
