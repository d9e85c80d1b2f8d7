/*
 * Maps raw unit values to tag colours and title texts, and keeps two small lists, the related
 * units and the queued status boxes. Each list is a fixed array with a count; clearing resets the
 * count alone, so entries at or past it are stale and must not be read.
 */
#include "ui/world_overlay/name_tag_rules.h"

#include <cstring>

#include "core/text/text_list.h"

// Indexed by GetKarmaGrade. The last grade has a black name, so its box below is light grey where
// the others are black.
const uint32_t g_nameColorTable[NAME_TAG_KARMA_GRADES] = {0xFF6A88FAu, 0xFFFFFFFFu, 0xFFFAB16Au, 0xFFFA6A6Au,
                                                          0xFF000000u};
const uint32_t g_tagBoxColorTable[NAME_TAG_KARMA_GRADES] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
                                                            0xFFC4C4C4u};

int g_bShowCharTags = 1;
int g_bBalloonMode = 0;
int g_bShowOwnBars = 0;

BCVoUnit* g_apStatusBoxUnits[NAME_TAG_STATUS_BOX_MAX];
int g_iStatusBoxCount = 0;
int g_bTargetBoxQueued = 0;

namespace {
BCVoUnit* s_apRelated[NAME_TAG_RELATED_MAX];
int s_iRelatedCount = 0;
}  // namespace

int GetKarmaGrade(int16_t karma) {
  if (karma <= -5) return 0;
  if (karma <= 0) return 1;
  if (karma <= 10) return 2;
  if (karma <= 20) return 3;
  return 4;
}

uint32_t GetLevelColor(int defLevel, int playerLevel) {
  // Widening to int after the 16-bit cut keeps the sign: level 5 against 20 gives -15, the lowest
  // band.
  const int d = int(uint16_t(defLevel)) - int(uint16_t(playerLevel));
  if (d <= -10) return 0xFF5E7CC9u;
  if (d <= -4) return 0xFF68C95Eu;
  if (d <= 3) return 0xFFC3BAADu;
  if (d <= 9) return 0xFFC9815Eu;
  return 0xFFCD3434u;
}

uint32_t GetGuildColor(const char* guildName, int guildWar, const char* enemyGuildName) {
  if (guildWar && guildName && enemyGuildName && std::strcmp(guildName, enemyGuildName) == 0)
    return NAME_TAG_ENEMY_GUILD_COLOR;
  return NAME_TAG_GUILD_COLOR;
}

const char* GetTitleText(int titleKind, uint32_t* color) {
  // Kinds 0 to 13 are consecutive texts, so kind 5 gives 1338; an unlisted kind falls back to 1333
  // in the default colour.
  int text = 1333;
  if (titleKind >= 0 && titleKind <= 13)
    text = 1333 + titleKind;
  else if (titleKind == 14)
    text = 1347;
  else if (titleKind == 15)
    text = 1816;
  uint32_t c = 0xFF88FF85u;
  if (titleKind >= 4 && titleKind <= 7)
    c = 0xFF8FF6FFu;
  else if (titleKind >= 8 && titleKind <= 11)
    c = 0xFFFE9FFFu;
  else if (titleKind == 12 || titleKind == 13)
    c = 0xFFFFBB8Du;
  else if (titleKind == 14 || titleKind == 15)
    c = 0xFFFFE991u;
  if (color) *color = c;
  return g_bcTextList.GetText(text);
}

void ClearRelatedUnits() { s_iRelatedCount = 0; }

int AddRelatedUnit(BCVoUnit* unit) {
  if (unit == nullptr) return -1;
  // The search precedes the capacity test, so a unit already present gets its index even from a
  // full set.
  for (int i = 0; i < s_iRelatedCount; ++i)
    if (s_apRelated[i] == unit) return i;
  if (s_iRelatedCount >= NAME_TAG_RELATED_MAX) return -1;
  s_apRelated[s_iRelatedCount] = unit;
  return s_iRelatedCount++;
}

int IsRelatedUnit(const BCVoUnit* unit) {
  for (int i = 0; i < s_iRelatedCount; ++i)
    if (s_apRelated[i] == unit) return 1;
  return 0;
}

int GetRelatedUnitCount() { return s_iRelatedCount; }

void ClearStatusBoxList() {
  g_iStatusBoxCount = 0;
  g_bTargetBoxQueued = 0;
}

void QueueStatusBox(BCVoUnit* unit) {
  // A refused unit leaves g_bTargetBoxQueued untouched; there is no check for duplicates here.
  if (unit == nullptr || g_iStatusBoxCount >= NAME_TAG_STATUS_BOX_MAX) return;
  g_apStatusBoxUnits[g_iStatusBoxCount++] = unit;
  g_bTargetBoxQueued = 1;
}
