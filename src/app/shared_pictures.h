// The pictures many windows share, loaded once at start-up: rank badges,
// guild and siege marks, status colours, colour squares, item markers,
// shop and dialog parts, inventory tabs, chat balloon colours and bands.
// A picture that fails to load stays empty in its slot, logged.
#pragma once

#include "objects/trail_textures.h"
#include "ui/input_box_pictures.h"
#include "ui/item_marks.h"
#include "ui/name_tag_pictures.h"
#include "ui/realm_marks.h"
#include "uimgr/hud/hud_layer_pictures.h"
#include "uimgr/panel_skin_images.h"

class BCImage;

inline constexpr int STATUS_COLOR_COUNT = 5;
inline constexpr int INVENTORY_TAB_COUNT = 8;
inline constexpr int BALLOON_COLOR_COUNT = 12;

// g_pStatLunaMark and g_pStatLandMark: ui/realm_marks.h.
extern BCImage* g_pStatusColors[STATUS_COLOR_COUNT];
// g_pRedTex and g_pBlueTex: uimgr/panel_skin_images.h.
extern BCImage* g_pMagicGoodImage;
extern BCImage* g_pMagicBadImage;
// g_pRepairWarningImage: uimgr/hud_layer_pictures.h.
extern BCImage* g_pTeleInputImage;
extern BCImage* g_pAutoInputImage;
extern BCImage* g_pGiftImage;
extern BCImage* g_pMarketBuyImage;
extern BCImage* g_pInventoryTabs[INVENTORY_TAB_COUNT];
extern BCImage* g_pBalloonColors[BALLOON_COLOR_COUNT];
// Balloon colours 0 to 10 are entered again as the swing-trail textures
// and colour 11 as the default trail texture (objects/trail_textures.h).
static_assert(BALLOON_COLOR_COUNT - 1 == TRAIL_GRADE_TEXTURES, "the grade trail textures are balloon colours 0 to 10");

// Loads the table above in its order, the two solid-colour quads between
// the colour squares and the magic-state pictures.
void LoadSharedPictures();

// The inventory tab loaded from a path (the same picture file, named
// without regard to case), or null when none is loaded from it. The panel
// skins show the same files: they take these instead of a second load.
BCImage* FindInventoryTabPicture(const char* path);

// The names, in load order, of every picture file the table loads (for the
// sample world and tests): after LoadSharedPictures, or after
// ListSharedPictureFiles, which notes them without loading anything.
void ListSharedPictureFiles();
int GetSharedPictureFileCount();
const char* GetSharedPictureFile(int index);
