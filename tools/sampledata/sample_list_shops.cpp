/*
 * Supplies two shops, one for skills and one for riding animals, with their keepers, goods,
 * dialogues, trade lists and pictures. Ids and names hold the parts together: a keeper's id keys
 * its unit, script and trade records, the trade list names the goods by id, and each good's record
 * names the icon file written for it. A change to an id or an icon name therefore has to reach all
 * of these.
 */
#include "sample_list_shops.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "sample_texts.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
// Stored as the first value of a dialogue line, where they tell the shop lines from the one that
// ends the talk.
constexpr int kActionSkillShop = 2, kActionAnimalShop = 3, kActionClose = 51;
constexpr int kNpcKind = 7;

// The index of a name also gives the skill's id, price, level and icon. Raising the count without
// adding names would leave null pointers at the end of the array.
const char* const kSkillNames[SAMPLE_SHOP_SKILL_COUNT] = {"Quick Step", "Iron Skin",   "Keen Eye",   "Second Wind",
                                                          "Fire Bolt",  "Frost Ring",  "Stone Fist", "War Cry",
                                                          "Mend",       "Shadow Veil", "Sky Leap",   "Thunder Call"};
const char* const kAnimalNames[SAMPLE_ANIMAL_COUNT] = {"Brown Horse", "Grey Horse", "Pony",       "Mule",
                                                       "Black Horse", "Stag",       "Swift Mare", "Warhorse"};

// Repeats one text for all five text places of a script field, so each place reads the same.
std::vector<std::string> Five(const std::string& text) { return {text, text, text, text, text}; }

ScriptEntrySpec Line(const std::string& label, int action) {
  ScriptEntrySpec e;
  e.texts = Five(label);
  e.values[0] = action;
  return e;
}

// The records and the picture writer both take icon names from these two functions, which keeps
// them in step: skill 3 is "shop_skill_3" in its record and shop_skill_3.dds on disk.
std::string SkillIcon(int i) { return "shop_skill_" + std::to_string(i); }
std::string AnimalIcon(int i) { return "riding_animal_" + std::to_string(i); }

void WriteIcon(const fs::path& root, const std::string& name, uint32_t argb) {
  SamplePicture icon = SolidPicture(SAMPLE_LIST_SHOP_ICON_SIZE, SAMPLE_LIST_SHOP_ICON_SIZE, argb);
  FramePicture(icon);
  WriteSampleFile(root / "img" / "invimg" / (name + ".dds"), PictureTga(icon));
}

// The body with its title and, above the rows' icons (from (left, top + 14)),
// the label of the column.
void WriteBody(const fs::path& path, uint32_t argb, const std::string& title, int label, int left, int top) {
  SamplePicture body = SolidPicture(256, 512, argb);
  FramePicture(body);
  // The title is centred in columns 0 to 160, not across the whole 256-pixel body.
  DrawLabelIn(body, title, 0, 4, 160, 24, 14, 0xFFFFFFFFu);
  const std::string text = Caption(label);
  // The caption is fitted to 14 rows so that it ends above the icons: drawn from row 27 it reaches
  // row 40 at most, and the first skill icon starts at row 42.
  DrawLabel(body, text, left, top, LabelHeightFor(text, 60, 14, 11), 0xFFB8C8E8u);
  WriteSampleFile(path, PictureTga(body));
}
}  // namespace

void AddSampleListShopUnits(std::vector<ResFileWriter>& files) {
  const struct {
    int id;
    const char* name;
  } npcs[] = {{SAMPLE_SKILL_MASTER, "Skill Master"}, {SAMPLE_STABLE_KEEPER, "Stable Keeper"}};
  for (const auto& npc : npcs) {
    UnitRecordSpec unit;
    unit.kind = kNpcKind;
    unit.level1 = 1;
    unit.value20 = 40;
    unit.value21 = 120;
    unit.size2 = 140;
    unit.size3 = 180;
    unit.modelScale = 100;
    unit.names[0] = npc.name;
    unit.value19 = npc.id;  // its page of the script table
    files[DEF_FILE_UNIT].Add(uint32_t(npc.id), UnitRecordBytes(unit));
  }
}

void AddSampleListShopDefs(std::vector<ResFileWriter>& files) {
  for (int i = 0; i < SAMPLE_SHOP_SKILL_COUNT; ++i) {
    EquipmentRecordSpec skill;
    skill.learnedSkill = 1;
    skill.cellWidth = skill.cellHeight = 1;
    // Price and level rise along the list: index 0 costs one price step and needs level 1, index 4
    // costs five steps and needs level 5.
    skill.priceA = SAMPLE_SHOP_SKILL_PRICE_STEP * (i + 1);
    skill.requiredLevel = i + 1;
    skill.icons[0] = SkillIcon(i);
    skill.names[0] = kSkillNames[i];
    skill.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_SHOP_SKILL_FIRST + i), EquipmentRecordBytes(skill));
  }
  // The animals are unit records, not equipment, so their ids must not clash with the keepers' ids
  // in the same definition file.
  for (int i = 0; i < SAMPLE_ANIMAL_COUNT; ++i) {
    UnitRecordSpec animal;
    animal.level1 = 1;
    animal.modelScale = 100;
    animal.icon = AnimalIcon(i);
    animal.names[0] = kAnimalNames[i];
    files[DEF_FILE_UNIT].Add(uint32_t(SAMPLE_ANIMAL_FIRST + i), UnitRecordBytes(animal));
  }
}

void AddSampleListShopScripts(ResFileWriter& script) {
  const std::string skills = "Every hunter needs a trick or two.";
  // The key equals the keeper's value19, which is how the unit leads to this page.
  script.Add(SAMPLE_SKILL_MASTER,
             ScriptRecordBytes(0, 0, Five(skills), Five("NULL"),
                               {Line("Teach me a skill", kActionSkillShop), Line("Farewell", kActionClose)}));
  const std::string animals = "A good mount saves the legs.";
  script.Add(SAMPLE_STABLE_KEEPER,
             ScriptRecordBytes(0, 0, Five(animals), Five("NULL"),
                               {Line("Show me your animals", kActionAnimalShop), Line("Farewell", kActionClose)}));
}

void AddSampleListShopTradeLists(ResFileWriter& trade) {
  // A trade record is given six lists. Only the first is filled, in index order, and the other
  // five stay empty.
  std::vector<std::vector<int32_t>> skills(6), animals(6);
  for (int i = 0; i < SAMPLE_SHOP_SKILL_COUNT; ++i) skills[0].push_back(SAMPLE_SHOP_SKILL_FIRST + i);
  for (int i = 0; i < SAMPLE_ANIMAL_COUNT; ++i) animals[0].push_back(SAMPLE_ANIMAL_FIRST + i);
  trade.Add(uint32_t(SAMPLE_SKILL_MASTER), TradeRecordBytes(skills));
  trade.Add(uint32_t(SAMPLE_STABLE_KEEPER), TradeRecordBytes(animals));
}

void WriteSampleListShopPictures(const fs::path& root) {
  // The skills' icons from (20, 42), 50 pixels apart; the animals' from
  // (17, 61), 64 apart.
  WriteBody(root / "img" / "inter" / "skill_trade" / "skill_trade.tga", SAMPLE_SKILL_TRADE_COLOUR, "Skills", 10233, 18,
            27);
  WriteBody(root / "img" / "inter" / "animal_trade" / "shop_riding.tga", SAMPLE_ANIMAL_TRADE_COLOUR, "Mounts", 10234,
            15, 45);
  WriteLabelledButton(root / "img" / "inter" / "common" / "learn", 64, 20, 0xFF3080C0u, "Learn");
  // Each icon has a colour computed from its index, the same index that picks the record it
  // belongs to.
  for (int i = 0; i < SAMPLE_SHOP_SKILL_COUNT; ++i) WriteIcon(root, SkillIcon(i), SampleShopSkillColour(i));
  for (int i = 0; i < SAMPLE_ANIMAL_COUNT; ++i) WriteIcon(root, AnimalIcon(i), SampleAnimalColour(i));
}
