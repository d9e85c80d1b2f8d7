/*
 * Supplies the hoe quest's data in three parts: the two hoes as equipment records, the quest
 * record that takes the fee, and the icons. The items go into the writer at the equipment index,
 * while the quest goes into a quest writer of its own. Icon names tie the records to the pictures
 * in img/invimg.
 */
#include "sample_hoe_quest.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "sample_npc_dialog.h"
#include "sample_quests.h"
#include "support/def_writer.h"
#include "support/quest_table_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr int kMoney = 48000;
// The hoe quest's hand-in kind: the item named by the amount goes in.
constexpr uint8_t kHoeHandInKind = 41;

// Fills all five text entries of a quest field with the same string, so whichever entry is read
// gives the same words.
std::vector<std::string> Five(const std::string& text) { return {text, text, text, text, text}; }

// The icon is a base name without folder or extension: "sample_hoe" belongs to sample_hoe.dds.
void AddItem(std::vector<ResFileWriter>& files, int id, const char* icon, const char* name) {
  EquipmentRecordSpec spec;
  spec.requiredLevel = 1;
  spec.inventory = 1;
  spec.cellWidth = 1;
  spec.cellHeight = 1;
  spec.priceA = 10;
  spec.priceB = 5;
  spec.icons[0] = icon;
  spec.names[0] = name;
  spec.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(id), EquipmentRecordBytes(spec));
}
}  // namespace

void AddSampleHoeQuestItems(std::vector<ResFileWriter>& files) {
  AddItem(files, SAMPLE_HOE, "sample_hoe", "Wooden hoe");
  AddItem(files, SAMPLE_HOE_NEXT, "sample_hoe_next", "Iron hoe");
}

void AddSampleHoeQuest(ResFileWriter& quests) {
  QuestRecordSpec hoe;
  hoe.titles = Five("The hoe");
  hoe.minLevel = 1;
  hoe.maxLevel = 10000;
  hoe.exchange = 1;
  hoe.npcId = SAMPLE_CRAFTING_NPC;
  hoe.npcZone = SAMPLE_PLAY_ZONE;
  hoe.steps[0].reqKind = kHoeHandInKind;
  // Slot 0 of the first step pairs the money id 48000 with the amount 1000, which is the fee.
  SetQuestEntry(hoe.steps[0].reqSlots, 0, kMoney, SAMPLE_HOE_QUEST_FEE);
  hoe.steps[0].texts = Five("Bring a worn hoe.");
  quests.Add(SAMPLE_HOE_QUEST, QuestRecordBody(hoe));
}

void WriteSampleHoeQuestPictures(const fs::path& root) {
  WriteSampleFile(root / "img" / "invimg" / "sample_hoe.dds", PictureTga(SolidPicture(25, 25, SAMPLE_HOE_COLOUR)));
  WriteSampleFile(root / "img" / "invimg" / "sample_hoe_next.dds",
                  PictureTga(SolidPicture(25, 25, SAMPLE_HOE_NEXT_COLOUR)));
}
