// The play-time notice: its picture at the top right only in edition 0 and
// only while the server's play-time mode is on.
#include "app/play_time_notice.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/loading_screen.h"
#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_manager_fixture.h"
#include "uimgr/messages/event_tables.h"

namespace {

class PlayTimeNoticeTest : public UIManagerTest {
 protected:
  // The picture and the mode flag are globals, so they are cleared here; the image is deleted
  // before the base fixture is torn down.
  void TearDown() override {
    delete g_pPlayTimeImage;
    g_pPlayTimeImage = nullptr;
    g_bTimedNoticeMode = 0;
    UIManagerTest::TearDown();
  }
};

TEST_F(PlayTimeNoticeTest, ThePictureShowsInEditionZeroWhileTheModeIsOn) {
  // The picture is 40 by 20, and the 40 comes back below as the width of the drawn quad, so the
  // notice is drawn at its own size.
  WriteFile("img/invimg/bi_nplay.tga", WriteTga(40, 20, std::vector<uint32_t>(40 * 20, ~0u)));
  g_pPlayTimeImage = new BCImage;
  ASSERT_EQ(g_pPlayTimeImage->Load(".\\img\\invimg\\bi_nplay.tga", GFX_POOL_MANAGED), 1);
  struct Case {
    int nation, mode;
    size_t draws;
  } cases[] = {{0, 1, 1}, {0, 0, 0}, {1, 1, 0}, {4, 1, 0}};
  // The cast relies on the base fixture having put a QuadRecordingDevice into g_pD3DDevice; each
  // recorded entry is one draw.
  auto& recorded = static_cast<QuadRecordingDevice*>(g_pD3DDevice)->m_vertices;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nation << " " << c.mode);
    g_iNationCode = c.nation;
    g_bTimedNoticeMode = c.mode;
    // The record is emptied per case, so the count below covers this one call.
    recorded.clear();
    DrawPlayTimeNotice();
    ASSERT_EQ(recorded.size(), c.draws);
    if (c.draws == 0) continue;
    const RecordedQuad q = QuadBounds(recorded[0]);
    // The left edge is 1024 - 253 = 771, moved by half a pixel to 770.5; Direct3D 9 needs that
    // shift to line texels up with pixels. The top is 35.5 for the same reason.
    EXPECT_FLOAT_EQ(q.x0, 1024 - 253 - 0.5f);
    EXPECT_FLOAT_EQ(q.y0, 36 - 0.5f);
    EXPECT_FLOAT_EQ(q.x1 - q.x0, 40.0f);
  }
}

}  // namespace
