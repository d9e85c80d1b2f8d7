/*
 * Keeps the floating numbers in a doubly linked list of heap records that the list itself owns.
 * Adding puts a record at the head, each update moves and ages it and frees it at the end of its
 * life, and drawing asks the layout for picture positions without changing the record. Pictures
 * are loaded and drawn through the installed hooks, so the hooks must be set before the images are
 * loaded.
 */
#include "app/damage_numbers.h"

#include <cstdio>

#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/device/render_state_cache.h"

FloatingNumber* g_pFloatingNumbers = nullptr;
BCImage* g_imgDamageDigits[DAMAGE_DIGIT_SETS * 10];
BCImage* g_imgMiss = nullptr;
BCImage* g_imgMopMiss = nullptr;

const int g_damageDigitWidths[DAMAGE_DIGIT_SETS][10] = {
    {21, 18, 20, 19, 23, 18, 20, 19, 20, 20},
    {21, 18, 20, 19, 23, 18, 20, 19, 20, 20},
    {47, 39, 43, 39, 50, 40, 44, 42, 42, 42},
    {47, 39, 43, 39, 50, 40, 44, 42, 42, 42},
};

namespace {
DamagePictureHooks g_ops;

// File name patterns of the four digit sets.
const char* const DIGIT_FILE_PATTERNS[DAMAGE_DIGIT_SETS] = {"white_%d.tga", "red_%d.tga", "critical%d.tga",
                                                            "mop_critical%d.tga"};
constexpr const char* MISS_FILE = "miss.tga";
constexpr const char* MOP_MISS_FILE = "mop_miss.tga";

BCImage* LoadFromNumberPack(const char* name) {
  if (!g_ops.pfnLoadFromMemory) return nullptr;
  uint32_t size = 0;
  // The buffer belongs to this function: the picture is created from it first, then it is freed
  // whether or not that worked.
  uint8_t* bytes = ReadFromNumberPack(name, &size);
  if (bytes == nullptr) return nullptr;
  BCImage* picture = g_ops.pfnLoadFromMemory(bytes, size);
  delete[] bytes;
  return picture;
}

BCImage* LoadMissPicture(const char* name) {
  char path[64];
  std::snprintf(path, sizeof path, "%s%s", DAMAGE_NUMBER_FOLDER, name);
  BCImage* picture = g_bPackedMode ? LoadFromNumberPack(name) : (g_ops.pfnLoadFile ? g_ops.pfnLoadFile(path) : nullptr);
  // Only a failed loose file is logged; in packed mode a null picture is returned silently.
  if (picture == nullptr && !g_bPackedMode) WriteErrorLog("Load %s Error", path);
  return picture;
}

}  // namespace

void SetDamagePictureHooks(const DamagePictureHooks& ops) { g_ops = ops; }

int LoadDamageNumberImages() {
  for (int set = 0; set < DAMAGE_DIGIT_SETS; ++set) {
    for (int digit = 0; digit < 10; ++digit) {
      char name[32];
      std::snprintf(name, sizeof name, DIGIT_FILE_PATTERNS[set], digit);
      // The table is flat, ten entries to a set: digit 7 of set 2 is entry 27.
      BCImage*& slot = g_imgDamageDigits[set * 10 + digit];
      if (g_bPackedMode) {
        slot = LoadFromNumberPack(name);
      } else {
        char path[64];
        std::snprintf(path, sizeof path, "%s%s", DAMAGE_NUMBER_FOLDER, name);
        slot = g_ops.pfnLoad ? g_ops.pfnLoad(path) : nullptr;
      }
    }
  }
  g_imgMiss = LoadMissPicture(MISS_FILE);
  g_imgMopMiss = LoadMissPicture(MOP_MISS_FILE);
  return 1;
}

int AddFloatingNumber(int x, int y, int digitSet, int64_t value, float scale, int kind) {
  FloatingNumber* n = new FloatingNumber{};
  // A negative amount would index below the digit pictures.
  n->iValue = value < 0 ? 0 : value;
  n->iDigitSet = digitSet;
  n->iAge = 0;
  n->iX = x;
  n->iY = y;
  n->fScale = scale;
  n->iKind = kind;
  n->pNext = g_pFloatingNumbers;
  n->pPrev = nullptr;
  if (g_pFloatingNumbers) g_pFloatingNumbers->pPrev = n;
  g_pFloatingNumbers = n;
  return 1;
}

int UpdateFloatingNumbers() {
  FloatingNumber* n = g_pFloatingNumbers;
  while (n) {
    // Read before the record can be freed below.
    FloatingNumber* next = n->pNext;
    if (n->iAge <= FLOATING_NUMBER_LIFE) n->iY -= FLOATING_NUMBER_RISE;
    ++n->iAge;
    // The thirtieth update frees the record, so the last age that can be drawn is 29, after a rise
    // of 145 pixels.
    if (n->iAge == FLOATING_NUMBER_LIFE) {
      // A record without a predecessor is the head, so the list's start moves on instead.
      if (n->pPrev)
        n->pPrev->pNext = n->pNext;
      else
        g_pFloatingNumbers = n->pNext;
      if (n->pNext) n->pNext->pPrev = n->pPrev;
      delete n;
    }
    n = next;
  }
  return 1;
}

float FloatingNumberAlpha(int age) {
  if (age <= FLOATING_NUMBER_FADE_FROM) return 1.0f;
  // Age 21 gives 0.9, age 25 gives 0.5 and age 29 gives 0.1.
  return float(FLOATING_NUMBER_LIFE - age) / 10.0f;
}

int LayoutFloatingNumber(const FloatingNumber& number, FloatingPicturePlace out[DAMAGE_DIGITS_SHOWN]) {
  const float scale = number.fScale;
  if (number.iKind != FLOATING_KIND_DIGITS) {
    BCImage* picture = number.iKind == FLOATING_KIND_MISS ? g_imgMiss : g_imgMopMiss;
    if (picture == nullptr) return 0;
    // Without a width hook the width counts as 0, which puts the picture's left edge at the
    // record's x.
    int width = g_ops.pfnGetWidth ? g_ops.pfnGetWidth(picture) : 0;
    out[0] = {picture, number.iX - int(float(width) * scale * 0.5f), number.iY};
    return 1;
  }

  const int set = number.iDigitSet;
  // Covers records not made by AddFloatingNumber: a negative remainder would index before the
  // tables.
  const int64_t value = number.iValue < 0 ? 0 : number.iValue;
  int digits[DAMAGE_DIGITS_SHOWN];
  int highest = 0;
  int64_t power = 1;
  // Splits the value from the units up. For 305 the digits are 5, 0, 3 and highest ends at 2, so
  // leading zeros are dropped but the inner one stays. A value of 0 leaves highest at 0 and shows
  // a single 0.
  for (int i = 0; i < DAMAGE_DIGITS_SHOWN; ++i) {
    digits[i] = int((value / power) % 10);
    if (digits[i] != 0) highest = i;
    power *= 10;
  }
  int width = 0;
  for (int i = highest; i >= 0; --i) width += g_damageDigitWidths[set][digits[i]];
  // Centres the whole number: 305 in set 0 at scale 1 is 19 + 21 + 18 = 58 wide, so it starts 29
  // pixels left of x.
  const int left = number.iX - int(float(width) * scale * 0.5f);
  float advance = 0.0f;
  int count = 0;
  for (int i = highest; i >= 0; --i) {
    // The advance is summed as a float and cut to whole pixels per digit, so rounding does not
    // build up. For 305 the offsets are 0, 19 and 40.
    out[count++] = {g_imgDamageDigits[set * 10 + digits[i]], left + int(advance), number.iY};
    advance += scale * float(g_damageDigitWidths[set][digits[i]]);
  }
  return count;
}

void DrawFloatingNumbers() {
  GfxSetSamplerState(0, GFX_SAMP_MIPFILTER, GFX_TEXF_NONE);
  for (const FloatingNumber* n = g_pFloatingNumbers; n; n = n->pNext) {
    FloatingPicturePlace places[DAMAGE_DIGITS_SHOWN];
    int count = LayoutFloatingNumber(*n, places);
    const float alpha = FloatingNumberAlpha(n->iAge);
    // An empty digit picture is skipped, but its width was already counted from the table, so the
    // other digits keep their places.
    for (int i = 0; i < count; ++i)
      if (places[i].pPicture && g_ops.pfnDraw)
        g_ops.pfnDraw(places[i].pPicture, places[i].iX, places[i].iY, alpha, n->fScale);
  }
  // Leaves stage 0 on linear mip filtering, whatever it was set to before the call.
  GfxSetSamplerState(0, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
}

void ClearFloatingNumbers() {
  // The head moves on after each delete, so the loop ends with an empty list ready for new
  // records; the loaded pictures stay.
  while (g_pFloatingNumbers) {
    FloatingNumber* next = g_pFloatingNumbers->pNext;
    delete g_pFloatingNumbers;
    g_pFloatingNumbers = next;
  }
}
