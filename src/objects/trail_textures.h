// The swing-trail textures: eleven grade textures (numbers 0 to 10, picked
// by a worn weapon's item value 1) and the default texture of a weapon
// without a value. Start-up loads them with the shared pictures (the
// "kalbaram" colours of the colour folder); an entry that failed to load
// stays null and its trails draw untextured.
#pragma once

class BCImage;

inline constexpr int TRAIL_GRADE_TEXTURES = 11;
// The grade textures, "kalbaram_white.tga" .. "kalbaram_200.tga".
extern BCImage* g_pBalloonColorTable[TRAIL_GRADE_TEXTURES];
// The default texture, "kalbaram_stand.tga".
extern BCImage* g_pBalloonStandImage;

// The trail texture number of an item value 1 of v (not 0): 10 for 200,
// else (v - 1) / 20 held to 0 .. 10.
int TrailTextureNumber(int value);
// The texture of a weapon's trails: the grade texture of its value 1, or
// the default texture when the value is 0.
BCImage* TrailTextureOf(int itemValue1);
