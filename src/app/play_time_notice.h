// The play-time notice of edition 0: while the server keeps the play-time
// mode on, the notice picture at the top right and the minutes played in
// white below it. A pass of the world frame.
#pragma once

inline constexpr int TEXT_PLAY_TIME = 1177;
inline constexpr int TEXT_PLAY_TIME_UNIT = 422;
inline constexpr int PLAY_TIME_PICTURE_RIGHT = 253;
inline constexpr int PLAY_TIME_PICTURE_Y = 36;
inline constexpr int PLAY_TIME_TEXT_RIGHT = 144;
inline constexpr int PLAY_TIME_TEXT_Y = 71;
inline constexpr int PLAY_TIME_FONT = 5;

void DrawPlayTimeNotice();
