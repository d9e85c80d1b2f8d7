// Posing the frame tree, binding bones and skeletons, and copies that share
// their source's geometry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/btf.h"
#include "model_test_util.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace mw = model_writer;

namespace {

class ModelPoseTest : public TempDirTest {};

// The skinned strip with its own animation of frameCount frames and
// keyCount keys (key k moves "Bip01" by k on x).
std::string AnimatedStrip(uint16_t frameCount, uint16_t keyCount, uint16_t frame = 0) {
  mw::File f = mw::MakeSkinnedStrip();
  mw::File a = mw::MakeAnimation(frameCount, keyCount);
  f.frameCount = a.frameCount;
  f.frame = frame;
  f.animated = a.animated;
  return mw::Write(f);
}

Vec3 Position(const BTFFrame* f) {
  return {f->m_matCombined.m[3][0], f->m_matCombined.m[3][1], f->m_matCombined.m[3][2]};
}

void ExpectAt(const BTFFrame* f, float x, float y, float z) {
  ASSERT_NE(f, nullptr);
  Vec3 p = Position(f);
  EXPECT_NEAR(p.x, x, 1e-5f) << f->m_szName;
  EXPECT_NEAR(p.y, y, 1e-5f) << f->m_szName;
  EXPECT_NEAR(p.z, z, 1e-5f) << f->m_szName;
}

Mat4 RotationZ90() {
  Mat4 m;
  m.m[0][0] = 0, m.m[0][1] = 1;
  m.m[1][0] = -1, m.m[1][1] = 0;
  return m;
}

}  // namespace

TEST_F(ModelPoseTest, FrameNumberSelectsKeyWithoutInterpolation) {
  struct Case {
    uint16_t frame;
    float key;
  } cases[] = {{0, 0}, {2, 0}, {3, 1}, {15, 5}, {29, 9}};
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, AnimatedStrip(30, 10)), 1);
  for (const Case& c : cases) {
    model.m_wAniFrame = c.frame;
    ASSERT_EQ(model.UpdatePose(), 1);
    ExpectAt(model.FindFrame("bip01"), c.key, 0, 0);
    // The spine is driven too (key k: 1 up, k along z), under bip01.
    ExpectAt(model.FindFrame("bip01 spine"), c.key, 1, c.key);
  }
}

TEST_F(ModelPoseTest, NoKeyIsAppliedWithoutFramesOrKeys) {
  for (const std::string& image : {AnimatedStrip(0, 10), AnimatedStrip(30, 0, 3)}) {
    CBTF model;
    ASSERT_EQ(LoadB3DImage(model, image), 1);
    ASSERT_EQ(model.UpdatePose(), 1);
    ExpectAt(model.FindFrame("bip01"), 0, 0, 0);
    ExpectAt(model.FindFrame("bip01 spine"), 0, 1, 0);
  }
}

TEST_F(ModelPoseTest, FrameAtOrPastTheCountHoldsTheLastKey) {
  // The current frame comes from the file header too; at or past the frame
  // count it must not index past the keys.
  struct Case {
    uint16_t frameCount, keyCount, frame;
    float key;
  } cases[] = {{30, 10, 30, 9},
               {30, 10, 40, 9},
               {30, 10, 65535, 9},
               {1, 1, 7, 0},
               {65535, 65535, 40000, 40000},
               {65535, 65535, 65535, 65534}};
  for (const Case& c : cases) {
    CBTF model;
    ASSERT_EQ(LoadB3DImage(model, AnimatedStrip(c.frameCount, c.keyCount, c.frame)), 1);
    ASSERT_EQ(model.UpdatePose(), 1);
    ExpectAt(model.FindFrame("bip01"), c.key, 0, 0);
  }
}

TEST_F(ModelPoseTest, CombinedIsLocalThenParentThenAdjust) {
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, AnimatedStrip(30, 10)), 1);
  model.m_wAniFrame = 3;  // bip01 local: 1 along x
  model.m_matWorld = RotationZ90();
  model.UpdatePose();
  ExpectAt(model.FindFrame("bip01"), 0, 1, 0);         // (1,0,0) turned onto y
  ExpectAt(model.FindFrame("bip01 spine"), -1, 1, 1);  // (1,1,1) turned, then bip01's place

  // An adjust matrix moves its frame after the parent, and every descendant.
  BTFFrame* bip = model.FindFrame("bip01");
  bip->m_matAdjust.m[3][2] = 5;
  model.UpdateFrameMatrices(model.m_matWorld);
  ExpectAt(bip, 0, 1, 5);
  ExpectAt(model.FindFrame("bip01 spine"), -1, 1, 6);
  ExpectAt(model.FindFrame("strip"), 0, 0, 0);  // a sibling subtree is not moved

  // The next pose resets it, and posing twice gives the same matrices.
  model.UpdatePose();
  EXPECT_EQ(bip->m_matAdjust.m[3][2], 0.0f);
  const Mat4 once = model.FindFrame("bip01 spine")->m_matCombined;
  model.UpdatePose();
  ExpectMatrixNear(model.FindFrame("bip01 spine")->m_matCombined, once, "second pose");

  CBTF empty;
  EXPECT_EQ(empty.UpdateFrameMatrices(Mat4{}), 0);
  EXPECT_EQ(empty.UpdatePose(), 1);
}

TEST_F(ModelPoseTest, AnimationLinkedByItsOwnerMovesAnotherModel) {
  CBTF skeleton, anim;
  ASSERT_EQ(LoadB3DImage(skeleton, mw::Write(mw::MakeSkinnedStrip())), 1);
  std::string a = mw::Write(mw::MakeAnimation(20, 4));
  ASSERT_EQ(anim.LoadB3AFromMemory(a.data(), uint32_t(a.size())), 1);
  EXPECT_EQ(anim.RelinkAnimatedFrames(), 1);  // nothing of its own to link to
  EXPECT_EQ(anim.m_pAniFrames->m_pLinkFrame, nullptr);
  for (BTFFrame* f = anim.m_pAniFrames; f; f = f->m_pNextAni) f->m_pLinkFrame = skeleton.FindFrame(f->m_szLinkName);
  anim.m_wAniFrame = 10;  // key 2
  skeleton.m_pRootFrame->ResetPose();
  anim.ApplyAnimationFrame();
  skeleton.UpdateFrameMatrices(Mat4{});
  ExpectAt(skeleton.FindFrame("bip01"), 2, 0, 0);
  ExpectAt(skeleton.FindFrame("bip01 spine"), 2, 1, 2);
}

TEST_F(ModelPoseTest, BonesBindToFramesOfTheModelOrOfASkeleton) {
  // A body part: the strip's mesh without the skeleton's frames.
  mw::File part = mw::MakeSkinnedStrip();
  part.tree->children.erase(part.tree->children.begin());
  CBTF body, skeleton;
  ASSERT_EQ(LoadB3DImage(body, mw::Write(part)), 1);
  std::string s = mw::Write(mw::MakeSkinnedStrip());
  ASSERT_EQ(skeleton.LoadB3BFromMemory(s.data(), uint32_t(s.size())), 1);

  BTFMeshContainer* c = body.FindFrame("strip")->m_pMeshContainer;
  EXPECT_EQ(c->m_ppBoneMatrices[0], nullptr);  // unknown names stay unbound
  EXPECT_FALSE(c->IsSkinned());

  EXPECT_EQ(body.BindSkin(nullptr), 0);
  CBTF empty;
  EXPECT_EQ(empty.BindSkin(&skeleton), 0);
  ASSERT_EQ(body.BindSkin(&skeleton), 1);
  EXPECT_EQ(c->m_ppBoneMatrices[0], &skeleton.FindFrame("bip01")->m_matCombined);
  EXPECT_EQ(c->m_ppBoneMatrices[1], &skeleton.FindFrame("bip01 spine")->m_matCombined);
  EXPECT_TRUE(c->IsSkinned());

  // The skeleton's own mesh was bound to its own frames when it was read.
  BTFMeshContainer* own = skeleton.FindFrame("strip")->m_pMeshContainer;
  EXPECT_EQ(own->m_ppBoneMatrices[1], &skeleton.FindFrame("bip01 spine")->m_matCombined);
}

TEST_F(ModelPoseTest, CloneSharesGeometryAndPosesIndependently) {
  CBTF source;
  ASSERT_EQ(LoadB3DImage(source, AnimatedStrip(30, 10)), 1);
  CBTF copy;
  ASSERT_EQ(source.CloneTo(&copy, BTF_CLONE_BIND_BONES | BTF_CLONE_ANIMATED_FRAMES), 1);
  EXPECT_EQ(copy.m_dwCloneFlags & BTF_MODEL_CLONE, BTF_MODEL_CLONE);
  EXPECT_EQ(copy.m_wAniFrameCount, 30);

  const BTFMeshContainer* a = source.FindFrame("strip")->m_pMeshContainer;
  const BTFMeshContainer* b = copy.FindFrame("strip")->m_pMeshContainer;
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(source.FindFrame("strip"), copy.FindFrame("strip"));
  EXPECT_EQ(b->m_pMesh, a->m_pMesh);
  EXPECT_EQ(b->m_pSubsets, a->m_pSubsets);
  EXPECT_EQ(b->m_pBones, a->m_pBones);
  EXPECT_EQ(b->m_dwFlags & BTF_FLAG_CLONE, BTF_FLAG_CLONE);
  EXPECT_STREQ(b->m_szName, a->m_szName);
  EXPECT_NE(b->m_szName, a->m_szName);
  // Bound to the copy's own frames, so it follows the copy's pose.
  EXPECT_EQ(b->m_ppBoneMatrices[1], &copy.FindFrame("bip01 spine")->m_matCombined);

  // Own animated frames that share the keys and drive the copy.
  EXPECT_NE(copy.m_pAniFrames, source.m_pAniFrames);
  EXPECT_EQ(copy.m_pAniFrames->m_pKeys, source.m_pAniFrames->m_pKeys);
  EXPECT_EQ(copy.m_pAniFrames->m_pLinkFrame, copy.FindFrame("bip01"));

  source.m_wAniFrame = 3;
  copy.m_wAniFrame = 29;
  copy.m_matWorld.m[3][1] = 100;
  source.UpdatePose();
  copy.UpdatePose();
  ExpectAt(source.FindFrame("bip01"), 1, 0, 0);
  ExpectAt(copy.FindFrame("bip01"), 9, 100, 0);
}

TEST_F(ModelPoseTest, CloneWithoutFlagsSharesTheAnimationAndLeavesBonesUnbound) {
  CBTF source;
  ASSERT_EQ(LoadB3DImage(source, AnimatedStrip(30, 10)), 1);
  CBTF copy;
  ASSERT_EQ(source.CloneTo(&copy, 0), 1);
  const BTFMeshContainer* b = copy.FindFrame("strip")->m_pMeshContainer;
  ASSERT_NE(b->m_ppBoneMatrices, nullptr);
  EXPECT_EQ(b->m_ppBoneMatrices[0], nullptr);
  EXPECT_FALSE(b->IsSkinned());  // drawn as static until bound

  // The source's own list, still linked into the source.
  EXPECT_EQ(copy.m_pAniFrames, source.m_pAniFrames);
  copy.m_wAniFrame = 29;
  copy.UpdatePose();
  ExpectAt(copy.FindFrame("bip01"), 0, 0, 0);
  EXPECT_EQ(source.FindFrame("bip01")->m_matLocal.m[3][0], 9.0f);

  ASSERT_EQ(copy.BindSkin(&copy), 1);
  EXPECT_TRUE(b->IsSkinned());
}

TEST_F(ModelPoseTest, ReleasingCopiesLeavesTheSourceIntact) {
  CBTF source;
  ASSERT_EQ(LoadB3DImage(source, AnimatedStrip(30, 10)), 1);
  for (uint32_t flags :
       {0u, BTF_CLONE_BIND_BONES, BTF_CLONE_ANIMATED_FRAMES, BTF_CLONE_BIND_BONES | BTF_CLONE_ANIMATED_FRAMES}) {
    auto copy = std::make_unique<CBTF>();
    ASSERT_EQ(source.CloneTo(copy.get(), flags), 1);
    CBTF second;  // a copy of a copy shares the same data
    ASSERT_EQ(copy->CloneTo(&second, flags), 1);
    copy.reset();
  }
  // Geometry, keys and bones still there (the sanitizers catch a double free
  // or a read of freed memory).
  const BTFMeshContainer* c = source.FindFrame("strip")->m_pMeshContainer;
  EXPECT_EQ(c->m_pMesh->m_pVertices[5].y, 2.0f);
  EXPECT_STREQ(c->m_pBones[1].m_szName, "bip01 spine");
  source.m_wAniFrame = 29;
  source.UpdatePose();
  ExpectAt(source.FindFrame("bip01"), 9, 0, 0);
}
