// The item-description pieces the market register box borrows: the option
// lines, the grade tier text, the plus-level percentage and the definition's
// defence and attack range.
//
// PLACEHOLDER until the item descriptions land: every piece answers empty
// or 0 (no option text, no tier text, no defence, no attack range) and the
// option and tier formatters report their call (core/util/placeholder_hooks.h).
#pragma once

#include <cstddef>
#include <cstdint>

class BCVoObjectDef;

// The first option line of the 23 option bytes (20 options a line).
void FormatItemOptionLines(const uint8_t* options, int perLine, char* firstLine, size_t size);
void FormatItemGradeText(int grade, char* out, size_t size);
int GetPlusLevelPercent(int attackPlus);
int GetItemDefDefence(BCVoObjectDef* def);
// 1 with the scaled attack range when the item has attack information.
int GetItemAttackRange(BCVoObjectDef* def, int* outLow, int* outHigh);
