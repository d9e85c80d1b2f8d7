// What the name tags decide before they draw: the colours by karma grade
// and by level, the title texts, the guild colour, the switches the key
// bindings flip, the units the player's side is acting on, and the list of
// units whose status box the UI draws this frame.
// Main thread only.
#pragma once

#include <cstdint>

class BCVoUnit;

inline constexpr int NAME_TAG_KARMA_GRADES = 5;
extern const uint32_t g_nameColorTable[NAME_TAG_KARMA_GRADES];
extern const uint32_t g_tagBoxColorTable[NAME_TAG_KARMA_GRADES];

// Flipped by the key bindings and two UI buttons.
extern int g_bShowCharTags;  // 1 at start: character tags, guild marks, rank icons
extern int g_bBalloonMode;   // 0 at start: chat balloons in place of the tags
extern int g_bShowOwnBars;   // 0 at start: bars over the player and its creatures

// 0 (karma -5 or less) to 4 (above 20).
int GetKarmaGrade(int16_t karma);
// The colour of a definition's level against the player's (both unsigned
// 16-bit, the difference signed).
uint32_t GetLevelColor(int defLevel, int playerLevel);
// The guild line's colour: red while a guild war runs against that guild.
inline constexpr uint32_t NAME_TAG_GUILD_COLOR = 0xFF749FCFu;
inline constexpr uint32_t NAME_TAG_ENEMY_GUILD_COLOR = 0xFFFF0000u;
uint32_t GetGuildColor(const char* guildName, int guildWar, const char* enemyGuildName);
// The title's text from the text table (null when the table has none) and
// its colour.
const char* GetTitleText(int titleKind, uint32_t* color);

// The units the player's side is acting on: at most four, each once.
inline constexpr int NAME_TAG_RELATED_MAX = 4;
void ClearRelatedUnits();
// The unit's index in the set (it is added unless present); -1 for null or
// a full set.
int AddRelatedUnit(BCVoUnit* unit);
int IsRelatedUnit(const BCVoUnit* unit);
int GetRelatedUnitCount();

// The status boxes of this frame: cleared by the world frame before the
// name tags, filled by them (only related units qualify, so at most four),
// drawn by the UI after its windows. g_bTargetBoxQueued says an entry was
// added this frame (the UI's guild-war score board reads it).
inline constexpr int NAME_TAG_STATUS_BOX_MAX = NAME_TAG_RELATED_MAX;
extern BCVoUnit* g_apStatusBoxUnits[NAME_TAG_STATUS_BOX_MAX];
extern int g_iStatusBoxCount;
extern int g_bTargetBoxQueued;
void ClearStatusBoxList();
void QueueStatusBox(BCVoUnit* unit);
