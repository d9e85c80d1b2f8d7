#include "sample_character_windows.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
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
  WriteSampleFile(stat / "stat.tga", PictureTga(body));
  for (const Bar& bar : kBars) WriteSampleFile(stat / bar.name, PictureTga(SolidPicture(94, 8, bar.argb)));
  SamplePicture skills = SolidPicture(655, 520, SAMPLE_SKILL_BODY_COLOUR);
  FramePicture(skills);
  WriteSampleFile(root / "img" / "inter" / "skill_stat" / "skill_stat_body0.tga", PictureTga(skills));
  WriteLabelledButton(root / "img" / "inter" / "common" / "skilldel", 64, 20, 0xFF803030u, "Delete");
  // The icon cache adds ".DDS" to a definition's icon name.
  for (int i = 0; i < SAMPLE_SKILL_COUNT; ++i) {
    SamplePicture icon = SolidPicture(SAMPLE_SKILL_ICON_SIZE, SAMPLE_SKILL_ICON_SIZE, SAMPLE_SKILL_ICON_COLOURS[i]);
    FramePicture(icon);
    WriteSampleFile(root / "img" / "invimg" / (SkillIconName(i) + ".dds"), PictureTga(icon));
  }
}
