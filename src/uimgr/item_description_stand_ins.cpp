/*
 * Both formatters report their call before looking at the buffer, then write just a terminator,
 * skipped for a null pointer or zero size; the number queries answer 0 and leave their out
 * parameters untouched.
 */
#include "uimgr/item_description_stand_ins.h"

#include "core/util/placeholder_hooks.h"

// PLACEHOLDER: see the header.
void FormatItemOptionLines(const uint8_t*, int, char* firstLine, size_t size) {
  NotePlaceholderCall("FormatItemOptionLines");
  if (firstLine && size) firstLine[0] = '\0';
}
void FormatItemGradeText(int grade, char* out, size_t size) {
  NotePlaceholderCall("FormatItemGradeText", grade);
  if (out && size) out[0] = '\0';
}
int GetPlusLevelPercent(int) { return 0; }
int GetItemDefDefence(BCVoObjectDef*) { return 0; }
int GetItemAttackRange(BCVoObjectDef*, int*, int*) { return 0; }
