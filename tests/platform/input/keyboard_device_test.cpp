/*
 * These tests push SDL key events and read them back through a PlatKeyboard, both as buffered
 * events and as a state array. The fixture gives each test a fresh window and device with a fake
 * clock at 5000, so time stamps can be compared exactly. The device must be tied to the window
 * before it is acquired, and it has to be acquired before a key is pushed for that key to reach
 * the buffer.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/keyboard_device.h"
#include "platform/input/scan_codes.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"
#include "support/sdl_event_push.h"

namespace {
LRESULT NoProc(HWND, uint32_t, WPARAM, LPARAM) { return 0; }

class KeyboardDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatSetFakeClock(5000);
    m_window = CreateTestWindow(NoProc);
    ASSERT_NE(m_window, nullptr);
    ASSERT_EQ(PlatKeyboardCreate(&m_device), PLAT_DI_OK);
  }
  void TearDown() override { PlatKeyboardRelease(m_device); }
  HWND m_window = nullptr;
  PlatKeyboard* m_device = nullptr;
};

TEST_F(KeyboardDeviceTest, NeedsTheLiveWindow) {
  EXPECT_EQ(PlatKeyboardSetCooperativeLevel(m_device, nullptr), PLAT_E_HANDLE);
  // A value that is not null but names no window must be refused just as null is.
  EXPECT_EQ(PlatKeyboardSetCooperativeLevel(m_device, reinterpret_cast<HWND>(0x1234)), PLAT_E_HANDLE);
  // Neither refused call above may leave a window set, so acquiring still fails here.
  EXPECT_EQ(PlatKeyboardAcquire(m_device), PLAT_DIERR_INVALIDPARAM);
  EXPECT_EQ(PlatKeyboardSetCooperativeLevel(m_device, m_window), PLAT_DI_OK);
  EXPECT_EQ(PlatKeyboardAcquire(m_device), PLAT_DI_OK);
}

TEST_F(KeyboardDeviceTest, BuffersPressesAndReleasesWhileAcquired) {
  ASSERT_EQ(PlatKeyboardSetCooperativeLevel(m_device, m_window), PLAT_DI_OK);
  ASSERT_EQ(PlatKeyboardSetBufferSize(m_device, 4), PLAT_DI_OK);
  PushKey(SDL_SCANCODE_A, SDLK_a, true);  // not acquired yet: lost
  ASSERT_EQ(PlatKeyboardAcquire(m_device), PLAT_DI_OK);
  PushKey(SDL_SCANCODE_W, SDLK_w, true);
  PushKey(SDL_SCANCODE_W, SDLK_w, true, 0, true);  // auto-repeat: not an event
  PlatAdvanceFakeClock(7);
  PushKey(SDL_SCANCODE_W, SDLK_w, false);
  PlatKeyEvent events[8];
  // The count goes in as the room in events and comes back as the number of entries written.
  uint32_t count = 8;
  ASSERT_EQ(PlatKeyboardGetDeviceData(m_device, events, &count), PLAT_DI_OK);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(events[0].dwOfs, uint32_t(DIK_W));
  EXPECT_EQ(events[0].dwData, 0x80u);
  EXPECT_EQ(events[0].dwTimeStamp, 5000u);
  EXPECT_EQ(events[1].dwData, 0u);
  // The press was stamped at 5000 and the clock moved on by 7 before the release, so the stamp
  // belongs to the event and not to the read.
  EXPECT_EQ(events[1].dwTimeStamp, 5007u);
  EXPECT_LT(events[0].dwSequence, events[1].dwSequence);

  ASSERT_EQ(PlatKeyboardUnacquire(m_device), PLAT_DI_OK);
  count = 8;
  EXPECT_EQ(PlatKeyboardGetDeviceData(m_device, events, &count), PLAT_DIERR_NOTACQUIRED);
  EXPECT_EQ(count, 0u);
}

TEST_F(KeyboardDeviceTest, EventsBeyondTheBufferAreLostAndReported) {
  ASSERT_EQ(PlatKeyboardSetCooperativeLevel(m_device, m_window), PLAT_DI_OK);
  ASSERT_EQ(PlatKeyboardSetBufferSize(m_device, 3), PLAT_DI_OK);
  ASSERT_EQ(PlatKeyboardAcquire(m_device), PLAT_DI_OK);
  const int keys[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4};
  for (int sc : keys) PushKey(sc, 0, true);
  PlatKeyEvent events[8];
  // Room for two of the three stored events, so the read has to leave the third in the buffer.
  uint32_t count = 2;
  // The fourth press did not fit in a buffer of 3. The overflow code still comes with valid
  // events, so a caller must not treat it as an empty read.
  ASSERT_EQ(PlatKeyboardGetDeviceData(m_device, events, &count), PLAT_DI_BUFFEROVERFLOW);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(events[0].dwOfs, uint32_t(DIK_1));
  EXPECT_EQ(events[1].dwOfs, uint32_t(DIK_2));
  count = 8;
  // The overflow is reported once; this read returns the remaining event with a plain OK.
  ASSERT_EQ(PlatKeyboardGetDeviceData(m_device, events, &count), PLAT_DI_OK);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(events[0].dwOfs, uint32_t(DIK_3));
}

TEST_F(KeyboardDeviceTest, WithoutBufferSizeNothingIsBuffered) {
  ASSERT_EQ(PlatKeyboardSetCooperativeLevel(m_device, m_window), PLAT_DI_OK);
  ASSERT_EQ(PlatKeyboardAcquire(m_device), PLAT_DI_OK);
  PushKey(SDL_SCANCODE_A, SDLK_a, true);
  uint32_t count = 8;
  PlatKeyEvent events[8];
  EXPECT_EQ(PlatKeyboardGetDeviceData(m_device, events, &count), PLAT_DIERR_NOTBUFFERED);
  // The state array works without a buffer size; it needs the device to be acquired.
  uint8_t state[256];
  EXPECT_EQ(PlatKeyboardGetDeviceState(m_device, state), PLAT_DI_OK);
}
}  // namespace
