/*
 * Fills the shared picture slots in one fixed pass, LoadSharedPictures, whose small loaders each
 * note a path in a common file list before they try to read it. The same pass run with g_bListOnly
 * set gives the names alone, so the list and the real load cannot drift apart. Colour pictures
 * take a detour through the colour pack in packed mode. Some slots are then handed on as plain
 * pointers to the gift popup, the trail textures and the unit colour table, so those users share
 * one picture object.
 */
#include "app/shared_pictures.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "objects/unit_colour_images.h"
#include "windows/trade/gift_popup.h"

BCImage* g_pStatusColors[STATUS_COLOR_COUNT];
BCImage* g_pMagicGoodImage;
BCImage* g_pMagicBadImage;
BCImage* g_pTeleInputImage;
BCImage* g_pAutoInputImage;
BCImage* g_pGiftImage;
BCImage* g_pMarketBuyImage;
BCImage* g_pInventoryTabs[INVENTORY_TAB_COUNT];
BCImage* g_pBalloonColors[BALLOON_COLOR_COUNT];

namespace {
constexpr const char* COLOR_FOLDER = ".\\img\\color\\";

// The index is the guild position. Positions 0 and 2 have no mark: their null entry leaves the
// slot null and adds nothing to the file list.
const char* const kGuildPositionMarks[GUILD_POSITION_MARK_COUNT] = {
    nullptr, "danjang_mark.tga", nullptr, "budanjang_mark.tga", "chamo_mark.tga", "heang_mark.tga", "dan_mark.tga"};
const char* const kStatusColors[STATUS_COLOR_COUNT] = {"poision_color.tga", "magicshild_color.tga",
                                                       "slowdown_color.tga", "heist_color.tga", "timestop_color.tga"};
const char* const kInventoryTabs[INVENTORY_TAB_COUNT] = {"c_iven1", "m_iven1", "s_iven1", "n_iven1",
                                                         "c_iven2", "m_iven2", "s_iven2", "n_iven2"};
// The order is fixed by the users of the slots: the last entry must stay kalbaram_stand.tga,
// because the final slot becomes g_pBalloonStandImage.
const char* const kBalloonColors[BALLOON_COLOR_COUNT] = {
    "kalbaram_white.tga", "kalbaram_green.tga",  "kalbaram_sky.tga",    "kalbaram_blue.tga",
    "kalbaram_nam.tga",   "kalbaram_yellow.tga", "kalbaram_orenge.tga", "kalbaram_red.tga",
    "kalbaram_pink.tga",  "kalbaram_purple.tga", "kalbaram_200.tga",    "kalbaram_stand.tga"};
// Each colour stands for three files, one per step: "white" gives bwhite0_color.tga,
// bwhite1_color.tga and bwhite2_color.tga.
const char* const kBandColors[10] = {"white",  "green",  "sky", "blue", "nam",
                                     "yellow", "orenge", "red", "pink", "purple"};

// While set, the loaders only note the file names (for the sample world).
bool g_bListOnly = false;

// The file names of the table, built once.
std::vector<std::string>& Files() {
  // A local static is built on first use, so the list is ready whichever caller comes first.
  static std::vector<std::string> files;
  return files;
}

// LoadFile of one path; a failure logs the picture's own line and leaves
// the slot empty.
BCImage* LoadPath(const std::string& path, const char* failureFormat) {
  // Noted before the load is tried, so the list also names files that turn out to be missing.
  Files().push_back(path);
  if (g_bListOnly) return nullptr;
  BCImage* picture = new BCImage();
  if (picture->LoadFile(path.c_str(), 0, 0)) return picture;
  // The format must hold exactly one %s, which takes the path.
  WriteErrorLog(failureFormat, path.c_str());
  delete picture;
  return nullptr;
}

BCImage* LoadPlain(const std::string& path) { return LoadPath(path, "Cannot Load[%s]"); }

// Load with the default pool.
BCImage* LoadDefault(const std::string& path) {
  // Kept in step with LoadPath: note the name, stop in list mode, then load. Without this line the
  // picture would be absent from the list.
  Files().push_back(path);
  if (g_bListOnly) return nullptr;
  BCImage* picture = new BCImage();
  if (picture->Load(path.c_str(), GFX_POOL_MANAGED)) return picture;
  WriteErrorLog("Cannot Load[%s]", path.c_str());
  delete picture;
  return nullptr;
}

// From the colour folder, or out of the colour pack in packed mode.
BCImage* LoadColor(const char* name) {
  // List mode takes this branch even when packed, since LoadPlain stops after noting the name and
  // the pack need not be opened.
  if (!g_bPackedMode || g_bListOnly) return LoadPlain(std::string(COLOR_FOLDER) + name);
  // The folder path is noted although the pack is asked for the bare name, so the list reads the
  // same in both modes.
  Files().push_back(std::string(COLOR_FOLDER) + name);
  uint32_t size = 0;
  uint8_t* bytes = ReadFromColorPack(name, &size);
  BCImage* picture = nullptr;
  if (bytes) {
    picture = new BCImage();
    if (!picture->LoadFromMemory(bytes, size)) {
      delete picture;
      picture = nullptr;
    }
    // The buffer belongs to this function once read and is freed whether or not the picture could
    // be made from it.
    delete[] bytes;
  }
  // Covers both failures, a name the pack does not give and bytes that make no picture.
  if (!picture) WriteErrorLog("Cannot Load[%s]", name);
  return picture;
}
}  // namespace

void LoadSharedPictures() {
  // Starting from an empty list keeps a second pass from entering every name twice.
  Files().clear();
  char path[128];
  for (int i = 0; i < RANK_BADGE_COUNT; ++i) {
    std::snprintf(path, sizeof path, ".\\img\\rank\\rank%d.tga", i);
    g_pRankBadges[i] = LoadPlain(path);
  }
  for (int i = 0; i < GUILD_POSITION_MARK_COUNT; ++i)
    g_pGuildPositionMarks[i] = kGuildPositionMarks[i] ? LoadColor(kGuildPositionMarks[i]) : nullptr;
  g_pLunaMark = LoadPath(".\\img\\inter\\guild\\luna_mark.tga", "Cannot Load %s");
  g_pLandMark = LoadPath(".\\img\\inter\\guild\\land_mark.tga", "Cannot Load %s");
  g_pSiegeAttackMark = LoadPath(".\\img\\inter\\guild\\siege_attack.tga", "Cannot Load %s");
  g_pSiegeDefenceMark = LoadPath(".\\img\\inter\\guild\\siege_defence.tga", "Cannot Load %s");
  g_pStatLunaMark = LoadPath(".\\img\\inter\\stat\\stat_luna.tga", "Cannot Load %s");
  g_pStatLandMark = LoadPath(".\\img\\inter\\stat\\stat_land.tga", "Cannot Load %s");
  g_pGmMark = LoadPath(".\\img\\rank\\gm.tga", "Cannot Load %s");
  for (int i = 0; i < STATUS_COLOR_COUNT; ++i) g_pStatusColors[i] = LoadColor(kStatusColors[i]);
  g_pRedTex = LoadPlain(".\\img\\color\\red_tex.bmp");
  g_pBlackTex = LoadPlain(".\\img\\color\\black_tex.bmp");
  g_pBlueTex = LoadPlain(".\\img\\color\\blue_tex.bmp");
  // The quads come from no file, so list mode has no name to note for them and skips the call.
  if (!g_bListOnly) CreateSolidQuadImages();
  g_pMagicGoodImage = LoadPlain(".\\img\\inter\\magic_state\\magicgood0.tga");
  g_pMagicBadImage = LoadPlain(".\\img\\inter\\magic_state\\magicbad0.tga");
  g_pRepairWarningImage = LoadPlain(".\\img\\cursor\\repair_warning.tga");
  g_pItemMarkImage[0] = LoadPlain(".\\img\\cursor\\repair_warning_item.tga");
  g_pItemMarkImage[1] = LoadPlain(".\\img\\cursor\\bongin1_iven.tga");
  g_pItemMarkImage[2] = LoadPlain(".\\img\\cursor\\bongin2_iven.tga");
  // For nation code 3 these two slots are not assigned and the file list is two names shorter.
  if (g_iNationCode != 3) {
    g_pTeleInputImage = LoadDefault(".\\img\\inter\\npc_dialog\\msg_teleinput_a.tga");
    g_pAutoInputImage = LoadDefault(".\\img\\inter\\option\\msg_auto_a.tga");
  }
  g_pGiftImage = LoadDefault(".\\img\\inter\\pshop\\gift.tga");
  g_pMarketBuyImage = LoadDefault(".\\img\\inter\\pshop\\mshop_buy.tga");
  // Copies the two pointers as they are now, so it must follow both loads; a picture that failed
  // is passed on as null.
  g_giftPopupPictures = {g_pGiftImage, g_pMarketBuyImage};
  g_pMoneyInputImage = LoadDefault(".\\img\\inter\\common\\money_input.dds");
  g_pSelectListPanelImage = LoadDefault(".\\img\\inter\\npc_dialog\\select_list_panel.tga");
  g_pChangeItemImage = LoadDefault(".\\img\\inter\\npc_dialog\\change_item.tga");
  for (int i = 0; i < INVENTORY_TAB_COUNT; ++i) {
    std::snprintf(path, sizeof path, ".\\img\\inter\\inv\\%s.tga", kInventoryTabs[i]);
    g_pInventoryTabs[i] = LoadDefault(path);
  }
  for (int i = 0; i < BALLOON_COLOR_COUNT; ++i) g_pBalloonColors[i] = LoadColor(kBalloonColors[i]);
  // Only pointers are copied: slot and table entry name the same picture, which must not be freed
  // through both.
  for (int i = 0; i < BALLOON_COLOR_COUNT - 1; ++i) g_pBalloonColorTable[i] = g_pBalloonColors[i];
  g_pBalloonStandImage = g_pBalloonColors[BALLOON_COLOR_COUNT - 1];
  // The colour bands go straight into the table the unit model reads.
  int band = 0;
  // The counter runs on through both loops. Ten colours with three steps fill entries 0 to 29,
  // green step 1 for example landing at 3 * 1 + 1 = 4.
  for (const char* colour : kBandColors)
    for (int step = 0; step < 3; ++step) {
      char name[48];
      std::snprintf(name, sizeof name, "b%s%d_color.tga", colour, step);
      g_apUnitColourImages[band++] = LoadColor(name);
    }
  // Six more bands, 200, 220, 240, 260, 280 and 300, follow in entries 30 to 35, so the table
  // needs room for 36 pictures.
  for (int level = 200; level <= 300; level += 20) {
    char name[32];
    std::snprintf(name, sizeof name, "b%d_color.tga", level);
    g_apUnitColourImages[band++] = LoadColor(name);
  }
}

BCImage* FindInventoryTabPicture(const char* path) {
  if (!path) return nullptr;
  for (int i = 0; i < INVENTORY_TAB_COUNT; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, ".\\img\\inter\\inv\\%s.tga", kInventoryTabs[i]);
    // Only letter case is forgiven. The leading ".\" and the backslashes must match, so a path
    // written with forward slashes finds nothing. A match whose picture failed to load also
    // answers null.
    if (strcasecmp(name, path) == 0) return g_pInventoryTabs[i];
  }
  return nullptr;
}

void ListSharedPictureFiles() {
  // While this is set the loaders answer null, and the pass still assigns their slots, so those
  // slots hold null afterwards.
  g_bListOnly = true;
  LoadSharedPictures();
  g_bListOnly = false;
}

int GetSharedPictureFileCount() { return int(Files().size()); }
const char* GetSharedPictureFile(int index) {
  // The text belongs to the list and stays valid until the next pass rebuilds it. An index outside
  // the list answers null.
  return index >= 0 && index < int(Files().size()) ? Files()[size_t(index)].c_str() : nullptr;
}
