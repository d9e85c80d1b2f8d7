// The event score board at the top of the screen: the board picture, the
// event's title and label, two scores and the remaining time. The scores
// and the seconds come with message 213 (g_eventScoreBoard), the active
// byte, title and label with the player's unit update (g_statusTextState).
#pragma once

#include <cstdint>

inline constexpr int SCORE_BOARD_X = 424;
inline constexpr int SCORE_BOARD_FONT = 5;
inline constexpr uint32_t SCORE_BOARD_COLOR = 0xFFFF0000u;
inline constexpr int TEXT_SCORE_BOARD_LABEL_0 = 590;
inline constexpr int TEXT_HOURS = 420;
inline constexpr int TEXT_MINUTES = 421;
inline constexpr int TEXT_SECONDS = 422;

// The active byte of the event board (the UI layer draws the board only
// while it is set).
int IsEventBoardActive();
// The remaining time as the board writes it: "%d%s %d%s %d%s" with texts
// 420 to 422, or "%dH %dM %dS" in the global edition.
void FormatScoreBoardTime(int seconds, char* out, int size);
