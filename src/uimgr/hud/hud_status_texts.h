// The status texts the world frame writes over the top of the screen while
// the player is in a zone: the centred notices of timed events (each one
// line at a running cursor), the right-aligned panels of the zones'
// contests, the siege gauges, the quest time limit, the fade-in after a
// zone entry and the name-tag status icons, with the small helpers the
// frame and the messages ask. The values come as whole copies of their
// records (core/state/status_text_state.h, the event banners, the message
// 312, 258 and 460 records). Main thread only.
#pragma once

#include <cstdint>

class BCImage;
class BCVoUnit;
struct StatusTextState;

inline constexpr int STATUS_NOTICE_FIRST_Y = 48;
inline constexpr int STATUS_NOTICE_STEP = 15;
inline constexpr int STATUS_WARNING_STEP = 22;
inline constexpr int STATUS_TEXT_FONT = 5;
inline constexpr int STATUS_WARNING_FONT = 11;
inline constexpr int STATUS_TEXTURE_FONT = 6;
inline constexpr uint32_t STATUS_YELLOW = 0xFFF8E85Fu;
inline constexpr uint32_t STATUS_GREEN = 0xFF71F85Fu;
inline constexpr uint32_t STATUS_BLUE = 0xFF05B7FAu;
inline constexpr uint32_t STATUS_WHITE = 0xFFFFFFFFu;
inline constexpr uint32_t STATUS_RED = 0xFFFF0000u;
inline constexpr int NAME_TAG_ICON_STEP = 32;
inline constexpr int NAME_TAG_ICON_COUNT = 12;

// The centred notices, each at *line, which each drawn notice advances.
void DrawPairedTimerNotices(int* line);
void DrawPairedScoreNotices(int* line);
void DrawKindTimerNotice(int* line);
void DrawStateTimerNotice(int* line);
void DrawCountTimerNotice(int* line);
void DrawWarningNotice1(int* line);
void DrawWarningNotice2(int* line);

// The zone panels, from one copy of the record.
void DrawRankingPanel(const StatusTextState& s);
void DrawTeamRankingPanel(const StatusTextState& s);
void DrawPositionPanel(const StatusTextState& s);
void DrawZoneTimerPanel(const StatusTextState& s);
void DrawZonePointsPanel(const StatusTextState& s);
void DrawSiegeRankingPanel(const StatusTextState& s);
void DrawSiegeUnitPanel(const StatusTextState& s);
void DrawSiegeStructureGauges(const StatusTextState& s);
void DrawContestTimePanel(const StatusTextState& s);
void DrawSortedRankingPanel(const StatusTextState& s);
void DrawQuestTimerPanel();

// Everything above in the frame's order: the notices from *line (the five
// timed ones only while the screen texts are not hidden), the panels of
// the current zone, then the quest timer.
void DrawZoneStatusTexts(int* line);

// The fade-in: StartZoneFadeIn at zone entry (value 255, not started);
// each frame while the value is above 0 it starts once the player's unit
// exists and then drops by 5, drawing black over the screen at value / 255.
void StartZoneFadeIn();
void DrawZoneFadeIn();

// The name-tag status icons: bits 0x2 to 0x800 one each, and bit 0x1 for
// the player and its linked units only; drawn NAME_TAG_ICON_STEP apart
// from (x, y), a bit whose definition or picture is missing taking no
// place. DrawNameTagIcons answers the number drawn.
int CountNameTagIcons(BCVoUnit* unit);
int DrawNameTagIcons(BCVoUnit* unit, int x, int y);
// The pictures DrawNameTagIcons draws, in its order (out holds
// NAME_TAG_ICON_COUNT); answers their number.
int GetNameTagIconPictures(BCVoUnit* unit, BCImage** out);

// 1 when the unit is one of the two units the player's data holds.
int IsPlayerLinkedUnit(BCVoUnit* unit);
// 1 while the zone timer runs (its seconds are not 0).
int IsZoneTimerRunning();
// Text 1515 for kind 1, 1516 for 5, 1517 for 255, else 1514.
const char* GetTeamKindName(int kind);
int GetTeamKindTextId(int kind);
// One of the five in-game tracks (editions 0 to 3 by rand, the global
// edition the first, none for another code), played when it opens.
void PlayRandomGameBgm();

// The zone timer's text after its title: "%d%d:%d%d" of the seconds.
void FormatZoneTimer(int seconds, char* out, int size);
// A ranking name from its 24-byte field, ended there when it has no zero.
void CopyRankName(const char* field, char* out, int size);
