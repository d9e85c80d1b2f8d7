// The sky of a terrain: its six sky models (outer sky, two cloud layers,
// stars, sun, moon), its seven lens-flare pictures and the sky pass that
// draws them around the player by the time of day. The terrain holds one
// and forwards its sky operations to it; the character select holds the
// one of its backdrop. Each asset may be missing and is then skipped.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

class CBTF;
class BCImage;
class BTFSubset;

// Where the sky models and their textures are read from.
inline constexpr const char* SKY_TEXTURE_FOLDER = ".\\img\\skydome\\";

enum SkyModel : int {
  SKY_OUTER = 0,
  SKY_CLOUD1 = 1,  // inner sky 1
  SKY_CLOUD2 = 2,  // inner sky 2
  SKY_STAR = 3,
  SKY_SUN = 4,
  SKY_MOON = 5,
  SKY_MODEL_COUNT = 6,
};

enum LensPicture : int {
  LENS_FLARE = 0,
  LENS_HALO1 = 1,
  LENS_HALO2 = 2,
  LENS_HALO3 = 3,
  LENS_BURST1 = 4,
  LENS_BURST2 = 5,
  LENS_BURST3 = 6,
  LENS_PICTURE_COUNT = 7,
};

// Model draw flags the sky sets (the model class gives each bit its state).
inline constexpr uint32_t SKY_FLAGS_TINTED = 0x500;        // texture x texture factor, no depth writes
inline constexpr uint32_t SKY_FLAGS_BODY = 0x10F;          // no culling, texture alpha blended, no depth writes
inline constexpr uint32_t SKY_FLAGS_FADED_BODY = 0x187;    // as above with alpha x global alpha
inline constexpr uint32_t SKY_FLAGS_CLOUD = 0x50C;         // tinted, alpha tested and blended
inline constexpr uint32_t LENS_PICTURE_ALPHA_BLEND = 0x8;  // picture draw flag
// How far from the player the sun and the moon stand.
inline constexpr float SKY_SUN_DISTANCE = 700.0f;
inline constexpr float SKY_MOON_DISTANCE = 320.0f;
// The sky's own projection: far enough for the dome, near enough to keep
// the depth range of the scene.
inline constexpr float SKY_NEAR_PLANE = 100.0f;
inline constexpr float SKY_FAR_PLANE = 50000.0f;

// The projection of the sky pass, built when a sky is loaded.
extern Mat4 g_matSkyProjection;

// Where the player stands for the sky: the position (x, ground height
// under the unit, z) of the player's unit, or of the unit it rides. The
// sky pass asks the player holder, the lens flare the camera's focus
// record; each answers 0 when there is no such unit. Installed at start-up;
// without one there is no unit.
using SkyUnitPositionFn = int (*)(Vec3* position);
void SetSkyPlayerPositionFn(SkyUnitPositionFn fn);
void SetSkyFocusPositionFn(SkyUnitPositionFn fn);

// Which sky models a pass draws, from the pass flags, the phase of the
// day and the zone; and how the stars and the moon blend.
struct SkyPassPlan {
  bool outer = false, stars = false, sun = false, moon = false, cloud1 = false, cloud2 = false;
  bool fadedStars = false;  // stars with the global alpha (0x187) rather than opaque (0x10F)
  bool fadedMoon = false;
};
// zone: the zone id; dungeonKind: the zone's dungeon kind (0: ordinary
// map); zoneActive: a zone is being played; hideCloud2: the option that
// hides the second cloud layer.
SkyPassPlan PlanSkyPass(int fixedScene, int day, int night, int starAlpha, int zone, int dungeonKind, int zoneActive,
                        int hideCloud2);
// The zones without a sky, and those without sun, moon or flare.
bool IsSkylessZone(int zone);
bool IsSunlessZone(int zone);

// Where a sky body stands seen from P at an elevation (radians), on the
// -x side of P.
Vec3 SkyBodyPosition(const Vec3& player, float distance, float angle);
// The world matrix of a body at position facing the eye: a rotation with
// rows r, u, d (d towards the eye, r level) then the translation.
Mat4 SkyBillboardMatrix(const Vec3& position, const Vec3& eye);

// The model texture loader of packed sky models: the texture of that name
// with the extension ".dds" from the sky pack, as the subset's own picture.
// 0, with the subset left without texture, when it is missing or damaged.
int LoadSkyTextureFromPack(const char* fileName, BTFSubset* subset, int context);

class BCSkyDome {
 public:
  BCSkyDome() = default;
  ~BCSkyDome();
  BCSkyDome(const BCSkyDome&) = delete;
  BCSkyDome& operator=(const BCSkyDome&) = delete;

  // Loads the six sky models named after skyName, builds
  // g_matSkyProjection for the back buffer and loads the lens pictures from
  // ".\img\lense\" (one that fails is logged and stays empty). What was
  // loaded before is freed first. From the sky folder, the first model that
  // fails is logged and fails the whole sky (0, nothing held); in packed
  // mode the models come from the sky pack, where a missing one is logged
  // and left empty and a damaged one fails the whole sky.
  int LoadSkyDome(const char* skyName);
  void Free();

  // The sky pass: works out the time of day from the world clock and
  // draws the sky models around the player. fixedScene draws the stars
  // opaque at the fallback position, also outside a zone; scrollAlongU
  // moves cloud layer 1 along u instead of v.
  void ApplyTimeOfDayLighting(int fixedScene, int scrollAlongU);
  // Projects the sun of the last sky pass onto the screen and draws the
  // lens pictures along the line from the centre through it; 1 when drawn.
  int DrawSunAndLensFlare();

  // The assets; the dome owns them. A test or a scene may set them.
  CBTF* m_apModels[SKY_MODEL_COUNT] = {};
  BCImage* m_apLens[LENS_PICTURE_COUNT] = {};
};
