/*
 * Fills the shared picture table from a fixed list and, when the capability bit is set, enters the
 * pictures into an atlas that the quad batch draws from. InitHudAtlas empties everything, makes
 * the buffer and atlas, and loads last, because each picture is entered as it is stored.
 * ReleaseHudAtlas drops just the atlas; RestoreHudAtlas builds another from the table without
 * reading files. The draw functions at the end only add quads to the batch, so they need an atlas
 * and an open batch.
 */
#include "uimgr/hud/hud_pictures.h"

#include <cstdio>
#include <memory>

#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/image/tex_atlas.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/icon_def_mgr.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/font/font_face.h"
#include "ui/shared_button_images.h"

// Has to be set before InitHudAtlas, since only that function creates the vertex buffer and
// installs the button draw.
int32_t g_iRenderCaps = 0;

namespace {

constexpr const char* kFolder = ".\\img\\inter\\";

// The load order: 63, 0 to 25, 27 to 37, 68, 38 to 67.
constexpr HudPictureEntry kPictures[] = {
    {63, "hot_slot\\hot_slot_number.tga", 0, 1},
    {0, "basic_info\\basic_info.tga", 0, 1},
    {1, "basic_info\\hp_bar.tga", 0, 1},
    {2, "basic_info\\hp_bar2.tga", 0, 0},
    {3, "basic_info\\exp_bar.tga", 0, 1},
    {4, "basic_info\\sp_bar.tga", 0, 1},
    {5, "basic_info\\mp_bar.tga", 0, 1},
    {6, "hot_slot\\hot_slot_body.tga", 0, 1},
    {7, "but_list\\minibar.tga", 0, 1},
    {8, "but_list\\minibar_stat", 3, 1},
    {9, "but_list\\minibar_iven", 3, 1},
    {10, "but_list\\minibar_skill", 3, 1},
    {11, "but_list\\minibar_frd", 3, 1},
    {12, "but_list\\minibar_guid", 3, 1},
    {13, "but_list\\minibar_que", 3, 1},
    {14, "but_list\\minibar_party", 3, 1},
    {15, "but_list\\minibar_imo", 3, 1},
    {16, "but_list\\minibar_help", 3, 1},
    {17, "but_list\\minibar_menu", 3, 1},
    {18, "but_list\\minibar_cash", 3, 1},
    {19, "but_list\\ride", 2, 1},
    {20, "quest\\questall_b", 2, 1},
    {21, "quest\\questsome_b", 2, 1},
    {22, "but_list\\minibar_quelist", 3, 1},
    {23, "but_list\\minibar_npc", 3, 1},
    {24, "but_list\\minibar_im", 3, 1},
    {25, "but_list\\pk", 2, 1},
    {27, "help\\t_button0_", 8, 1},
    {28, "common\\notification_small.tga", 0, 1},
    {29, "minimap\\minimap.tga", 0, 1},
    {30, "minimap\\map_cha.tga", 0, 1},
    {31, "minimap\\map_noncha.tga", 0, 1},
    {32, "minimap\\map_npc.tga", 0, 1},
    {33, "minimap\\map_party.tga", 0, 1},
    {34, "minimap\\map_pvp.tga", 0, 1},
    {35, "minimap\\map_mon.tga", 0, 1},
    {36, "minimap\\map_mine.tga", 0, 1},
    {37, "minimap\\map_quest.tga", 0, 1},
    {68, "chat\\chat_info.tga", 0, 1},
    {38, "chat\\chat.tga", 0, 1},
    {39, "chat\\chat1.tga", 0, 1},
    {40, "chat\\chat2.tga", 0, 1},
    {41, "chat\\chat3.tga", 0, 1},
    {42, "common\\sc_bar.dds", 0, 1},
    {43, "common\\sc_bar1.dds", 0, 1},
    {44, "chat\\chat_english.tga", 0, 1},
    {45, "chat\\chat_hangul.tga", 0, 1},
    {46, "chat\\chat_stand", 2, 1},
    {47, "chat\\chat_toget", 2, 1},
    {48, "chat\\chat_party", 2, 1},
    {49, "chat\\chat_guild", 2, 1},
    {50, "chat\\chat_yunhab", 2, 1},
    {51, "chat\\chat_wis", 2, 1},
    {52, "chat\\chat_baw", 2, 1},
    {53, "common\\sc_up", 3, 1},
    {54, "common\\sc_down", 3, 1},
    {55, "common\\menu_small0.tga", 0, 1},
    {56, "common\\menu_big0.tga", 0, 1},
    {57, "chat\\space10.tga", 0, 1},
    {58, "chat\\space20.tga", 0, 1},
    {59, "chat\\space30.tga", 0, 1},
    {60, "chat\\pungsun0.tga", 0, 1},
    {61, "chat\\pungsun1.tga", 0, 1},
    {62, "chat\\chat_ob.tga", 0, 1},
    {63, "hot_slot\\hot_slot_number.tga", 0, 1},
    {64, "common\\sc_right", 3, 1},
    {65, "common\\sc_left", 3, 1},
    {66, "minimap\\minimap_plus", 2, 1},
    {HUD_COLOUR_SLOT, nullptr, 0, 1},
};
// Slot 63 opens the order and comes again in its place among 38 to 67; the
// second entry names the same file, so the picture the first one loaded
// stays (the file is read once).

std::unique_ptr<BCTexAtlas> s_pAtlas;
// Outlives the atlas: ReleaseHudAtlas keeps it, MakeAtlas hands it to the batch again, and
// FreeHudPictures releases it.
GfxVertexBuffer* s_pVB = nullptr;
BCQuadBatch s_batch;

// Adapts the buttons' integer positions to the float draw; FreeHudPictures also compares against
// its address to know its own hook.
void DrawAtlasFrameForButton(int x, int y, int index, int frame) {
  DrawUIAtlasImageFrame(float(x), float(y), index, frame);
}

// Enters every frame of the picture into the atlas, when there is one.
void EnterIntoAtlas(int slot, BCImage* picture) {
  // Frame ids step by 65536 so that they cannot meet another slot's: slot 8, frame 2 is entered as
  // 8 + 131072 = 131080.
  if (!s_pAtlas || picture == nullptr) return;
  for (int f = 0; f < picture->m_iFrameCount; ++f)
    if (GfxTexture* texture = picture->GetFrameTexture(f))
      s_pAtlas->AddImage(texture, picture->m_iWidth, picture->m_iHeight, nullptr, slot + HUD_ATLAS_FRAME_ID_STEP * f);
}

// Keeps a new picture in its slot (freeing the one it replaces) or, for a
// slot past the table, lets it go once the atlas holds it.
BCImage* Store(int slot, BCImage* picture, int toAtlas) {
  // Must come before the slot test, since a picture past the table is deleted right after. The
  // null answered for it does not mean that loading failed.
  if (toAtlas) EnterIntoAtlas(slot, picture);
  if (slot < 0 || slot >= SHARED_BUTTON_IMAGE_COUNT) {
    delete picture;
    return nullptr;
  }
  // Storing the picture a slot already holds must not free it.
  if (g_pSharedButtonImages[slot] != picture) delete g_pSharedButtonImages[slot];
  g_pSharedButtonImages[slot] = picture;
  return picture;
}

// Slots past the table kept no picture, so there is nothing to enter again and the answer is null.
// An empty slot in the table also gives null.
BCImage* Reuse(int slot, int toAtlas) {
  if (slot < 0 || slot >= SHARED_BUTTON_IMAGE_COUNT) return nullptr;
  BCImage* kept = g_pSharedButtonImages[slot];
  if (toAtlas) EnterIntoAtlas(slot, kept);
  return kept;
}

// Depends on the atlas already existing: with none, even a picture meant for it goes to the
// managed pool, as it will be drawn by itself.
GfxPool PoolFor(int toAtlas) { return toAtlas && s_pAtlas ? GFX_POOL_SYSTEMMEM : GFX_POOL_MANAGED; }

int MakeAtlas() {
  s_pAtlas = std::make_unique<BCTexAtlas>();
  s_pAtlas->m_dwPageUsage = 0;
  s_pAtlas->Init(HUD_ATLAS_PAGE_SIZE, HUD_ATLAS_PAGE_SIZE, 1, GFX_FMT_A8R8G8B8);
  // The batch holds a plain pointer to the atlas, so it has to be told of each new one.
  s_batch.SetBuffer(s_pVB, HUD_QUAD_BATCH_VERTICES, s_pAtlas.get());
  return 1;
}

}  // namespace

int GetHudPictureCount() { return int(sizeof(kPictures) / sizeof(kPictures[0])); }
// The index is not checked; it must lie from 0 to GetHudPictureCount() - 1.
const HudPictureEntry& GetHudPicture(int index) { return kPictures[index]; }

// Row 9 is slot 8, a series of 3, so frame 2 gives ".\img\inter\but_list\minibar_stat2.tga". A row
// without a path gives an empty string, and frame is ignored for single files.
void GetHudPicturePath(int index, int frame, char* out, int size) {
  const HudPictureEntry& e = kPictures[index];
  if (e.pszPath == nullptr)
    std::snprintf(out, size_t(size), "%s", "");
  else if (e.iFrames > 0)
    std::snprintf(out, size_t(size), "%s%s%d.tga", kFolder, e.pszPath, frame);
  else
    std::snprintf(out, size_t(size), "%s%s", kFolder, e.pszPath);
}

int IsHudAtlasAllowed() { return (g_iRenderCaps & RENDER_CAP_HUD_ATLAS) != 0; }
BCTexAtlas* GetHudAtlas() { return s_pAtlas.get(); }
BCQuadBatch& GetHudQuadBatch() { return s_batch; }

int InitHudAtlas() {
  // Makes a repeated start-up begin from an empty table, with the old buffer and atlas gone.
  FreeHudPictures();
  if (IsHudAtlasAllowed()) {
    GfxCreateVertexBuffer(HUD_QUAD_BATCH_VERTICES * sizeof(BCQuadVertex), GFX_USAGE_WRITEONLY, QUAD_BATCH_FVF,
                          GFX_POOL_SYSTEMMEM, &s_pVB);
    MakeAtlas();
    g_uiAtlasHooks.pfnDrawImageFrame = DrawAtlasFrameForButton;
  }
  // Runs with or without the atlas, but after MakeAtlas, because both the pool choice and the
  // entering look at s_pAtlas.
  LoadHudImages(0);
  return 1;
}

void ReleaseHudAtlas() {
  if (!s_pAtlas) return;
  // The batch lets go of the atlas before it is destroyed, or it would keep a dangling pointer.
  // The buffer and the table's pictures stay.
  s_batch.SetBuffer(s_pVB, HUD_QUAD_BATCH_VERTICES, nullptr);
  s_pAtlas.reset();
}

void RestoreHudAtlas() {
  // An atlas that is still there is left alone, so calling this without a release before it does
  // nothing.
  if (!IsHudAtlasAllowed() || s_pAtlas) return;
  MakeAtlas();
  LoadHudImages(1);
}

void FreeHudPictures() {
  // Taken by reference so that the table entry itself becomes null and a second call deletes
  // nothing twice.
  for (BCImage*& picture : g_pSharedButtonImages) {
    delete picture;
    picture = nullptr;
  }
  // The batch drops its pointers to the buffer and the atlas before either is freed.
  s_batch.SetBuffer(nullptr, 0, nullptr);
  s_pAtlas.reset();
  GfxSafeRelease(s_pVB);
  // Only this file's own hook is removed; one installed by other code stays.
  if (g_uiAtlasHooks.pfnDrawImageFrame == DrawAtlasFrameForButton) g_uiAtlasHooks.pfnDrawImageFrame = nullptr;
}

int LoadHudImages(int reuse) {
  char path[260];
  // Marks the slots already handled in this run, not those filled by an earlier one.
  bool loaded[SHARED_BUTTON_IMAGE_COUNT] = {};
  for (int i = 0; i < GetHudPictureCount(); ++i) {
    const HudPictureEntry& e = kPictures[i];
    const bool inTable = e.iSlot >= 0 && e.iSlot < SHARED_BUTTON_IMAGE_COUNT;
    // Skips the second row of slot 63, under reuse too, so its frames are not entered twice. If
    // the slot is still empty after the first row, the second tries again.
    if (inTable && loaded[e.iSlot] && g_pSharedButtonImages[e.iSlot]) continue;
    if (inTable) loaded[e.iSlot] = true;
    if (e.pszPath == nullptr) {
      CreateHudColourImage(e.iSlot, 8, 8, HUD_COLOUR_SLOT_ARGB, 1, reuse);
    } else if (e.iFrames > 0) {
      // The path stops before the frame number, which the series loader is left to add along with
      // the extension.
      std::snprintf(path, sizeof(path), "%s%s", kFolder, e.pszPath);
      LoadHudImageFrames(e.iSlot, path, "tga", e.iFrames, reuse);
    } else {
      GetHudPicturePath(i, 0, path, int(sizeof(path)));
      // The table's bToAtlas counts only for single files; series and the colour picture are
      // always offered to the atlas. Slot 2 is the one row that stays out.
      LoadHudImage(e.iSlot, path, reuse, e.bToAtlas);
    }
  }
  // Also 1 when pictures failed to load; a failure shows only in its slot.
  return 1;
}

BCImage* LoadHudImage(int slot, const char* path, int reuse, int toAtlas) {
  // With reuse the path is not read at all; the kept picture is entered again.
  if (reuse) return Reuse(slot, toAtlas);
  // The unique_ptr frees the picture when loading fails; release() hands it to Store, which owns
  // it from then on.
  auto picture = std::make_unique<BCImage>();
  if (!picture->Load(path, PoolFor(toAtlas))) return nullptr;
  return Store(slot, picture.release(), toAtlas);
}

BCImage* LoadHudImageFrames(int slot, const char* prefix, const char* ext, int count, int reuse) {
  if (reuse) return Reuse(slot, 1);
  auto picture = std::make_unique<BCImage>();
  if (!picture->LoadFramesExt(prefix, ext, count, PoolFor(1))) return nullptr;
  return Store(slot, picture.release(), 1);
}

BCImage* CreateHudColourImage(int slot, int width, int height, uint32_t colour, int allowWithoutAtlas, int reuse) {
  // Tested before reuse, so without an atlas and without permission not even a kept picture is
  // returned.
  if (!s_pAtlas && !allowWithoutAtlas) return nullptr;
  if (reuse) return Reuse(slot, 1);
  auto picture = std::make_unique<BCImage>();
  if (!picture->CreateBlank(width, height, GFX_FMT_A8R8G8B8, PoolFor(1))) return nullptr;
  // Filled before Store, which enters the pixels into the atlas.
  picture->Fill(colour);
  return Store(slot, picture.release(), 1);
}

int DrawUIAtlasImage(float x, float y, int id) { return s_batch.AddAtlasImage(x, y, id); }
int DrawUIAtlasImageStretched(float x, float y, int width, int height, int id) {
  return s_batch.AddAtlasImageSized(x, y, float(width), float(height), id);
}
int DrawUIAtlasImageRotated(float x, float y, int id, float angle) {
  return s_batch.AddAtlasImageRotated(x, y, id, angle);
}
int DrawUIAtlasImageFrame(float x, float y, int id, int frame) {
  // Must match the ids given by EnterIntoAtlas: slot 25, frame 1 is 65536 + 25 = 65561.
  return s_batch.AddAtlasImage(x, y, id + frame * HUD_ATLAS_FRAME_ID_STEP);
}

BCDxFont* PickFontForWidth(const char* text, PlatTextSize* size, int width) {
  PlatTextSize extent;
  // The order decides, not the size, and missing fonts are passed over. For a width of 100,
  // extents of 130, 112 and 96 in fonts 3, 6 and 8 pick font 8.
  for (int index : {3, 6, 8, 12, 18}) {
    BCDxFont* font = g_pDxFonts[index];
    if (font == nullptr) continue;
    font->GetTextExtent(text, &extent);
    if (extent.cx <= width) {
      if (size) *size = extent;
      return font;
    }
  }
  // Taken without a width test, so the text may still be too wide; the result is null when font 19
  // is missing.
  BCDxFont* last = g_pDxFonts[19];
  if (last) last->GetTextExtent(text, &extent);
  if (size) *size = extent;
  return last;
}

BCImage* GetIconImageById(int id, int kind) {
  // Kind 10 looks the id up in a different table, so the same id can name two unrelated things
  // depending on kind.
  if (kind == 10) {
    BCIconDef* icon = g_bcIconDefMgr.Find(id);
    return icon ? icon->GetImage(0) : nullptr;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
  return def ? def->GetIconTexture(kind, 0) : nullptr;
}

// Splits on kind exactly as GetIconImageById does, so the same id and kind give the name and icon
// of one definition.
const char* GetIconNameById(int id, int kind) {
  if (kind == 10) {
    BCIconDef* icon = g_bcIconDefMgr.Find(id);
    return icon ? icon->m_pszTextA : nullptr;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
  return def ? def->GetName() : nullptr;
}
