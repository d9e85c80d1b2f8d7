// The tooltip of a skill (or any definition) shown by the quick-slot bar and
// the skill window: for an active skill its name with the MP it costs at the
// player's learned level and grade, and its help text (the item and skill
// help table's text for the skill id, if any); for other skills the
// name, with the sort value for the skill items 47400 to 47409. Main thread
// only.
#pragma once

#include <cstdint>

#include "objects/skill_mana_fields.h"

// What the tooltip reads of a skill definition beside its name.
struct SkillRowFields {
  int32_t bActive = 0;
  // 0: the skill takes no points, so it always costs its base MP.
  int32_t bGrows = 0;
  int32_t iSortValue = 0;
  SkillManaFields mana;
};

// The fields of the definition of that id.
//
// The point-growth flag is the definition's first stat (as the
// skill-upgrade question reads it); the active flag is its learned-skill
// flag (a skill the play control lets act once learned) and the sort value
// its required level; the MP fields come from GetSkillDefManaFields.
void GetSkillRowFields(int skillId, SkillRowFields* out);

// The MP the tooltip shows: the base without points to take; else with the
// player's learned-skill entry (6 bytes {i32 id; level; grade}) the base
// plus the level times the grade's step (MP per level for grades 0 and 1,
// grade step 0 for grades 2 to 5, grade step 2 from 6), without one the
// base plus the MP per level.
int GetSkillRowMp(const SkillRowFields& fields, const uint8_t* entry);

// Nothing without the skill's definition.
void ShowSkillRowTooltip(int x, int y, int skillId);
