/*
 * Holds the tables of help topics and hands out their picture slices, loading each on demand.
 * GetHelpSlice fills a topic's slot on first use, FindHelpSlice only looks into it, and
 * DrawHelpSliceRows paints a band of rows from the slice either one returns. The tables own the
 * pictures, so callers must not delete them, and pointers they hold become invalid once
 * ReleaseHelpSlices runs.
 */
#include "windows/quest/help_pages.h"

#include <cstdio>

#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "ui/ui_image_loader.h"

namespace {
const char* const kSliceFolder = ".\\img\\inter\\help\\";

// N is deduced, so one function serves tables of different lengths. The slot is taken by reference
// so that the null lands in the table itself; a later GetHelpSlice then loads the slice again
// instead of returning a deleted one.
template <int N>
void Release(HelpTopic (&table)[N]) {
  for (HelpTopic& topic : table)
    for (BCImage*& slice : topic.apStrips) {
      delete slice;
      slice = nullptr;
    }
}
}  // namespace

// clang-format off
HelpTopic g_helpTopics[HELP_TOPIC_COUNT] = {
    {457, {"h_begin_1.jpg"}, {}},
    {914, {"h_interface_1.jpg", "h_interface_2.jpg"}, {}},
    {457, {"h_chitkey_1.jpg"}, {}},
    {914, {"h_combat_1.jpg", "h_combat_2.jpg"}, {}},
    {457, {"h_friand_1.jpg"}, {}},
    {914, {"h_char_1.jpg", "h_char_2.jpg"}, {}},
    {457, {"h_skill_1.jpg"}, {}},
    {457, {"h_guild_1.jpg"}, {}},
    {457, {"h_chango_1.jpg"}, {}},
    {457, {"h_sangzum_1.jpg"}, {}},
    {457, {"h_class_1.jpg"}, {}},
    {457, {"h_rare_1.jpg"}, {}},
    {457, {"h_bosuk_1.jpg"}, {}},
    {457, {"h_mugiplus_1.jpg"}, {}},
    {457, {"h_fishing_1.jpg"}, {}},
    {457, {"h_400_1.jpg"}, {}},
    {914, {"h_zone_1.jpg", "h_zone_2.jpg"}, {}},
    {457, {"h_special_1.jpg"}, {}},
    {914, {"h_war_1.jpg", "h_war_2.jpg"}, {}},
    {914, {"h_faq_1.jpg", "h_faq_2.jpg"}, {}},
};

// Repeats file names of the first table but has its own slots, so a picture used through both
// tables is loaded once for each.
HelpTopic g_helpTopicsNation1[HELP_TOPIC_COUNT_NATION1] = {
    {457, {"h_begin_1.jpg"}, {}},
    {914, {"h_interface_1.jpg", "h_interface_2.jpg"}, {}},
    {457, {"h_chitkey_1.jpg"}, {}},
    {914, {"h_combat_1.jpg", "h_combat_2.jpg"}, {}},
    {457, {"h_friand_1.jpg"}, {}},
    {914, {"h_char_1.jpg", "h_char_2.jpg"}, {}},
    {457, {"h_skill_1.jpg"}, {}},
    {457, {"h_guild_1.jpg"}, {}},
    {457, {"h_chango_1.jpg"}, {}},
    {457, {"h_sangzum_1.jpg"}, {}},
    {457, {"h_class_1.jpg"}, {}},
    {457, {"h_rare_1.jpg"}, {}},
    {457, {"h_bosuk_1.jpg"}, {}},
    {457, {"h_mugiplus_1.jpg"}, {}},
    {457, {"h_special_1.jpg"}, {}},
};

// In each row the height must be 457 times the number of files: five files give 2285, seven give
// 3199. A smaller height would hide the last slices, and a larger one would promise rows that have
// no file.
HelpTopic g_helpTopicsGlobal[HELP_TOPIC_COUNT_GLOBAL] = {
    {2285, {"h_begin_1.tga", "h_begin_2.tga", "h_begin_3.tga", "h_begin_4.tga", "h_begin_5.tga"}, {}},
    {2742, {"h_begin10_1.tga", "h_begin10_2.tga", "h_begin10_3.tga", "h_begin10_4.tga", "h_begin10_5.tga",
            "h_begin10_6.tga"}, {}},
    {1371, {"h_interface_1.tga", "h_interface_2.tga", "h_interface_3.tga"}, {}},
    {1371, {"h_chitkey_1.tga", "h_chitkey_2.tga", "h_chitkey_3.tga"}, {}},
    {1828, {"h_combat_1.tga", "h_combat_2.tga", "h_combat_3.tga", "h_combat_4.tga"}, {}},
    {914, {"h_party_1.tga", "h_party_2.tga"}, {}},
    {1371, {"h_pk_1.tga", "h_pk_2.tga", "h_pk_3.tga"}, {}},
    {914, {"h_friand_1.tga", "h_friand_2.tga"}, {}},
    {1371, {"h_guild_1.tga", "h_guild_2.tga", "h_guild_3.tga"}, {}},
    {2285, {"h_guildwar_1.tga", "h_guildwar_2.tga", "h_guildwar_3.tga", "h_guildwar_4.tga", "h_guildwar_5.tga"}, {}},
    {914, {"h_sangzum_1.tga", "h_sangzum_2.tga"}, {}},
    {914, {"h_class_1.tga", "h_class_2.tga"}, {}},
    {1828, {"h_bosuk_1.tga", "h_bosuk_2.tga", "h_bosuk_3.tga", "h_bosuk_4.tga"}, {}},
    {914, {"h_card_1.tga", "h_card_2.tga"}, {}},
    {457, {"h_dweapon_1.tga"}, {}},
    {1828, {"h_trans_1.tga", "h_trans_2.tga", "h_trans_3.tga", "h_trans_4.tga"}, {}},
    {914, {"h_rare_1.tga", "h_rare_2.tga"}, {}},
    {457, {"h_400_1.tga"}, {}},
    {457, {"h_ddweapon_1.tga"}, {}},
    {914, {"h_grade_1.tga", "h_grade_2.tga"}, {}},
    {1828, {"h_rainbow_1.tga", "h_rainbow_2.tga", "h_rainbow_3.tga", "h_rainbow_4.tga"}, {}},
    {457, {"h_raretrans_1.tga"}, {}},
    {914, {"h_400-500_1.tga", "h_400-500_2.tga"}, {}},
    {1371, {"h_mg6top_1.tga", "h_mg6top_2.tga", "h_mg6top_3.tga"}, {}},
    {1371, {"h_mgchango_1.tga", "h_mgchango_2.tga", "h_mgchango_3.tga"}, {}},
    {3199, {"h_bongin_1.tga", "h_bongin_2.tga", "h_bongin_3.tga", "h_bongin_4.tga", "h_bongin_5.tga",
            "h_bongin_6.tga", "h_bongin_7.tga"}, {}},
    {3199, {"h_fishing_1.tga", "h_fishing_2.tga", "h_fishing_3.tga", "h_fishing_4.tga", "h_fishing_5.tga",
            "h_fishing_6.tga", "h_fishing_7.tga"}, {}},
};
// clang-format on

BCImage* FindHelpSlice(const HelpTopic& topic, int index) {
  // A slice exists only if its first row lies above the page's end. With height 914, index 1
  // starts at row 457 and passes, while index 2 starts at 914 and gives null.
  if (index < 0 || index >= HELP_TOPIC_SLICES || index * HELP_SLICE_ROWS >= topic.iHeight) return nullptr;
  return topic.apStrips[index];
}

BCImage* GetHelpSlice(HelpTopic& topic, int index) {
  // The range tests come first, since they keep the index inside the file name array that the last
  // test reads.
  if (index < 0 || index >= HELP_TOPIC_SLICES || index * HELP_SLICE_ROWS >= topic.iHeight ||
      topic.apszFiles[index] == nullptr)
    return nullptr;
  if (topic.apStrips[index] == nullptr) {
    auto* slice = new BCImage;
    if (g_bPackedMode) {
      // In packed mode the bare file name is passed; the folder is put in front only for loose
      // files.
      LoadImageThroughLoader(ReadFromHelpPack, topic.apszFiles[index], slice);
    } else {
      char path[256];
      std::snprintf(path, sizeof path, "%s%s", kSliceFolder, topic.apszFiles[index]);
      slice->Load(path, GFX_POOL_MANAGED);
    }
    // Stored whether or not the load worked, so a missing file is tried once and not again at
    // every call until the slices are released.
    topic.apStrips[index] = slice;
  }
  return topic.apStrips[index];
}

void DrawHelpSliceRows(BCImage* slice, int x, int y, int width, int first, int rows) {
  // An empty picture has no size to divide by, so it is left out here along with null slices and
  // empty bands.
  if (slice == nullptr || rows <= 0 || slice->m_iWidth <= 0 || slice->m_iHeight <= 0) return;
  // Texture coordinates are fractions of the picture multiplied by its scale. For a slice 602
  // wide, 301 columns give half of m_fUScale. For 457 rows, first 100 and rows 50 give 100/457 and
  // 150/457 of m_fVScale. Nothing is clamped, so the caller must keep first + rows within the
  // slice's height.
  const float u1 = slice->m_fUScale * float(HELP_SLICE_TEXTURE_WIDTH) / float(slice->m_iWidth);
  const float v0 = slice->m_fVScale * float(first) / float(slice->m_iHeight);
  const float v1 = slice->m_fVScale * float(first + rows) / float(slice->m_iHeight);
  // The height drawn equals the number of rows read, so only the width is stretched.
  slice->DrawStretched(float(x), float(y), float(width), float(rows), 0.0f, v0, u1, v1, 0, 1.0f, 0xFFFFFFFFu);
}

// Covers all three tables, whichever was in use; slots never loaded are null and pass through
// harmlessly.
void ReleaseHelpSlices() {
  Release(g_helpTopics);
  Release(g_helpTopicsNation1);
  Release(g_helpTopicsGlobal);
}
