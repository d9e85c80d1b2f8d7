// The front end's scene tables: where the characters stand and the camera
// looks on every screen, the looks each class shows when it is created and
// when it stands in the character view, the look choices of the creation
// screen, the pick models, effects and sounds of each class, and the light
// tables. Every table is indexed by class (0 to 3) and, where it differs,
// by variant (0 or 1); the accessors answer null or 0 outside them.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

inline constexpr int FRONT_END_CLASSES = 4;
inline constexpr int FRONT_END_VARIANTS = 2;
inline constexpr int FRONT_END_PAGE_PLACES = 4;
inline constexpr int FRONT_END_LOOK_WORDS = 14;
inline constexpr int FRONT_END_VIEW_WORDS = 5;  // look words 3 to 7
inline constexpr int FRONT_END_LIGHTS = 10;
inline constexpr int FRONT_END_PANEL_NUMBERS = 5;
inline constexpr int GLIDE_FRAMES = 11;
inline constexpr float GLIDE_NO_POSITION_HEIGHT = 1133.19f;
inline constexpr float FRONT_END_WORLD_SCALE = 0.5f;
inline constexpr int SELECTION_EFFECT_ID = 82530;
inline constexpr int FRONT_END_LIST_END = -1;
// The sky and terrain tint (R, G, B) every front-end screen draws with.
inline constexpr int32_t FRONT_END_SKY_COLOUR[3] = {150, 150, 83};

struct FrontEndPlace {
  float x, z;
};

// The character view.
extern const FrontEndPlace g_aPagePlaces[FRONT_END_PAGE_PLACES];
extern const float g_afPagePickLift[FRONT_END_PAGE_PLACES];
extern const Vec3 g_vGlideBaseEye;
extern const Vec3 g_vGlideBaseTarget;  // y unused: the camera height stands for it
extern const Vec3 g_avCloseUpEyes[FRONT_END_PAGE_PLACES];
extern const FrontEndPlace g_aCloseUpTargets[FRONT_END_PAGE_PLACES];
extern const float g_afCloseUpHeights[FRONT_END_PAGE_PLACES];
extern const Vec3 g_vUnitShadowCentre;

// The creation screen, by class; the global edition replaces them at
// start-up (SetFrontEndScenePositions).
extern Vec3 g_avCreationPlaces[FRONT_END_CLASSES];
extern Vec3 g_avCreationEyes[FRONT_END_CLASSES];
extern float g_afCreationTargetLift[FRONT_END_CLASSES];

// The other screens' fixed view (target y is above the ground).
extern const Vec3 g_vOtherScreensEye;
extern const Vec3 g_vOtherScreensTarget;

// The glide's weight after n frames (n 1 to 11): 0.7, 0.4, 0.1, then down
// by 0.0125 a frame to 0 at 11.
float FrontEndGlideWeight(int n);

// 1 for a class 0 to 3 with a variant 0 or 1.
int IsFrontEndClass(int charClass, int variant);
// The 14 creation look words, or null outside the tables.
const int32_t* GetCreationLooks(int charClass, int variant);
// The view's body (word 0) and look words 3 to 7, or null.
const int32_t* GetViewLooks(int charClass, int variant);
// The two look-choice lists of the creation screen (ending with -1): the
// faces (equipment 0) and the hair (component 0); null outside.
const int32_t* GetFaceChoices(int charClass, int variant);
const int32_t* GetHairChoices(int charClass, int variant);
// The slot button's pick model, the class effect, the class selection
// sound, the class name text; null or 0 outside the tables.
const char* GetPickModelName(int charClass, int variant);
int GetClassEffectId(int charClass, int variant);
int GetClassSoundId(int charClass);
int GetClassNameTextId(int charClass);
// The five numbers of the creation panel of a class (null outside).
const int32_t* GetClassPanelNumbers(int charClass);

// The light tables of SetModeLights: the front-end light and the fog and
// clear colours by screen (the creation screen by class), and the ten
// lights' places with their on flags.
struct FrontEndLightSet {
  Vec3 vDiffuse;  // 0 .. 1
  Vec3 vAmbient;
  Vec3 vDirection;
  Vec3 vFog;  // 0 .. 1; bytes are value x 255
  Vec3 vClear;
};
struct FrontEndPointLight {
  Vec3 vPosition;
  int32_t bOn;
};
enum FrontEndLightScreen { FRONT_END_LIGHTS_VIEW = 0, FRONT_END_LIGHTS_CREATION = 1, FRONT_END_LIGHTS_OTHER = 2 };
// The set of a screen (the creation screen by class; a class outside gives
// class 0's).
const FrontEndLightSet& GetFrontEndLightSet(int screen, int charClass);
const FrontEndPointLight* GetFrontEndPointLights(int screen);

// The global edition's creation-screen values; every other edition keeps
// the ones above.
void SetFrontEndScenePositions();
