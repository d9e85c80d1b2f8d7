/*
 * Holds the front end's scene tables and the bounds-checked lookups over them. Lookups by class
 * and variant go through ClassVariantRow, which turns the pair into one row number with Index;
 * lookups by class alone go through ClassRow, and both answer null or 0 outside the tables. The
 * light lookups differ: they fall back to a valid entry. The three creation-screen tables are the
 * ones that can change: SetFrontEndScenePositions overwrites them for one nation code, so it has
 * to run before a screen reads them.
 */
#include "frontend/front_end_scene.h"

#include "core/state/app_globals.h"

// Ground positions as x and z. The same index picks the matching entry in the other tables of
// FRONT_END_PAGE_PLACES entries, so reordering one means reordering them all.
const FrontEndPlace g_aPagePlaces[FRONT_END_PAGE_PLACES] = {
    {8205.2f, 3996.1f}, {8284.9f, 4046.9f}, {8373.4f, 4056.6f}, {8454.0f, 4006.8f}};
const float g_afPagePickLift[FRONT_END_PAGE_PLACES] = {85.6f, 77.1f, 75.4f, 83.7f};
const Vec3 g_vGlideBaseEye{8349.13f, 137.4f, 3643.3f};
const Vec3 g_vGlideBaseTarget{7655.3f, 162.0f, 16250.5f};
// Each eye stands about 200 units lower in z than the page place of the same index: for place 0,
// 3996.1 - 3797.7 = 198.4. Moving a place without its eye changes the size of the close-up.
const Vec3 g_avCloseUpEyes[FRONT_END_PAGE_PLACES] = {{8210.81f, 137.4f, 3797.7f},
                                                     {8281.41f, 137.4f, 3846.1f},
                                                     {8379.51f, 137.4f, 3860.91f},
                                                     {8434.5f, 137.4f, 3817.71f}};
const FrontEndPlace g_aCloseUpTargets[FRONT_END_PAGE_PLACES] = {
    {8198.79f, 4066.5f}, {8281.28f, 3979.4f}, {8367.95f, 4099.7f}, {8520.78f, 4897.3f}};
const float g_afCloseUpHeights[FRONT_END_PAGE_PLACES] = {151.09f, 151.99f, 140.49f, 205.99f};
// The x and z equal those of close-up target 1 (8281.28 and 3979.4).
const Vec3 g_vUnitShadowCentre{8281.28f, 90.0f, 3979.4f};

// Not const, like the two tables after it, because SetFrontEndScenePositions writes over them.
Vec3 g_avCreationPlaces[FRONT_END_CLASSES] = {{29835.0f, 191.83f, 3455.0f},
                                              {2526.0f, 269.53f, 7726.0f},
                                              {29022.0f, 313.3f, 29270.0f},
                                              {2696.8f, 378.91f, 28881.7f}};
Vec3 g_avCreationEyes[FRONT_END_CLASSES] = {
    {29797.0f, 208.0f, 3479.0f}, {2510.0f, 283.0f, 7693.0f}, {28986.0f, 324.0f, 29264.0f}, {2657.6f, 390.9f, 28876.4f}};
// Added to the y of the class's creation place, the lift comes near the eye's y, which keeps the
// view almost level: for class 0, 191.83 + 16 = 207.83 against an eye at 208.
float g_afCreationTargetLift[FRONT_END_CLASSES] = {16.0f, 14.0f, 13.0f, 13.2f};

const Vec3 g_vOtherScreensEye{8287.87f, 55.1f, 2791.0f};
const Vec3 g_vOtherScreensTarget{8244.81f, 2818.5f, 17297.19f};

// Falls in two straight pieces that meet at frame 3 with 0.1: a fast one of 0.3 a frame, then a
// slow one. Frame 2 gives 1 - 0.6 = 0.4 and frame 7 gives 0.1 - 4 x 0.0125 = 0.05. The guards pin
// the ends to exactly 1 and 0, so no rounding remainder is left when the glide ends.
float FrontEndGlideWeight(int n) {
  if (n <= 0) return 1.0f;
  if (n >= GLIDE_FRAMES) return 0.0f;
  if (n <= 3) return 1.0f - 0.3f * float(n);
  return 0.1f - 0.0125f * float(n - 3);
}

namespace {
// Index of class and variant; classes 2 and 3 share where the tables say so.
int Index(int charClass, int variant) {
  // The tables are laid out class by class with the variants side by side, so class 2 with variant
  // 1 is row 2 x 2 + 1 = 5. A pair outside gives -1, which ClassVariantRow tests before it touches
  // a table.
  if (!IsFrontEndClass(charClass, variant)) return -1;
  return charClass * FRONT_END_VARIANTS + variant;
}

// Rows shorter than FRONT_END_LOOK_WORDS are filled up with zeros by the language, so a reader can
// take all 14 words of any row. Class 2 has the same row for both variants.
const int32_t kCreationLooks[FRONT_END_CLASSES * FRONT_END_VARIANTS][FRONT_END_LOOK_WORDS] = {
    {12000, 45008, 33000, 34732, 34733, 34340, 34341, 33040, 34262},
    {12001, 45008, 33008, 34732, 34733, 34340, 34341, 33041, 34262},
    {13000, 45400, 33200, 34446, 34447, 33767, 33867, 0, 32342, 40742, 43515, 43615, 46768, 46769},
    {13001, 45400, 33208, 34446, 34447, 33767, 33867, 0, 32342, 40742, 43515, 43615, 46768, 46769},
    {14000, 45200, 33400, 34543, 34544, 34632, 34633, 0, 32666},
    {14000, 45200, 33400, 34543, 34544, 34632, 34633, 0, 32666},
    {10000, 45300, 33600, 30242, 30243, 30332, 30333},
    {10010, 45300, 33606, 30242, 30243, 30332, 30333},
};

// Body, then words 3 to 7.
const int32_t kViewLooks[FRONT_END_CLASSES * FRONT_END_VARIANTS][1 + FRONT_END_VIEW_WORDS] = {
    {12000, 32002, 32003, 32111, 32142, 33040}, {12001, 32002, 32003, 32111, 32142, 33041},
    {13000, 32209, 32210, 33705, 33805, 0},     {13001, 32209, 32210, 33705, 33805, 0},
    {14000, 32401, 32402, 32501, 32551, 0},     {14000, 32401, 32402, 32501, 32551, 0},
    {10000, 30018, 30019, 30101, 30133, 0},     {10010, 30018, 30019, 30101, 30133, 0},
};

// Six faces and eight hairs from each default on.
const int32_t kFaces[FRONT_END_CLASSES * FRONT_END_VARIANTS][7] = {
    {45008, 45009, 45010, 45011, 45012, 45013, -1}, {45008, 45009, 45010, 45011, 45012, 45013, -1},
    {45400, 45401, 45402, 45403, 45404, 45405, -1}, {45400, 45401, 45402, 45403, 45404, 45405, -1},
    {45200, 45201, 45202, 45203, 45204, 45205, -1}, {45200, 45201, 45202, 45203, 45204, 45205, -1},
    {45300, 45301, 45302, 45303, 45304, 45305, -1}, {45300, 45301, 45302, 45303, 45304, 45305, -1},
};
// Each row starts with the default hair of the same class and variant, word 2 of its row in
// kCreationLooks, so changing a default means changing the row here too. The last two rows
// overlap: 33606 and 33607 are in both.
const int32_t kHairs[FRONT_END_CLASSES * FRONT_END_VARIANTS][9] = {
    {33000, 33001, 33002, 33003, 33004, 33005, 33006, 33007, -1},
    {33008, 33009, 33010, 33011, 33012, 33013, 33014, 33015, -1},
    {33200, 33201, 33202, 33203, 33204, 33205, 33206, 33207, -1},
    {33208, 33209, 33210, 33211, 33212, 33213, 33214, 33215, -1},
    {33400, 33401, 33402, 33403, 33404, 33405, 33406, 33407, -1},
    {33400, 33401, 33402, 33403, 33404, 33405, 33406, 33407, -1},
    {33600, 33601, 33602, 33603, 33604, 33605, 33606, 33607, -1},
    {33606, 33607, 33608, 33609, 33610, 33611, 33612, 33613, -1},
};

// Classes 2 and 3 name one model for both variants, but still need two entries because the row
// number counts variants.
const char* const kPickModels[FRONT_END_CLASSES * FRONT_END_VARIANTS] = {
    ".\\img\\menu\\sb_c_man1", ".\\img\\menu\\sb_c_women1", ".\\img\\menu\\sb_m_man1", ".\\img\\menu\\sb_m_women1",
    ".\\img\\menu\\sb_s_man1", ".\\img\\menu\\sb_s_man1",   ".\\img\\menu\\sb_n_man1", ".\\img\\menu\\sb_n_man1",
};
// Both variants of class 1 share an effect, as do both of class 2; classes 0 and 3 have one for
// each variant.
const int kClassEffects[FRONT_END_CLASSES * FRONT_END_VARIANTS] = {82524, 82525, 82526, 82526,
                                                                   82527, 82527, 82528, 82529};
// The class selection sounds (sound-table indexes of the sample world).
const int kClassSounds[FRONT_END_CLASSES] = {93000, 93001, 93002, 93003};
// The class names of the class-name table the text loader fills (texts 17
// to 20, one per class).
const int kClassNames[FRONT_END_CLASSES] = {17, 18, 19, 20};
// Every row adds up to 80: one 30, one 20 and three 10s, with the last number 10 for each class.
const int32_t kPanelNumbers[FRONT_END_CLASSES][FRONT_END_PANEL_NUMBERS] = {
    {30, 10, 20, 10, 10}, {10, 30, 10, 20, 10}, {10, 20, 10, 30, 10}, {20, 10, 30, 10, 10}};

// Open's values in each table; the ten lights stay off.
const FrontEndLightSet kViewLights{{1.0f, 1.0f, 0.4f},
                                   {0.35f, 0.35f, 0.35f},
                                   {0.0f, 0.0f, 0.0f},
                                   {32.0f / 255, 32.0f / 255, 88.0f / 255},
                                   {32.0f / 255, 32.0f / 255, 88.0f / 255}};
// The four classes hold equal values; the table still has a row for each, so one class can be
// changed without touching the others.
const FrontEndLightSet kCreationLights[FRONT_END_CLASSES] = {
    {{1.0f, 1.0f, 1.0f},
     {0.35f, 0.35f, 0.35f},
     {0.0f, 0.0f, 0.0f},
     {34.0f / 255, 47.0f / 255, 69.0f / 255},
     {34.0f / 255, 47.0f / 255, 69.0f / 255}},
    {{1.0f, 1.0f, 1.0f},
     {0.35f, 0.35f, 0.35f},
     {0.0f, 0.0f, 0.0f},
     {34.0f / 255, 47.0f / 255, 69.0f / 255},
     {34.0f / 255, 47.0f / 255, 69.0f / 255}},
    {{1.0f, 1.0f, 1.0f},
     {0.35f, 0.35f, 0.35f},
     {0.0f, 0.0f, 0.0f},
     {34.0f / 255, 47.0f / 255, 69.0f / 255},
     {34.0f / 255, 47.0f / 255, 69.0f / 255}},
    {{1.0f, 1.0f, 1.0f},
     {0.35f, 0.35f, 0.35f},
     {0.0f, 0.0f, 0.0f},
     {34.0f / 255, 47.0f / 255, 69.0f / 255},
     {34.0f / 255, 47.0f / 255, 69.0f / 255}},
};
// Pairs the diffuse and ambient light of the character view with the fog and clear colours of the
// creation screen.
const FrontEndLightSet kOtherLights{{1.0f, 1.0f, 0.4f},
                                    {0.35f, 0.35f, 0.35f},
                                    {0.0f, 0.0f, 0.0f},
                                    {34.0f / 255, 47.0f / 255, 69.0f / 255},
                                    {34.0f / 255, 47.0f / 255, 69.0f / 255}};
// The first index is a FrontEndLightScreen value. The empty braces zero every position and every
// bOn, and it is that zero flag that keeps a light off.
const FrontEndPointLight kPointLights[3][FRONT_END_LIGHTS] = {};

// A table's row (or value) for a class and variant, or for a class alone;
// an empty one (0, null) outside the tables.
template <typename Row, typename Table>
Row ClassVariantRow(const Table& table, int charClass, int variant) {
  // Row{} is null for a pointer and 0 for a number, so one template serves both kinds of table.
  // For a table of rows, the conversion yields a pointer to the row's first word inside the static
  // table; callers must not free it.
  const int i = Index(charClass, variant);
  return i < 0 ? Row{} : Row(table[i]);
}
// The form for tables with one entry per class; it checks the class itself because there is no
// variant to pass to Index.
template <typename Row, typename Table>
Row ClassRow(const Table& table, int charClass) {
  return charClass >= 0 && charClass < FRONT_END_CLASSES ? Row(table[charClass]) : Row{};
}
}  // namespace

// Both bounds are needed separately: class 0 with variant 2 would otherwise compute row 2, which
// belongs to class 1.
int IsFrontEndClass(int charClass, int variant) {
  return charClass >= 0 && charClass < FRONT_END_CLASSES && variant >= 0 && variant < FRONT_END_VARIANTS;
}

// The row has a fixed length of FRONT_END_LOOK_WORDS and no end mark, unlike the face and hair
// lists, so a reader must count.
const int32_t* GetCreationLooks(int charClass, int variant) {
  return ClassVariantRow<const int32_t*>(kCreationLooks, charClass, variant);
}
const int32_t* GetViewLooks(int charClass, int variant) {
  return ClassVariantRow<const int32_t*>(kViewLooks, charClass, variant);
}
const int32_t* GetFaceChoices(int charClass, int variant) {
  return ClassVariantRow<const int32_t*>(kFaces, charClass, variant);
}
const int32_t* GetHairChoices(int charClass, int variant) {
  return ClassVariantRow<const int32_t*>(kHairs, charClass, variant);
}
const char* GetPickModelName(int charClass, int variant) {
  return ClassVariantRow<const char*>(kPickModels, charClass, variant);
}
int GetClassEffectId(int charClass, int variant) { return ClassVariantRow<int>(kClassEffects, charClass, variant); }
int GetClassSoundId(int charClass) { return ClassRow<int>(kClassSounds, charClass); }
int GetClassNameTextId(int charClass) { return ClassRow<int>(kClassNames, charClass); }
const int32_t* GetClassPanelNumbers(int charClass) { return ClassRow<const int32_t*>(kPanelNumbers, charClass); }

// Returns a reference, so there is always a set to use: an unknown screen gets the set of the
// other screens.
const FrontEndLightSet& GetFrontEndLightSet(int screen, int charClass) {
  if (screen == FRONT_END_LIGHTS_VIEW) return kViewLights;
  if (screen == FRONT_END_LIGHTS_CREATION)
    return kCreationLights[charClass >= 0 && charClass < FRONT_END_CLASSES ? charClass : 0];
  return kOtherLights;
}

// Points at the first of FRONT_END_LIGHTS entries; a screen outside 0 to 2 gets row 2, matching
// the fallback of GetFrontEndLightSet.
const FrontEndPointLight* GetFrontEndPointLights(int screen) {
  return kPointLights[screen >= 0 && screen < 3 ? screen : 2];
}

// Decides by g_iNationCode, so that must be set before the call. Calling it twice writes the same
// values again; the initial values are not kept, so there is no way back to them.
void SetFrontEndScenePositions() {
  if (g_iNationCode != 4) return;
  static const Vec3 kEyes[FRONT_END_CLASSES] = {{29689.04f, 208.8f, 2742.19f},
                                                {28546.09f, 204.7f, 3603.86f},
                                                {30403.74f, 203.3f, 4134.82f},
                                                {28086.01f, 207.1f, 4854.89f}};
  static const Vec3 kPlaces[FRONT_END_CLASSES] = {{29720.36f, 190.33f, 2713.7f},
                                                  {28574.67f, 190.53f, 3584.19f},
                                                  {30436.07f, 190.83f, 4122.95f},
                                                  {28107.86f, 190.63f, 4882.83f}};
  static const float kLifts[FRONT_END_CLASSES] = {14.8f, 13.0f, 11.9f, 12.4f};
  // Eye, place and lift of a class together make one view, so all three are replaced; a mix of old
  // and new values would point the camera away from the character.
  for (int i = 0; i < FRONT_END_CLASSES; ++i) {
    g_avCreationEyes[i] = kEyes[i];
    g_avCreationPlaces[i] = kPlaces[i];
    g_afCreationTargetLift[i] = kLifts[i];
  }
}
