// Floating damage numbers: when a unit takes damage or dodges, a number or
// a miss picture shows over it, rises 5 pixels a simulation tick and fades
// over its last ten ticks, and is gone after thirty. The unit code adds
// them, the delayed-call list ages them once a tick and the world frame
// draws them. Main thread only.
#pragma once

#include <cstdint>

class BCImage;

inline constexpr int DAMAGE_DIGIT_SETS = 4;  // white, red, critical, monster critical
inline constexpr int DAMAGE_DIGITS_SHOWN = 11;
inline constexpr int FLOATING_NUMBER_LIFE = 30;       // ticks
inline constexpr int FLOATING_NUMBER_FADE_FROM = 20;  // full alpha through this age
inline constexpr int FLOATING_NUMBER_RISE = 5;        // pixels a tick
inline constexpr const char* DAMAGE_NUMBER_FOLDER = ".\\img\\number\\";

enum : int { FLOATING_KIND_DIGITS = 0, FLOATING_KIND_MISS = 1, FLOATING_KIND_MOB_MISS = 2 };

struct FloatingNumber {
  int64_t iValue;  // the amount shown, 0 or more
  int iDigitSet;   // 0 to 3
  int iAge;        // simulation ticks since it was added
  int iX;          // screen x of the centre
  int iY;          // screen y of the top
  float fScale;
  int iKind;  // FLOATING_KIND_DIGITS, FLOATING_KIND_MISS, any other: the monster miss
  FloatingNumber* pNext;
  FloatingNumber* pPrev;
};

// Newest first.
extern FloatingNumber* g_pFloatingNumbers;
extern BCImage* g_imgDamageDigits[DAMAGE_DIGIT_SETS * 10];
extern BCImage* g_imgMiss;
extern BCImage* g_imgMopMiss;
// Horizontal advance of each digit picture at scale 1, by set and digit.
extern const int g_damageDigitWidths[DAMAGE_DIGIT_SETS][10];

// What the numbers need of the picture type: loading into the managed pool,
// loading a whole file, creating from bytes in memory (the bytes stay the
// caller's), the width, and a draw with alpha and scale using the
// alpha-test and constant-alpha draw flags. Installed by start-up; with an
// entry missing nothing is loaded or drawn through it.
struct DamagePictureHooks {
  BCImage* (*pfnLoad)(const char* path) = nullptr;
  BCImage* (*pfnLoadFile)(const char* path) = nullptr;
  BCImage* (*pfnLoadFromMemory)(const uint8_t* bytes, uint32_t size) = nullptr;
  int (*pfnGetWidth)(BCImage* picture) = nullptr;
  void (*pfnDraw)(BCImage* picture, int x, int y, float alpha, float scale) = nullptr;
};
void SetDamagePictureHooks(const DamagePictureHooks& ops);

// Loads the 40 digit pictures and the two miss pictures (from the number
// pack in packed mode). A missing digit stays empty silently; a missing
// miss picture is logged. 1.
int LoadDamageNumberImages();
// Adds a record at the head of the list. A negative value shows as 0. 1.
int AddFloatingNumber(int x, int y, int digitSet, int64_t value, float scale, int kind);
// Ages every record once and frees those that reached their life. 1, so the
// delayed-call list keeps calling it every tick.
int UpdateFloatingNumbers();
// Draws every record, newest first, with the mip filter of stage 0 off.
void DrawFloatingNumbers();
void ClearFloatingNumbers();

// Where one record's pictures go: for digits, the highest shown digit
// first. Answers the number of pictures (0 when there is nothing to draw).
struct FloatingPicturePlace {
  BCImage* pPicture;
  int iX;
  int iY;
};
int LayoutFloatingNumber(const FloatingNumber& number, FloatingPicturePlace out[DAMAGE_DIGITS_SHOWN]);
// 1.0 through age 20, then (30 - age) / 10.
float FloatingNumberAlpha(int age);
