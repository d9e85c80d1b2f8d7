// The option record: 264 bytes, stored raw in the option file. Only the
// fields the shell reads are named; the rest are kept as they are.
//
// PLACEHOLDER for the front end's option record: the layout and defaults
// only; loading, saving and the option window come with the front end.
#pragma once

#include <cstddef>
#include <cstdint>

struct ClientOptions {
  int32_t iShadowLevel;        // 0
  int32_t iReserved4;          // 4
  int32_t iHideCloudLayer2;    // 8
  int32_t iReserved12;         // 12
  int32_t bGlow;               // 16
  int32_t iReserved20;         // 20
  int32_t bHardwareCursor;     // 24
  int32_t bZoneSound;          // 28
  int32_t iMusicLevel;         // 32: 0 .. 5 volume steps, 6 off
  int32_t iEffectLevel;        // 36
  int32_t bWindowed;           // 40
  uint8_t byReserved44[24];    // 44
  int32_t iCameraSpeed;        // 68
  int32_t bKeyboardMove;       // 72
  int32_t iStatus76;           // 76
  int32_t iStatus80;           // 80
  int32_t iWidth;              // 84
  int32_t iHeight;             // 88
  uint8_t byReserved92[24];    // 92
  int32_t iStatus116;          // 116
  uint8_t byReserved120[8];    // 120
  int32_t bZoneSound2;         // 128
  uint8_t byReserved132[132];  // 132

  void SetDefaults();
};
static_assert(sizeof(ClientOptions) == 264, "the option file holds the record raw");
static_assert(offsetof(ClientOptions, iMusicLevel) == 32 && offsetof(ClientOptions, bWindowed) == 40 &&
                  offsetof(ClientOptions, iWidth) == 84 && offsetof(ClientOptions, bZoneSound2) == 128,
              "field offsets of the option record");

inline constexpr int OPTION_LEVEL_OFF = 6;

extern ClientOptions g_clientOptions;
extern ClientOptions g_editedOptions;
