/*
 * Serialises a quest record by appending its fields in file order, so the sequence of Put calls is
 * the format and must not be rearranged.
 */
#include "support/quest_table_writer.h"

#include "support/le_bytes.h"

namespace {
void PutTexts(std::string& out, const std::vector<std::string>& texts) {
  // Five texts are written whatever the input: missing ones become "NULL", and those past the
  // fifth are ignored.
  for (size_t v = 0; v < 5; ++v) {
    const std::string text = v < texts.size() ? texts[v] : "NULL";
    // The length includes the terminator, so "NULL" is stored as 5.
    PutLe32(out, uint32_t(text.size() + 1));
    out += text;
    out.push_back('\0');
  }
}
}  // namespace

void SetQuestEntry(uint64_t slots[12], int entry, int32_t itemId, int64_t amount) {
  // Entry must be 0 to 5 to stay within the twelve slots. Going through uint32_t keeps the upper
  // half zero: item id -1 becomes 0x00000000FFFFFFFF.
  slots[2 * entry] = uint32_t(itemId);
  slots[2 * entry + 1] = uint64_t(amount);
}

std::string QuestRecordBody(const QuestRecordSpec& spec) {
  std::string out;
  PutLe8(out, spec.repeatable);
  PutLe8(out, spec.spare);
  PutLe8(out, spec.requiredClass);
  PutLe16(out, spec.minLevel);
  PutLe16(out, spec.maxLevel);
  PutLe8(out, spec.listed);
  PutLe8(out, spec.exchange);
  PutLe8(out, spec.amountTurnIn);
  PutLe16(out, spec.npcId);
  PutLe8(out, spec.npcZone);
  PutLe32(out, uint32_t(spec.prevQuestId));
  PutTexts(out, spec.titles);
  for (const QuestStepSpec& step : spec.steps) {
    PutLe32(out, uint32_t(step.stepValue));
    PutLe32(out, uint32_t(step.startPage));
    PutLe32(out, uint32_t(step.unfulfilledPage));
    PutLe32(out, uint32_t(step.fulfilledPage));
    PutLe32(out, uint32_t(step.completedPage));
    PutLe8(out, step.reqKind);
    for (uint64_t slot : step.reqSlots) PutLe64(out, slot);
    PutLe8(out, step.rewardKind);
    for (uint64_t slot : step.rewardSlots) PutLe64(out, slot);
    PutTexts(out, step.texts);
  }
  return out;
}
