// The notices the server puts into the player's unit update: experience, a
// level reached, money or an item gained, an item that expired and other
// results, one for the player's unit and one for a summoned creature. The
// composers turn a notice into its system chat line in the edition's word
// order and carry out what goes with it (the level effect and its sound, a
// message box, a creature's change of form). The unit update calls them on
// the main thread.
#pragma once

#include <cstdint>

#include "Share/unit/unit_screen_hooks.h"

class BCVoUnit;

// The notice record (EVENT_NOTICE_SIZE) is the model's.

// The effect of a level reached and the special result of code 12.
inline constexpr int EVENT_LEVEL_EFFECT_DEF = 80028;
inline constexpr int EVENT_SPECIAL_EFFECT_DEF = 83029;
// The sound that goes with the level effect and the code-4 line.
inline constexpr int EVENT_NOTICE_SOUND_ID = 92001;

// Colours of the coloured lines.
inline constexpr uint32_t EVENT_COLOUR_GREY = 0xFFE1E1E1;
inline constexpr uint32_t EVENT_COLOUR_YELLOW = 0xFFF8E85F;
inline constexpr uint32_t EVENT_COLOUR_GREEN = 0xFF71F85F;

// The player unit's notice, codes 3 to 30; other codes, and those with no
// line of their own (7, 10, 16 to 18, 29), do nothing. A code that names an
// item definition that does not exist shows nothing.
void ComposeUnitNotice(const uint8_t notice[EVENT_NOTICE_SIZE], BCVoUnit* unit);
// A summoned creature's notice, codes 3 to 6; each line starts with the
// name of nameUnit's definition and ", ".
void ComposeCreatureNotice(const uint8_t notice[EVENT_NOTICE_SIZE], BCVoUnit* creature, BCVoUnit* nameUnit);
