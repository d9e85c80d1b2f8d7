// The option record (264 bytes, stored raw in the option file). Only the
// fields the engine reads so far are named; the option file and window come
// with the front end.
#pragma once

#include <cstdint>

inline constexpr int CLIENT_OPTIONS_SIZE = 264;
// Volume levels of the music and effect fields: 0 to 5 are volume steps.
inline constexpr int OPTION_VOLUME_LEVEL_OFF = 6;

struct ClientOptions {
  int32_t m_aiHead[8];      // offsets 0 to 31
  int32_t m_iMusicLevel;    // offset 32
  int32_t m_iEffectLevel;   // offset 36
  int32_t m_aiTail[56];     // offsets 40 to 263

  // 2 at offsets 0 and 4, 1 at offset 12, 3 at offsets 32 and 36, 0 elsewhere.
  void SetDefaults();
};
static_assert(sizeof(ClientOptions) == CLIENT_OPTIONS_SIZE);

// The live record; holds the defaults before start-up.
extern ClientOptions g_clientOptions;
