// The 36 colour pictures a worn part's colour value selects: ten colours in
// three shades ("bwhite0_color.tga" .. "bpurple2_color.tga") for indexes
// 0 .. 29 and "b200_color.tga" .. "b300_color.tga" for 30 .. 35. Start-up
// loads them (LoadSharedPictures); a picture that fails stays null.
#pragma once

class BCImage;

inline constexpr int UNIT_COLOUR_IMAGE_COUNT = 36;
extern BCImage* g_apUnitColourImages[UNIT_COLOUR_IMAGE_COUNT];
