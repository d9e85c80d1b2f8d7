// Damaged and short model files are refused, logged once, and leave the model
// empty; nothing is read past the data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/model/btf.h"
#include "model_test_util.h"
#include "support/allocation_watch.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace mw = model_writer;

namespace {

// Adds nothing to TempDirTest beyond a suite name of its own. The tests here share one pattern:
// build a valid image with the model writer, spoil one thing in it, load it into a new CBTF, then
// check the return value, the model's pointers and the error log.
class ModelDamageTest : public TempDirTest {};

// Returns a reference into f, so an edit through it changes the file that is written later. It
// needs a root with at least two children, the second holding a container, as MakeSkinnedStrip
// builds it.
mw::Container& StripMesh(mw::File& f) { return f.tree->children[1].containers[0]; }

// One row of the table: change is applied to a freshly made strip, and error is the number
// expected between the brackets of the log line.
struct Damage {
  const char* what;
  std::function<void(mw::File&)> change;
  int error;  // BTF_LOAD_OK: still a valid file
};

}  // namespace

// The strip has 6 vertices, 4 faces and 2 bones, so the first bad indices are 6, 4 and 2. Several
// refused cases have a neighbour just inside the limit: vertex 5 is accepted where 6 is not, and a
// group of faces 2 and 3 is accepted where one starting at 3 with 2 faces is not.
TEST_F(ModelDamageTest, IndicesOutsideWhatTheyIndexAreRefused) {
  const Damage cases[] = {
      {"face names a missing vertex", [](mw::File& f) { StripMesh(f).mesh.faces[2].v[1] = 6; },
       BTF_LOAD_BAD_FACE_VERTEX},
      {"face names the last vertex", [](mw::File& f) { StripMesh(f).mesh.faces[2].v[1] = 5; }, BTF_LOAD_OK},
      {"subset names a missing face", [](mw::File& f) { StripMesh(f).subsets[0].faces[3] = 4; },
       BTF_LOAD_BAD_SUBSET_FACE},
      {"group of a missing bone",
       [](mw::File& f) {
         // Adds a third group while the mesh has two bones. Groups pair with bones by position, so
         // this one has no bone to draw under and its single face makes the file invalid.
         auto& s = StripMesh(f).subsets[0];
         s.groupStart.push_back(0);
         s.groupCount.push_back(1);
       },
       BTF_LOAD_BAD_GROUP},
      {"empty group past the bones",
       [](mw::File& f) {
         auto& s = StripMesh(f).subsets[0];
         // The same surplus group, but with no faces. Nothing would be drawn from it, so the file
         // stays valid.
         s.groupStart.push_back(0);
         s.groupCount.push_back(0);
       },
       BTF_LOAD_OK},
      {"group runs past the faces",
       [](mw::File& f) {
         // 3 + 2 = 5 runs past the 4 faces.
         StripMesh(f).subsets[0].groupStart[1] = 3;
         StripMesh(f).subsets[0].groupCount[1] = 2;
       },
       BTF_LOAD_BAD_GROUP},
      {"group ends on the last face",
       [](mw::File& f) {
         StripMesh(f).subsets[0].groupStart[1] = 2;
         StripMesh(f).subsets[0].groupCount[1] = 2;
       },
       BTF_LOAD_OK},
      {"empty group keeps any start",
       [](mw::File& f) {
         // A start of 99 lies far outside the 4 faces, yet a count of 0 means the start is never
         // used to reach a face.
         StripMesh(f).subsets[0].groupStart[1] = 99;
         StripMesh(f).subsets[0].groupCount[1] = 0;
       },
       BTF_LOAD_OK},
      {"group start wraps",
       [](mw::File& f) {
         // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which would pass a plain comparison of start plus
         // count with the 4 faces. The case holds the reader to a check that survives the wrap.
         StripMesh(f).subsets[0].groupStart[1] = 0xFFFFFFFFu;
         StripMesh(f).subsets[0].groupCount[1] = 2;
       },
       BTF_LOAD_BAD_GROUP},
      {"blend runs past the faces", [](mw::File& f) { StripMesh(f).subsets[0].blendCount = 2; }, BTF_LOAD_BAD_BLEND},
      {"one-bone influence on a missing vertex", [](mw::File& f) { StripMesh(f).subsets[0].influences[0].vertex = 6; },
       BTF_LOAD_BAD_INFLUENCE},
      {"two-bone influence on a missing bone", [](mw::File& f) { StripMesh(f).subsets[0].influences[2].bones[1] = 2; },
       BTF_LOAD_BAD_INFLUENCE},
      {"three-bone influence on a missing bone",
       [](mw::File& f) { StripMesh(f).subsets[0].influences[3].bones[2] = 200; }, BTF_LOAD_BAD_INFLUENCE},
      {"four-bone influence on a missing vertex",
       [](mw::File& f) { StripMesh(f).subsets[0].influences[4].vertex = 1000; }, BTF_LOAD_BAD_INFLUENCE},
      {"static mesh keeps skin data it never reads", [](mw::File& f) { StripMesh(f).bones.clear(); }, BTF_LOAD_OK},
      {"201 bones fill the palette", [](mw::File& f) { StripMesh(f).bones.resize(201); }, BTF_LOAD_OK},
      {"202 bones overrun the palette", [](mw::File& f) { StripMesh(f).bones.resize(202); }, BTF_LOAD_TOO_MANY_BONES},
  };
  // Each pass makes its own strip and its own model, so neither the damage nor a loaded tree
  // carries over from one case to the next.
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    mw::File f = mw::MakeSkinnedStrip();
    d.change(f);
    CBTF model;
    const int loaded = LoadB3DImage(model, mw::Write(f));
    // Taking the logs also empties them. It is done for valid files too, so the single line
    // expected of a refused case can't have come from an earlier one.
    std::vector<std::string> logs = TakeErrorLogs();
    if (d.error == BTF_LOAD_OK) {
      EXPECT_EQ(loaded, 1);
      EXPECT_NE(model.m_pRootFrame, nullptr);
      EXPECT_TRUE(logs.empty());
    } else {
      EXPECT_EQ(loaded, 0);
      EXPECT_EQ(model.m_pRootFrame, nullptr);
      EXPECT_EQ(model.m_pAniFrames, nullptr);
      ASSERT_EQ(logs.size(), 1u);
      // Compares the entire line, not a part of it. The file is written a second time only to get
      // the image size that the line names.
      EXPECT_EQ(logs[0], "CBTF::LoadB3DFromMemory Error[" + std::to_string(d.error) + "](" +
                             std::to_string(mw::Write(f).size()) + " bytes)");
    }
  }
}

// Goes through the disk loader: the caller gives a path without extension, and the log must show
// it with .B3D added. The folder is written as MODEL and asked for as model, so the lookup must
// also cope with the different case.
TEST_F(ModelDamageTest, RefusedFileNamesTheFileInItsLogLine) {
  mw::File f = mw::MakeSkinnedStrip();
  // The strip's vertices end at 5, so 60 is a missing vertex.
  StripMesh(f).mesh.faces[0].v[0] = 60;
  WriteFile("MODEL/strip.B3D", mw::Write(f));
  CBTF model;
  EXPECT_EQ(model.LoadB3D(".\\model\\strip"), 0);
  EXPECT_EQ(model.m_pRootFrame, nullptr);
  EXPECT_EQ(TakeErrorLogs(), std::vector<std::string>{"CBTF::LoadB3D Error[5](.\\model\\strip.B3D)"});
}

TEST_F(ModelDamageTest, CountsLargerThanTheDataAreRefusedBeforeAllocating) {
  // A vertex count near 2^32 right after the mesh header: refused as short,
  // not allocated.
  mw::File f = mw::MakeBox();
  std::string image = mw::Write(f);
  // Header 5, root frame present 1, root container list end 1 ... the box's
  // mesh lies in the child frame; find it by its layout: the first container
  // present byte follows the child's present byte.
  const size_t rootFields = 5 + 1 + 1 + 4 * 64 + 2 + 1 + 11 + 1 + 1 + 1 + 1;  // up to the child
  // These three checks guard the offset. If the writer's layout changes, the test stops here
  // instead of overwriting some other field and failing for the wrong reason.
  ASSERT_EQ(image[rootFields], 1);                                            // child frame present
  ASSERT_EQ(image[rootFields + 1], 1);                                        // its first container present
  ASSERT_EQ(image[rootFields + 2], 1);                                        // mesh present
  // Stored low byte first, these bytes read as 0x7FFFFFFF, or 2,147,483,647 vertices. Four bytes
  // replace four, so the image keeps its length.
  image.replace(rootFields + 3, 4, std::string("\xff\xff\xff\x7f", 4));
  CBTF model;
  EXPECT_EQ(LoadB3DImage(model, image), 0);
  EXPECT_EQ(TakeErrorLogs(),
            std::vector<std::string>{"CBTF::LoadB3DFromMemory Error[1](" + std::to_string(image.size()) + " bytes)"});
}

TEST_F(ModelDamageTest, DeepNestingIsRefused) {
  // Builds a single line of nested frames and returns its image. The root counts as the first
  // level, which is why the loop starts at 1: a depth of 3 adds two children.
  auto chain = [](int depth) {
    mw::File f;
    f.tree = std::make_shared<mw::Frame>();
    mw::Frame* at = f.tree.get();
    for (int i = 1; i < depth; ++i) {
      at->children.emplace_back();
      // Moves down into the new child. Each children list receives just one element, so no later
      // emplace_back can move a frame that at points to.
      at = &at->children.back();
    }
    return mw::Write(f);
  };
  CBTF ok;
  EXPECT_EQ(LoadB3DImage(ok, chain(MAX_BTF_FRAME_DEPTH)), 1);
  CBTF deep;
  EXPECT_EQ(LoadB3DImage(deep, chain(MAX_BTF_FRAME_DEPTH + 1)), 0);
  // The logs are read once after both loads, so a count of one also shows that the chain of
  // exactly MAX_BTF_FRAME_DEPTH logged nothing.
  std::vector<std::string> logs = TakeErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Error[3]"), std::string::npos);
}

TEST_F(ModelDamageTest, EveryTruncationFailsCleanly) {
  struct Case {
    const char* what;
    std::string image;
    // A member function pointer lets the .B3D and .B3A readers share the loop below.
    int (CBTF::*fromMemory)(const void*, uint32_t);
  } cases[] = {
      {"skinned .B3D", mw::Write(mw::MakeSkinnedStrip()), &CBTF::LoadB3DFromMemory},
      {"box .B3D", mw::Write(mw::MakeBox()), &CBTF::LoadB3DFromMemory},
      {".B3A", mw::Write(mw::MakeAnimation(20, 4)), &CBTF::LoadB3AFromMemory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The complete image has to load first; otherwise the failures below would prove nothing
      // about the cut.
      CBTF whole;
      ASSERT_EQ((whole.*c.fromMemory)(c.image.data(), uint32_t(c.image.size())), 1);
    }
    // Tries each length from 0 to one byte short of the whole, so the data ends once inside or
    // between every pair of fields.
    for (size_t n = 0; n < c.image.size(); ++n) {
      // Exactly n bytes on the heap: a read past them is caught by the
      // address sanitizer.
      std::vector<uint8_t> prefix(c.image.begin(), c.image.begin() + std::ptrdiff_t(n));
      CBTF model;
      // With n at 0 the reader gets a null pointer and a size of 0, and must report it as short
      // data like the other lengths.
      ASSERT_EQ((model.*c.fromMemory)(n ? prefix.data() : nullptr, uint32_t(n)), 0) << n << " bytes";
      EXPECT_EQ(model.m_pRootFrame, nullptr);
      EXPECT_EQ(model.m_pAniFrames, nullptr);
      // The frame count must be 0 again even when the cut comes after the header that holds it.
      EXPECT_EQ(model.m_wAniFrameCount, 0);
      std::vector<std::string> logs = TakeErrorLogs();
      ASSERT_EQ(logs.size(), 1u) << n;
      EXPECT_NE(logs[0].find("Error[1]"), std::string::npos) << logs[0];
    }
  }
}

TEST_F(ModelDamageTest, TruncatedFilesFailFromDisk) {
  const std::string image = mw::Write(mw::MakeSkinnedStrip());
  // Covers an empty file, one byte less than the 5-byte header, the header alone, half the image
  // and all but the last byte.
  for (size_t n : {size_t(0), size_t(4), size_t(5), image.size() / 2, image.size() - 1}) {
    WriteFile("model/cut.B3D", image.substr(0, n));
    PlatFlushPathCache();
    CBTF model;
    EXPECT_EQ(model.LoadB3D(".\\model\\cut"), 0) << n;
    EXPECT_EQ(model.m_pRootFrame, nullptr);
    // Empties the log for the next pass; the text of the lines isn't checked here.
    TakeErrorLogs();
  }
}

TEST_F(ModelDamageTest, ASubsetCountAsLargeAsTheRestOfTheFileIsRefusedBeforeAllocating) {
  // The subset count's place: where a file with one more subset differs.
  mw::File one = mw::MakeSkinnedStrip();
  mw::File two = mw::MakeSkinnedStrip();
  // Copies the existing subset, so the images of one and two first differ in the low byte of the
  // subset count.
  StripMesh(two).subsets.push_back(StripMesh(two).subsets[0]);
  std::string a = mw::Write(one), b = mw::Write(two);
  size_t at = 0;
  while (at < a.size() && a[at] == b[at]) ++at;
  // Makes sure a difference was found and that the four bytes replaced below lie inside the image.
  ASSERT_LT(at + 4, a.size());
  // As many subsets as bytes follow, each of them a lone "present" byte that
  // leads nowhere.
  const uint32_t count = 300000;
  // 300000 is 0x000493E0, stored as E0 93 04 00. The braces build the string from four separate
  // characters, so the closing zero byte is kept.
  a.replace(at, 4, std::string{char(count), char(count >> 8), char(count >> 16), char(count >> 24)});
  // With 300,000 more bytes behind it, the count doesn't exceed the bytes left. A check of one
  // byte per subset would let it through, and only the size of the allocations tells whether the
  // reader reserved room for them all.
  a += std::string(count, '\x01');
  // Created after the image is complete, so the large string built above comes before the watch.
  AllocationWatch watch;
  CBTF model;
  EXPECT_EQ(LoadB3DImage(model, a), 0);
  EXPECT_LT(watch.Largest(), SMALL_ALLOCATION_CAP / 4);
  EXPECT_EQ(model.m_pRootFrame, nullptr);
  TakeErrorLogs();
}
