/*
 * Supplies the steward's talk pages, the charms and potions that go with it, and their icons. The
 * first page leads to three further pages through lines whose argument is a page id, and the other
 * lines carry an action code alone. The item records and the picture files both get their names
 * from IconName, so a record finds its icon only while the two functions use the same ids.
 */
#include "sample_steward.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
// Codes of the NPC action table.
constexpr int kActionAlggagi = 4, kActionWarehouse = 5, kActionBreakGuild = 14, kActionLeaveGuild = 15;
constexpr int kActionGuildInfo = 16, kActionCopyRare = 27, kActionExchangeRare = 33, kActionCopyGrade = 34;
constexpr int kActionClose = 51, kActionPage = 52, kActionAlliance = 65, kActionBattlefield = 76;
constexpr int kActionTaxWithdraw = 87, kActionTaxInfo = 88, kActionSiege = 89, kActionArenaRank = 93;
constexpr int kActionSplitYongbi = 123, kActionSplitToChobo = 127, kActionMergeJewelsByCount = 128;
constexpr int kActionMergeStonesByCount = 130, kActionHallOfFame = 137;

std::vector<std::string> Five(const std::string& text) { return {text, text, text, text, text}; }

// The action code goes into the first value and its argument into the second. Here only the
// kActionPage lines pass an argument, the id of the page to show; the others leave it 0.
ScriptEntrySpec Line(const std::string& label, int action, int argument = 0) {
  ScriptEntrySpec e;
  e.texts = Five(label);
  e.values[0] = action;
  e.values[1] = argument;
  return e;
}

// The pages differ just in their text and lines; the second group of texts is "NULL" throughout.
std::string Page(const std::string& text, const std::vector<ScriptEntrySpec>& lines) {
  return ScriptRecordBytes(0, 0, Five(text), Five("NULL"), lines);
}

// Serves the pouches, charms and potions alike: id 49793 gives "charm_49793". A change here alters
// the records and the file names together.
std::string IconName(int id) { return "charm_" + std::to_string(id); }
}  // namespace

// The first page is stored under the NPC's own id, 11006. The page ids given as arguments here
// must match the keys of the three records added below, 11030 to 11032.
void AddSampleStewardScripts(ResFileWriter& script) {
  script.Add(SAMPLE_STEWARD_NPC, Page("The valley's books are mine to keep.",
                                      {Line("Guild matters", kActionPage, SAMPLE_STEWARD_GUILD_PAGE),
                                       Line("The castle and the arena", kActionPage, SAMPLE_STEWARD_CASTLE_PAGE),
                                       Line("Rare copies and splits", kActionPage, SAMPLE_STEWARD_CRAFTS_PAGE),
                                       Line("A board game", kActionAlggagi), Line("My warehouse", kActionWarehouse),
                                       Line("Farewell", kActionClose)}));
  script.Add(SAMPLE_STEWARD_GUILD_PAGE,
             Page("Your guild's affairs.",
                  {Line("Guild information", kActionGuildInfo), Line("Disband the guild", kActionBreakGuild),
                   Line("Leave the guild", kActionLeaveGuild), Line("Found an alliance", kActionAlliance),
                   Line("Farewell", kActionClose)}));
  script.Add(SAMPLE_STEWARD_CASTLE_PAGE,
             Page("The castle, its taxes and its battles.",
                  {Line("Withdraw the castle's tax", kActionTaxWithdraw), Line("Set the castle's tax", kActionTaxInfo),
                   Line("The siege schedule", kActionSiege), Line("The arena's ranking", kActionArenaRank),
                   Line("The hall of fame", kActionHallOfFame), Line("Enter the battlefield", kActionBattlefield)}));
  script.Add(
      SAMPLE_STEWARD_CRAFTS_PAGE,
      Page("Copies, exchanges and splits.",
           {Line("Copy a rare option", kActionCopyRare), Line("Exchange rare options", kActionExchangeRare),
            Line("Copy an item's grade", kActionCopyGrade), Line("Split a mercenary", kActionSplitYongbi),
            Line("Split into beginners", kActionSplitToChobo), Line("Merge jewels by count", kActionMergeJewelsByCount),
            Line("Merge magic stones by count", kActionMergeStonesByCount)}));
}

void AddSampleStewardItems(std::vector<ResFileWriter>& files) {
  // The pointer drops the array's length, so the loop below relies on each id list holding at
  // least three entries.
  const struct {
    const int* ids;
    const char* name;
  } kinds[] = {{SAMPLE_POTION_POUCHES, "Potion pouch"}, {SAMPLE_PICKUP_CHARMS, "Pick-up charm"}};
  for (const auto& kind : kinds) {
    // The three items of a kind share one name and differ by their id and the icon named after it.
    for (int i = 0; i < 3; ++i) {
      EquipmentRecordSpec spec;
      spec.requiredLevel = 1;
      spec.inventory = 1;
      spec.cellWidth = spec.cellHeight = 1;
      spec.icons[0] = IconName(kind.ids[i]);
      spec.names[0] = kind.name;
      spec.descriptions[0] = "NULL";
      files[DEF_FILE_EQUIPMENT].Add(uint32_t(kind.ids[i]), EquipmentRecordBytes(spec));
    }
  }
  // Matched by index with SAMPLE_AUTO_POTIONS and SAMPLE_AUTO_POTION_COLOURS: index 1 is the blue
  // potion, id 48002, colour 0xFF4040E0. Reordering one list means reordering all three.
  const char* const potionNames[3] = {"Red potion", "Blue potion", "Green potion"};
  for (int i = 0; i < 3; ++i) {
    EquipmentRecordSpec potion;
    potion.requiredLevel = 1;
    potion.inventory = 1;
    potion.cellWidth = potion.cellHeight = 1;
    potion.icons[0] = IconName(SAMPLE_AUTO_POTIONS[i]);
    potion.names[0] = potionNames[i];
    potion.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_AUTO_POTIONS[i]), EquipmentRecordBytes(potion));
  }
}

void WriteSampleStewardPictures(const fs::path& root) {
  // One index walks three id lists of three entries each; a longer list would need the bound
  // raised here and in AddSampleStewardItems. Every item takes one cell, hence the 25 by 25
  // pictures. Pouches share one colour and charms another, while each potion has its own.
  for (int i = 0; i < 3; ++i) {
    WriteSampleFile(root / "img" / "invimg" / (IconName(SAMPLE_POTION_POUCHES[i]) + ".dds"),
                    PictureTga(SolidPicture(25, 25, SAMPLE_POTION_POUCH_COLOUR)));
    WriteSampleFile(root / "img" / "invimg" / (IconName(SAMPLE_PICKUP_CHARMS[i]) + ".dds"),
                    PictureTga(SolidPicture(25, 25, SAMPLE_PICKUP_CHARM_COLOUR)));
    WriteSampleFile(root / "img" / "invimg" / (IconName(SAMPLE_AUTO_POTIONS[i]) + ".dds"),
                    PictureTga(SolidPicture(25, 25, SAMPLE_AUTO_POTION_COLOURS[i])));
  }
}
