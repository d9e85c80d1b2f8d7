/*
 * Starts SDL video under different values of three environment variables and checks which driver
 * opens or which error is left. The fixture saves the variables and stops video before each test,
 * then stops it again and restores them afterwards. Each test sets its variables before starting
 * video, because the choice of driver is made at the start.
 */
#include "platform/window/video_start.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {
// Each case starts video from nothing under the environment it sets, and
// gives the process back its environment and a stopped video.
class VideoStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved in the order of kNames; TearDown and Saved match the values to the names by index
    // alone.
    for (const char* name : kNames) m_saved.push_back(Get(name));
    StopVideo();
  }
  void TearDown() override {
    StopVideo();
    for (size_t i = 0; i < std::size(kNames); ++i) Put(kNames[i], m_saved[i]);
  }
  // SDL counts the starts of a subsystem, so a single quit may leave video running; the loop goes
  // on until the count is used up.
  static void StopVideo() {
    while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Keeps an unset variable apart from an empty one, so that Put can unset it again and not leave
  // it as an empty string.
  static std::optional<std::string> Get(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Looks in the values from before the test, not in the current environment, which the test may
  // have changed.
  std::optional<std::string> Saved(const char* name) const {
    for (size_t i = 0; i < std::size(kNames); ++i)
      if (std::string(kNames[i]) == name) return m_saved[i];
    return std::nullopt;
  }
  static constexpr const char* kNames[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  std::vector<std::optional<std::string>> m_saved;
};

TEST_F(VideoStartTest, NoDisplayNamedIsAnErrorAndNotAWindowNobodySees) {
  Put("SDL_VIDEODRIVER", std::nullopt);
  Put("DISPLAY", std::nullopt);
  Put("WAYLAND_DISPLAY", std::nullopt);
  EXPECT_EQ(PlatInitVideo(), 0);
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  EXPECT_NE(std::string(SDL_GetError()).find("no display"), std::string::npos) << SDL_GetError();
}

TEST_F(VideoStartTest, ADisplayThatNeverOpensIsAnErrorNamingIt) {
  Put("SDL_VIDEODRIVER", std::nullopt);
  Put("WAYLAND_DISPLAY", std::nullopt);
  Put("DISPLAY", ":9876");
  const Uint32 start = SDL_GetTicks();
  EXPECT_EQ(PlatInitVideoWithin(1500), 0);
  const Uint32 waited = SDL_GetTicks() - start;
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  EXPECT_NE(std::string(SDL_GetError()).find(":9876 does not open"), std::string::npos) << SDL_GetError();
  // Asked again for a while, as a display refusing for a moment is, then given up.
  EXPECT_GE(waited, 1500u);
}

TEST_F(VideoStartTest, ADriverNamedInTheEnvironmentIsTakenAsAsked) {
  Put("SDL_VIDEODRIVER", std::string("dummy"));
  Put("DISPLAY", std::nullopt);
  ASSERT_EQ(PlatInitVideo(), 1) << SDL_GetError();
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
  // A second call while video is running reports success and does not fail.
  EXPECT_EQ(PlatInitVideo(), 1) << "started once for the process";
}

TEST_F(VideoStartTest, TheNamedXDisplayIsTheOneUsed) {
  const auto display = Saved("DISPLAY");
  if (!display || display->empty()) GTEST_SKIP() << "no X display around the test";
  Put("SDL_VIDEODRIVER", std::nullopt);
  Put("DISPLAY", display);
  ASSERT_EQ(PlatInitVideo(), 1) << SDL_GetError();
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
}
}  // namespace
