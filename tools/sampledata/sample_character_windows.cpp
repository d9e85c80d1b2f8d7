#include "sample_character_windows.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "sample_texts.h"
#include "support/def_writer.h"
#include "support/object_def_writer.h"

namespace fs = std::filesystem;

namespace {
struct Bar {
  const char* name;
  uint32_t argb;
};
const Bar kBars[] = {
    {"stat_hp_bap.tga", 0xFFC03030u},
    {"stat_mp_bap.tga", 0xFF3050C0u},
    {"stat_exp_bap.tga", 0xFFC0A030u},
};
const char* const kSkillNames[SAMPLE_SKILL_COUNT] = {"Rivet Burst", "Steam Guard", "Overdrive"};

std::string SkillIconName(int i) { return "skill_sample" + std::to_string(i); }

// The attribute window's captions: its title and a label before each value
// it draws, at the value's row (the window draws its values centred in
// boxes that start right of these labels). Ids name texts of the text table.
struct FieldLabel {
  int id;
  int left, right, top;
};
constexpr int kAttrTitle = 3;
constexpr int kSkillTitle = 2;
constexpr int kSkillPointsCaption = 10201;
const FieldLabel kAttrLabels[] = {
    {576, 10, 66, 91},                                                     // guild
    {33, 10, 65, 115},     {16, 118, 165, 115},    {1506, 217, 267, 115},  // level, class, rank
    {31, 10, 66, 139},     {32, 164, 220, 139},                            // HP, MP
    {10001, 10, 66, 163},                                                  // SP
    {34, 10, 78, 188},                                                     // experience
    {10002, 10, 78, 213},                                                  // the record's date
    {291, 10, 66, 250},    {294, 174, 216, 250},                           // stats 1 and 4
    {292, 10, 66, 275},    {293, 174, 216, 275},                           // stats 2 and 3
    {295, 10, 66, 300},    {1063, 174, 251, 300},                          // stat 5, points left
    {23, 10, 66, 335},     {155, 164, 229, 335},                           // weapon rating, bonus
    {10003, 10, 66, 359},  {10004, 164, 229, 359},                         // power, the other value
    {1357, 10, 66, 383},   {298, 164, 259, 383},                           // weapon value, hit chance
    {10014, 10, 66, 407},  {297, 164, 262, 407},                           // critical hits, move speed
    {10005, 10, 66, 431},                                                  // the weapon's values
    {10006, 10, 72, 515},  {10007, 164, 224, 515},                         // PK count, record 1
    {10008, 10, 72, 539},  {10009, 164, 224, 539},                         // record 2, the counter pair
    {10010, 10, 72, 563},  {10011, 164, 224, 563},                         // records 3 and 4
    {10012, 10, 138, 601}, {10013, 10, 138, 625},                          // the two settings
};
constexpr uint32_t kAttrTitleColour = 0xFFE8D8A0u;
constexpr uint32_t kAttrLabelColour = 0xFFB8C8E8u;
constexpr int kAttrLabelHeight = 11;

void DrawAttrCaptions(SamplePicture& body) {
  DrawLabelIn(body, Caption(kAttrTitle), 0, 4, SAMPLE_ATTR_BODY_W - 1, 22, 14, kAttrTitleColour);
  for (const FieldLabel& l : kAttrLabels) {
    const std::string text = Caption(l.id);
    const int h = LabelHeightFor(text, l.right - l.left + 1, 14, kAttrLabelHeight);
    DrawLabel(body, text, l.left, l.top + (kAttrLabelHeight - h) / 2, h, kAttrLabelColour);
  }
}
}  // namespace

void AddSampleSkills(std::vector<ResFileWriter>& files) {
  for (int i = 0; i < SAMPLE_SKILL_COUNT; ++i) {
    EquipmentRecordSpec skill;
    skill.learnedSkill = 1;
    skill.stats[0] = 1;  // takes skill points
    // The MP it costs: a base and a step per learned level (the step of
    // grades 2 to 5 and from 6 in the first and third grade steps).
    skill.value182 = SAMPLE_SKILL_MP_BASE;
    skill.value194 = SAMPLE_SKILL_MP_STEPS[i];
    skill.values30[0] = skill.values30[2] = 2 * SAMPLE_SKILL_MP_STEPS[i];
    skill.cellWidth = skill.cellHeight = 1;
    skill.icons[0] = SkillIconName(i);
    skill.names[0] = kSkillNames[i];
    skill.descriptions[0] = "NULL";
    // The guard is cast on oneself: its projectile's target kind says so.
    if (i == SAMPLE_SELF_CAST_SKILL - SAMPLE_SKILL_FIRST) skill.bulletId = SAMPLE_SELF_CAST_BULLET;
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_SKILL_FIRST + i), EquipmentRecordBytes(skill));
  }
  BulletRecordSpec guard;
  guard.value54 = SAMPLE_SELF_CAST_TARGET_KIND;
  files[DEF_FILE_BULLET].Add(SAMPLE_SELF_CAST_BULLET, BulletRecordBytes(guard));
}

void WriteSampleCharacterWindowPictures(const fs::path& root) {
  const fs::path stat = root / "img" / "inter" / "stat";
  SamplePicture body = SolidPicture(SAMPLE_ATTR_BODY_W, SAMPLE_ATTR_BODY_H, SAMPLE_ATTR_BODY_COLOUR);
  FramePicture(body);
  DrawAttrCaptions(body);
  WriteSampleFile(stat / "stat.tga", PictureTga(body));
  for (const Bar& bar : kBars) WriteSampleFile(stat / bar.name, PictureTga(SolidPicture(94, 8, bar.argb)));
  SamplePicture skills = SolidPicture(655, 520, SAMPLE_SKILL_BODY_COLOUR);
  FramePicture(skills);
  // Its title, and the label of the free points the window draws at
  // (552, 461).
  DrawLabelIn(skills, Caption(kSkillTitle), 0, 4, 654, 22, 14, kAttrTitleColour);
  const std::string points = Caption(kSkillPointsCaption);
  DrawLabel(skills, points, 462, 461, LabelHeightFor(points, 86, 14, kAttrLabelHeight), kAttrLabelColour);
  WriteSampleFile(root / "img" / "inter" / "skill_stat" / "skill_stat_body0.tga", PictureTga(skills));
  WriteLabelledButton(root / "img" / "inter" / "common" / "skilldel", 64, 20, 0xFF803030u, "Delete");
  // The icon cache adds ".DDS" to a definition's icon name.
  for (int i = 0; i < SAMPLE_SKILL_COUNT; ++i) {
    SamplePicture icon = SolidPicture(SAMPLE_SKILL_ICON_SIZE, SAMPLE_SKILL_ICON_SIZE, SAMPLE_SKILL_ICON_COLOURS[i]);
    FramePicture(icon);
    WriteSampleFile(root / "img" / "invimg" / (SkillIconName(i) + ".dds"), PictureTga(icon));
  }
}
