// The three item markers every item painter draws: [0] almost worn out,
// [1] expiry kind 1, [2] expiry kind 2. Loaded with the shared pictures at
// start-up; an empty slot draws nothing.
#pragma once

class BCImage;

inline constexpr int ITEM_MARK_COUNT = 3;
inline constexpr int ITEM_MARK_WORN_OUT = 0;

extern BCImage* g_pItemMarkImage[ITEM_MARK_COUNT];
