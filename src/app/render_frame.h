// The in-game world frame: shadow textures, the sky and light of the time
// of day, terrain, props, ground decals, units, items, projectiles and
// effects, the glow, floating numbers, the sun, name tags, the minimap,
// the centred banners, the head-up texts, every window, the tooltip, the
// in-game menu, and the present. The zone frame loop calls RenderFrame on
// the main thread; the login and character scenes draw themselves.
//
// Each pass is its owner's operation, reached through g_worldFramePasses:
// start-up keeps the defaults (and installs the floating numbers of the
// application layer, which the world cannot name); a test may put
// recorders in their place to see the order.
#pragma once

#include <cstdint>

#include "core/state/zone_orders.h"
#include "platform/math/math_types.h"
#include "ui/world_overlay/world_frame_switches.h"

inline constexpr uint32_t WORLD_FRAME_BANNER_COLOR = 0xFFFF0000u;
inline constexpr int WORLD_FRAME_BANNER_Y = 20;
inline constexpr uint32_t WORLD_FRAME_BLINK_MS = 500;
inline constexpr int WORLD_FRAME_BANNER_FONT = 11;
inline constexpr int TEXT_SERVER_COUNTDOWN = 201;
inline constexpr int TEXT_EVENT_BANNER = 689;
inline constexpr int TEXT_EVENT_BANNER_112 = 722;
inline constexpr uint32_t WORLD_FRAME_INACTIVE_SLEEP_MS = 20;

// The passes of the frame in their owners' terms. (x, y, z) is the focus
// unit's position.
struct WorldFramePasses {
  void (*updatePitch)();
  void (*shadowMap)(float x, float y, float z);
  void (*unitShadow)(float x, float y, float z);
  void (*zoneFogLight)();
  void (*sky)();
  void (*terrainFixed)();
  void (*terrainCascade)();
  void (*terrainBatched)();
  void (*propsFixed)(float x, float y, float z);
  void (*propsCascade)(float x, float y, float z);
  void (*flowingEarly)();
  void (*moveDecals)();
  void (*unitsFixed)();
  void (*unitsCascade)();
  void (*unitsByDef)();
  void (*alphaParts)();
  void (*weather)();
  void (*items)();
  void (*bullets)();
  void (*flowing)();
  void (*effects)();
  void (*glow)();
  void (*floatingNumbers)();
  void (*sun)();
  void (*eventScoreLine)();
  void (*nameTags)();
  void (*fadeOverlay)();
  void (*minimap)();
  void (*banner)(int x, int y, const char* text);
  void (*questInfo)();
  void (*zoneTexts)();
  void (*windows)();
  void (*statusBoxes)();
  void (*selectionRect)();
  void (*tooltip)();
  void (*inGameMenu)();
  void (*messageMenus)();
  void (*gammaText)(const char* text);
};
extern WorldFramePasses g_worldFramePasses;
// The owners' operations (floating numbers stay empty until start-up
// installs them).
WorldFramePasses DefaultWorldFramePasses();

// Draws one in-game frame and presents it.
void RenderFrame();
// Forgets the banners' blink states (each starts hidden, its first flip
// due at once).
void ResetWorldFrameBanners();

// What the frame installs at start-up in the layers below: the sky's player
// and focus positions (the units' own, at their ground height), the
// camera's view into the device's view transform and the shadow pass's
// frustums.
void SetDeviceViewTransform(const Mat4& view);
void InstallWorldFrameHooks();
