// The target information box at the top centre: a frame, a health bar cut
// to the unit's share of health and its name, once per unit the world
// frame collected this frame.
#pragma once

class BCVoUnit;

inline constexpr int TARGET_BOX_DEFAULT_X = 424;  // without the frame picture
inline constexpr int TARGET_BOX_BAR_DX = 23;
inline constexpr int TARGET_BOX_BAR_Y = 31;
inline constexpr int TARGET_BOX_BAR_PICTURE = 2;  // of the shared button pictures
inline constexpr int TARGET_BOX_NAME_DX = 9;
inline constexpr int TARGET_BOX_NAME_WIDTH = 192;
inline constexpr int TARGET_BOX_NAME_Y = 9;
inline constexpr int TARGET_BOX_SIDE_X = 433;  // the side name's fixed column
inline constexpr int TARGET_BOX_SIDE_WIDTH = 158;
// The font the names of units are drawn in (the name tags' font).
inline constexpr int TARGET_BOX_NAME_FONT = 5;

// The six unit definitions whose bar follows health against their SP.
int IsTargetBoxSpBarDef(int defId);
// The team definition whose name stands for the unit's side in zone 26:
// 16232 (even) or 16229 (odd) in event phase 0 or 1 (Kel edition: phase 0
// only), 16233 or 16230 in any other phase.
int GetTargetBoxSideDefId(int side, int eventPhase);
