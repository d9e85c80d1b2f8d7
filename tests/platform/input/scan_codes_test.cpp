/*
 * These tests check the two-way mapping between SDL scancodes and DIK key codes. One goes from key
 * code to scancode and back over the whole used set, and the other compares single keys with fixed
 * codes and tries input outside the table.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/scan_codes.h"

namespace {
// Every key code the game's bindings and queries use has a key, and that
// key maps back to the same code.
TEST(ScanCodesTest, EveryUsedKeyCodeHasAKey) {
  std::vector<int> used;
  for (int k = 1; k <= 0x58; ++k)
    if (k != 0x54 && k != 0x55) used.push_back(k);  // no key sits at 0x54 and 0x55
  used.push_back(0x9D);
  used.push_back(0xB8);
  // The gaps in this list, such as 0xCA and 0xCC, are codes the test does not ask for.
  for (int k : {0xC7, 0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3}) used.push_back(k);
  for (int k : used) {
    int sdl = PlatScancodeFromDik(uint8_t(k));
    EXPECT_NE(sdl, 0) << "key code " << k;
    // The way back also shows that no two used codes share a scancode, since one scancode can
    // answer just one code.
    EXPECT_EQ(PlatDikFromScancode(sdl), k) << "key code " << k;
  }
}

TEST(ScanCodesTest, KeysSitAtTheirCodes) {
  // Literal codes are needed here: two keys swapped in both directions would still pass the round
  // trip above.
  struct {
    int sdl;
    uint8_t dik;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01},     {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_W, 0x11},          {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_S, 0x1F},          {SDL_SCANCODE_D, 0x20},
      {SDL_SCANCODE_LCTRL, 0x1D},      {SDL_SCANCODE_LSHIFT, 0x2A},
      {SDL_SCANCODE_RSHIFT, 0x36},     {SDL_SCANCODE_LALT, 0x38},
      {SDL_SCANCODE_RALT, 0xB8},       {SDL_SCANCODE_RCTRL, 0x9D},
      {SDL_SCANCODE_CAPSLOCK, 0x3A},   {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
      {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_HOME, 0xC7},       {SDL_SCANCODE_UP, 0xC8},
      {SDL_SCANCODE_LEFT, 0xCB},       {SDL_SCANCODE_RIGHT, 0xCD},
      {SDL_SCANCODE_DOWN, 0xD0},       {SDL_SCANCODE_INSERT, 0xD2},
      {SDL_SCANCODE_DELETE, 0xD3},     {SDL_SCANCODE_KP_0, 0x52},
  };
  for (const auto& c : cases) EXPECT_EQ(PlatDikFromScancode(c.sdl), c.dik) << SDL_GetScancodeName(SDL_Scancode(c.sdl));
  EXPECT_EQ(PlatDikFromScancode(0), 0);
  EXPECT_EQ(PlatDikFromScancode(-5), 0);
  // This is one past the last valid scancode, so the lookup has to check its upper bound as well
  // as negative values; 0 is the answer for no key.
  EXPECT_EQ(PlatDikFromScancode(SDL_NUM_SCANCODES), 0);
}
}  // namespace
