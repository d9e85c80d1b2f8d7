// The OpenGL back end's answers to the client capability report: the
// adapter named by the context's strings, the capabilities it knows.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/device/graphics_device.h"
#include "platform/gfx/gfx_report_records.h"
#include "support/gl_engine_device.h"

class ReportRecordsGlTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(64, 64);
  }
};

TEST_F(ReportRecordsGlTest, TheContextNamesTheAdapterAndTheCapsRecordHoldsTheKnownValues) {
  // When no GL device came up, the test ends here without checking anything.
  if (!Started()) return;
  GfxAdapterIdentifier id;
  // Fills the record with a non-zero pattern, so a field expected to be 0 or to end in a zero byte
  // must have been written by the call.
  std::memset(&id, 0x55, sizeof id);
  ASSERT_EQ(GfxGetAdapterIdentifierRecord(&id), 1);
  EXPECT_GT(strnlen(id.Description, sizeof id.Description), 0u) << "the renderer string";
  EXPECT_GT(strnlen(id.Driver, sizeof id.Driver), 0u) << "the version string";
  // strnlen returns the full field size when it finds no terminator.
  EXPECT_LT(strnlen(id.DeviceName, sizeof id.DeviceName), sizeof id.DeviceName) << "ends inside its field";
  EXPECT_EQ(id.VendorId, 0u) << "what GL does not give stays 0";

  uint8_t caps[GFX_CAPS_RECORD_SIZE];
  ASSERT_EQ(GfxGetDeviceCapsRecord(caps), 1);
  const GfxCapsMember* vs = FindGfxCapsMember("VertexShaderVersion");
  const GfxCapsMember* ps = FindGfxCapsMember("PixelShaderVersion");
  const GfxCapsMember* guard = FindGfxCapsMember("GuardBandLeft");
  // Stops before the pointers are dereferenced, since an unknown name gives null.
  ASSERT_TRUE(vs && ps && guard);
  EXPECT_EQ(GfxCapsRecordWord(caps, *vs), GfxVertexShaderVersion(2, 0));
  EXPECT_EQ(GfxCapsRecordWord(caps, *ps), GfxPixelShaderVersion(2, 0));
  EXPECT_EQ(GfxCapsRecordWord(caps, *guard), 0u);
}

TEST(ReportRecordsTest, TheMemberTableCoversTheRecordInOrder) {
  // Each member is one 4-byte word and there are no gaps, so member i sits at offset 4 * i: 280 is
  // member 70 and 300 is member 75.
  ASSERT_EQ(g_iGfxCapsMemberCount * 4, GFX_CAPS_RECORD_SIZE);
  int floats = 0, reserved = 0;
  for (int i = 0; i < g_iGfxCapsMemberCount; ++i) {
    EXPECT_EQ(g_gfxCapsMembers[i].offset, 4 * i) << g_gfxCapsMembers[i].name;
    // Adds 1 for each match, as a comparison counts as 0 or 1.
    floats += g_gfxCapsMembers[i].kind == GFX_CAPS_FLOAT;
    reserved += g_gfxCapsMembers[i].kind == GFX_CAPS_RESERVED;
  }
  EXPECT_EQ(floats, 9);
  EXPECT_EQ(reserved, 1);
  EXPECT_EQ(FindGfxCapsMember("PS20Caps.NumInstructionSlots")->offset, 280);
  EXPECT_EQ(FindGfxCapsMember("MaxPixelShader30InstructionSlots")->offset, 300);
  EXPECT_EQ(FindGfxCapsMember("NoSuchMember"), nullptr);
  // A null record is answered with 0 instead of being written to.
  EXPECT_EQ(GfxGetAdapterIdentifierRecord(nullptr), 0);
}
