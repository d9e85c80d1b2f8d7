// The two shared picture draws on the null device: each draws the picture
// once at its natural size with its own states, then clears only its own
// flags, so a flag the picture's owner keeps survives; null draws nothing.
#include "ui/picture_draw.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image/image.h"
#include "platform/gfx/gfx_types.h"
#include "ui/ui_device_test.h"

namespace {
class PictureDrawTest : public UiDeviceTest {};

TEST_F(PictureDrawTest, EachDrawSetsItsStatesForTheDrawAndKeepsTheOwnersFlags) {
  WriteSolidTga("img/p.tga", 16, 8, 0xFF336699u);
  const struct {
    const char* name;
    void (*draw)(BCImage*, int, int);
    uint32_t before;
    bool alphaTest;
    uint32_t after;
  } cases[] = {
      {"blended", DrawBlended, 0, false, 0},
      {"blended keeps modulate", DrawBlended, IMAGE_DRAW_MODULATE, false, IMAGE_DRAW_MODULATE},
      {"blended keeps alpha test", DrawBlended, IMAGE_DRAW_ALPHA_TEST, true, IMAGE_DRAW_ALPHA_TEST},
      {"blended clears a kept blend", DrawBlended, IMAGE_DRAW_ALPHA_BLEND, false, 0},
      {"flagged", DrawFlagged, 0, true, 0},
      {"flagged keeps modulate", DrawFlagged, IMAGE_DRAW_MODULATE, true, IMAGE_DRAW_MODULATE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BCImage picture;
    ASSERT_EQ(picture.Load("img/p.tga", GFX_POOL_MANAGED), 1);
    picture.m_dwDrawFlags = c.before;
    ClearRecord();
    c.draw(&picture, 40, 30);
    auto quads = QuadsOf(&picture, 0);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].x0, 40 - 0.5f);
    EXPECT_FLOAT_EQ(quads[0].y0, 30 - 0.5f);
    EXPECT_FLOAT_EQ(quads[0].x1 - quads[0].x0, 16.0f) << "natural width";
    EXPECT_TRUE(LastDrawBlended());
    EXPECT_EQ(Device()->Draws().back().renderStates[GFX_RS_ALPHATESTENABLE] != 0, c.alphaTest);
    EXPECT_EQ(picture.m_dwDrawFlags, c.after);
  }
}

TEST_F(PictureDrawTest, ANullPictureDrawsNothing) {
  ClearRecord();
  DrawBlended(nullptr, 1, 2);
  DrawFlagged(nullptr, 1, 2);
  EXPECT_TRUE(Device()->Draws().empty());
}
}  // namespace
