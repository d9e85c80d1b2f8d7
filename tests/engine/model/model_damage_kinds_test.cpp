// Damaged model files: each kind of damage is either refused with the
// reader's error line or, where drawing copes, used with a line saying what
// looked wrong. An intact file loads without a line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/model/btf.h"
#include "model_test_util.h"
#include "support/error_logs.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"

namespace mw = model_writer;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::string Flipped(std::string s) {
  for (char& c : s) c = char(~c);
  return s;
}

struct DamageCase {
  const char* what;
  const char* ext;  // the kind the file is loaded as
  std::string (*make)();
  int loads;
  const char* line;  // in the error log; empty: no line at all
};

const DamageCase kCases[] = {
    {"intact box", "B3D", [] { return mw::Write(mw::MakeBox()); }, 1, ""},
    {"intact skeleton", "B3B", [] { return mw::Write(mw::MakeSkinnedStrip()); }, 1, ""},
    {"intact animation", "B3A", [] { return mw::Write(mw::MakeAnimation(30, 3)); }, 1, ""},
    {"empty file", "B3D", [] { return std::string(); }, 0, "CBTF::LoadB3D Error[1](.\\model\\m.B3D)"},
    {"half an animation", "B3A",
     [] {
       const std::string s = mw::Write(mw::MakeAnimation(30, 3));
       return s.substr(0, s.size() / 2);
     },
     0, "CBTF::LoadB3A Error[1](.\\model\\m.B3A)"},
    {"skeleton with flipped bytes", "B3B", [] { return Flipped(mw::Write(mw::MakeSkinnedStrip())); }, 0,
     "CBTF::LoadB3B Error[10](.\\model\\m.B3B)"},
    {"present byte of 2", "B3D",
     [] {
       std::string s = mw::Write(mw::MakeBox());
       s[5] = 2;  // the root frame's present byte, after the 5-byte header
       return s;
     },
     0, "CBTF::LoadB3D Error[10](.\\model\\m.B3D)"},
    {"NaN in a frame matrix", "B3R",
     [] {
       mw::File f = mw::MakeBox();
       f.tree->local[5] = kNaN;
       return mw::Write(f);
     },
     0, "CBTF::LoadB3R Error[11](.\\model\\m.B3R)"},
    {"infinite vertex", "B3D",
     [] {
       mw::File f = mw::MakeBox();
       f.tree->children[0].containers[0].mesh.vertices[3].y = -kInf;
       return mw::Write(f);
     },
     1, "CBTF::LoadB3D Vertices Not Finite[1](.\\model\\m.B3D)"},
    {"NaN key matrix", "B3A",
     [] {
       mw::File f = mw::MakeAnimation(30, 3);
       f.animated->keys[1][12] = kNaN;
       return mw::Write(f);
     },
     0, "CBTF::LoadB3A Error[11](.\\model\\m.B3A)"},
    {"NaN material", "B3D",
     [] {
       mw::File f = mw::MakeBox();
       f.tree->children[0].containers[0].subsets[0].material[2] = kNaN;
       return mw::Write(f);
     },
     0, "CBTF::LoadB3D Error[11](.\\model\\m.B3D)"},
    {"vertex count past the data", "B3D",
     [] {
       std::string s = mw::Write(mw::MakeBox());
       mw::File f = mw::MakeBox();
       f.tree->children[0].containers[0].mesh.vertices.clear();
       f.tree->children[0].containers[0].mesh.faces.clear();
       f.tree->children[0].containers[0].subsets.clear();
       std::string cut = mw::Write(f);
       // The mesh's vertex count follows the frames' matrices; find it as the
       // first byte where the two images differ and make it huge.
       size_t i = 0;
       while (i < s.size() && i < cut.size() && s[i] == cut[i]) ++i;
       s[i] = '\xff', s[i + 1] = '\xff', s[i + 2] = '\xff', s[i + 3] = '\x7f';
       return s;
     },
     0, "CBTF::LoadB3D Error[1](.\\model\\m.B3D)"},
    // A frame count with no keys is a header tools write (a skeleton of
    // one frame, the click marker's eight): used as it stands, no line.
    {"prop with eight frames and no keys", "B3D",
     [] {
       mw::File f = mw::MakeBox();
       f.frameCount = 8;
       return mw::Write(f);
     },
     1, ""},
    // All ones no tool writes: used as it stands, with its line.
    {"prop whose first word is 0xFFFF", "B3D",
     [] {
       mw::File f = mw::MakeBox();
       f.frameCount = 0xFFFF;
       return mw::Write(f);
     },
     1, "CBTF::LoadB3D Frame Count Damaged[65535](.\\model\\m.B3D)"},
    {"animation whose first word is 0xFFFF", "B3A",
     [] {
       mw::File f = mw::MakeAnimation(30, 3);
       f.frameCount = 0xFFFF;
       return mw::Write(f);
     },
     1, "CBTF::LoadB3A Frame Count Damaged[65535](.\\model\\m.B3A)"},
    {"header frame past the count", "B3A",
     [] {
       mw::File f = mw::MakeAnimation(30, 3);
       f.frame = 40;
       return mw::Write(f);
     },
     1, "CBTF::LoadB3A Frame Past Count[40/30](.\\model\\m.B3A)"},
    {"bytes after the animated frames", "B3B", [] { return mw::Write(mw::MakeSkinnedStrip()) + "abc"; }, 1,
     "CBTF::LoadB3B Trailing Bytes[3](.\\model\\m.B3B)"},
};

int LoadAs(CBTF& model, const char* ext, const char* path) {
  const std::string e = ext;
  if (e == "B3A") return model.LoadB3A(path);
  if (e == "B3B") return model.LoadB3B(path);
  if (e == "B3R") return model.LoadB3R(path);
  return model.LoadB3D(path);
}

class ModelDamageKindsTest : public TempDirTest {};

}  // namespace

TEST_F(ModelDamageKindsTest, EachDamageIsRefusedOrUsedWithALine) {
  for (const DamageCase& c : kCases) {
    SCOPED_TRACE(c.what);
    RemoveErrorLogs();
    WriteFile(std::string("model/m.") + c.ext, c.make());
    CBTF model;
    EXPECT_EQ(LoadAs(model, c.ext, ".\\model\\m"), c.loads);
    const std::vector<std::string> logs = TakeErrorLogs();
    if (c.line[0] == 0) {
      EXPECT_TRUE(logs.empty()) << (logs.empty() ? "" : logs[0]);
    } else {
      ASSERT_EQ(logs.size(), 1u);
      EXPECT_NE(logs[0].find(c.line), std::string::npos) << logs[0];
    }
    if (!c.loads) {
      EXPECT_EQ(model.m_pRootFrame, nullptr);
      EXPECT_EQ(model.m_pAniFrames, nullptr);
    }
  }
}

// The memory variants name the image by its size in the line.
TEST_F(ModelDamageKindsTest, MemoryImageIsNamedByItsSize) {
  const std::string image = Flipped(mw::Write(mw::MakeBox()));
  CBTF model;
  EXPECT_EQ(LoadB3DImage(model, image), 0);
  const std::vector<std::string> logs = TakeErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("CBTF::LoadB3DFromMemory Error[10](" + std::to_string(image.size()) + " bytes)"),
            std::string::npos)
      << logs[0];
}
