/*
 * Builds the quest table and the NPC information table in memory and writes each out as one file
 * under res. Each quest built here starts from the defaults that Quest sets, gets its first step
 * filled in, and becomes bytes through QuestRecordBody before it is added. The NPC rows take the
 * same path through NpcInfoRecordBody. Nothing added to a writer after its Build call reaches the
 * file.
 */
#include "sample_quests.h"

#include <string>

#include "sample_hoe_quest.h"
#include "sample_labels.h"
#include "sample_npc_dialog.h"
#include "sample_shop.h"
#include "support/npc_info_writer.h"
#include "support/quest_table_writer.h"
#include "support/res_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr int kHerb = 40001;
constexpr int kMoney = 48000;

// One copy for each of the five text editions, so that a text reads the same in each.
std::vector<std::string> Five(const std::string& text) { return {text, text, text, text, text}; }

// Makes the guide in the play zone the giver; a quest of another NPC must overwrite npcId
// afterwards, as the herbalist's errand does.
QuestRecordSpec Quest(const std::string& title, uint16_t minLevel, uint8_t listed) {
  QuestRecordSpec q;
  q.titles = Five(title);
  q.minLevel = minLevel;
  q.maxLevel = 10000;
  q.listed = listed;
  q.npcId = SAMPLE_GUIDE_NPC;
  q.npcZone = SAMPLE_PLAY_ZONE;
  return q;
}
}  // namespace

void WriteSampleQuestTables(const fs::path& root) {
  ResFileWriter quests;
  // Bring three herbs, again and again: experience each time.
  QuestRecordSpec herbs = Quest("Herbs for the guide", 1, 1);
  herbs.repeatable = 1;
  herbs.steps[0].reqKind = 1;
  SetQuestEntry(herbs.steps[0].reqSlots, 0, kHerb, 3);
  herbs.steps[0].rewardKind = 5;
  // The reward here is a plain amount, 500 experience, so it goes straight into the slot and not
  // through SetQuestEntry, which takes an id and a count.
  herbs.steps[0].rewardSlots[0] = 500;
  herbs.steps[0].texts = Five("Bring the guide three herbs.");
  herbs.steps[0].startPage = SAMPLE_HERB_QUEST_PAGE;
  quests.Add(SAMPLE_QUEST_FIRST, QuestRecordBody(herbs));
  // A listed quest without a title, paid in money.
  QuestRecordSpec untitled = Quest("NULL", 10, 1);
  // Ties this quest to the herb quest, id 5, as the one before it.
  untitled.prevQuestId = SAMPLE_QUEST_FIRST;
  untitled.steps[0].reqKind = 1;
  SetQuestEntry(untitled.steps[0].reqSlots, 0, kMoney, 1000);
  untitled.steps[0].rewardKind = 2;
  SetQuestEntry(untitled.steps[0].rewardSlots, 0, kHerb, 1);
  untitled.steps[0].texts = Five("Pay the toll.");
  quests.Add(SAMPLE_QUEST_UNTITLED, QuestRecordBody(untitled));
  // The herbalist's errand; not listed.
  QuestRecordSpec errand = Quest("The herbalist's errand", 1, 0);
  // Replaces the guide set by Quest; the zone stays the play zone.
  errand.npcId = SAMPLE_HERBALIST_NPC;
  errand.steps[0].reqKind = 1;
  SetQuestEntry(errand.steps[0].reqSlots, 0, kHerb, 1);
  errand.steps[0].texts = Five("Find the herbalist west of the start.");
  quests.Add(SAMPLE_QUEST_HERBALIST, QuestRecordBody(errand));
  // Two more errands of the guide, not listed, so that a character can
  // hold five quests at once.
  const struct {
    // Ids 8 and 9, directly after the herbalist's 7; together with 5, 6 and 7 they make the five
    // quests.
    int id;
    const char* title;
    const char* text;
  } errands[] = {{SAMPLE_QUEST_HERBALIST + 1, "Stones for the wall", "Bring the guide four stones."},
                 {SAMPLE_QUEST_HERBALIST + 2, "Wood for the fire", "Bring the guide two logs."}};
  for (const auto& e : errands) {
    QuestRecordSpec q = Quest(e.title, 1, 0);
    q.steps[0].reqKind = 1;
    SetQuestEntry(q.steps[0].reqSlots, 0, kHerb, 2);
    q.steps[0].texts = Five(e.text);
    quests.Add(uint32_t(e.id), QuestRecordBody(q));
  }
  // The last id the table holds; not listed.
  QuestRecordSpec last = Quest("The valley's end", 30, 0);
  last.steps[0].reqKind = 1;
  SetQuestEntry(last.steps[0].reqSlots, 0, kHerb, 10);
  last.steps[0].texts = Five("Walk to the valley's end.");
  quests.Add(SAMPLE_QUEST_LAST, QuestRecordBody(last));
  // Has to come before Build, or the hoe quest would be left out of the file.
  AddSampleHoeQuest(quests);
  WriteSampleFile(root / "res" / "quest.RES", quests.Build());

  ResFileWriter npcs;
  NpcInfoSpec guide;
  guide.npcKind = SAMPLE_GUIDE_NPC;
  guide.zone = SAMPLE_PLAY_ZONE;
  // Where the test server stands the guide: (4096, 4608) in world units.
  guide.tileX = 32;
  // A tile is 128 world units: 4096 / 128 = 32 and 4608 / 128 = 36.
  guide.tileY = 36;
  guide.roleTexts = Five("Guide");
  guide.descriptions = Five("Knows every path of the valley.");
  // The key is a plain row number; the NPC itself is named by npcKind inside the record.
  npcs.Add(1, NpcInfoRecordBody(guide));
  NpcInfoSpec shop;
  shop.npcKind = SAMPLE_SHOP_NPC;
  shop.zone = SAMPLE_PLAY_ZONE;
  shop.tileX = 34;
  shop.tileY = 32;
  shop.roleTexts = Five("Merchant");
  shop.descriptions = Five("Sells what a hunter needs.");
  npcs.Add(2, NpcInfoRecordBody(shop));
  WriteSampleFile(root / "res" / "npcinfo.RES", npcs.Build());
}
