// The head-up display's pictures: the shared picture table
// (g_pSharedButtonImages) filled at start-up in one fixed order, and, when
// the render capability word allows it, the HUD atlas that holds every
// picture under the id of its slot (frame f of a frame series under
// slot + 65536 x f) with the quad batch that draws from it.
//
// A picture that fails to load leaves its slot as it was. A device reset
// takes the atlas pages with it: ReleaseHudAtlas lets the atlas go before
// the reset and RestoreHudAtlas enters the kept pictures into a new one.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/batch/quad_batch.h"

class BCDxFont;
class BCImage;
class BCTexAtlas;
struct PlatTextSize;

// The render capability word; bit 0x2 lets the HUD use its atlas. Start-up
// leaves it 0, so the HUD draws every picture alone.
inline constexpr int32_t RENDER_CAP_HUD_ATLAS = 0x2;
extern int32_t g_iRenderCaps;

inline constexpr int HUD_ATLAS_PAGE_SIZE = 1024;
inline constexpr uint32_t HUD_QUAD_BATCH_VERTICES = 3000;
inline constexpr int HUD_ATLAS_FRAME_ID_STEP = 65536;
inline constexpr int HUD_COLOUR_SLOT = 67;
inline constexpr uint32_t HUD_COLOUR_SLOT_ARGB = 0x7F000000u;

// One row of the load table: a file below ".\img\inter\" (a frame series
// when frames is above 0: prefix, frame number, ".tga"), or the blank
// colour picture when path is null.
struct HudPictureEntry {
  int iSlot;
  const char* pszPath;
  int iFrames;  // 0: one picture file
  int bToAtlas;
};
// The rows in load order.
int GetHudPictureCount();
const HudPictureEntry& GetHudPicture(int index);
// The file (relative to the program folder, '\' separated, ".\" first) of
// row `index`, frame `frame` for a series.
void GetHudPicturePath(int index, int frame, char* out, int size);

int IsHudAtlasAllowed();
BCTexAtlas* GetHudAtlas();
BCQuadBatch& GetHudQuadBatch();

// Start-up: empties the table; with the atlas allowed, makes the atlas, the
// batch's vertex buffer and the batch; then LoadHudImages(0). 1.
int InitHudAtlas();
// Before a device reset: the atlas pages cannot survive it.
void ReleaseHudAtlas();
// After a device reset: with the atlas allowed and gone, a new one gets the
// kept pictures (LoadHudImages(1)).
void RestoreHudAtlas();
// Process exit and tests: frees every picture of the table, the atlas, the
// buffer, and uninstalls the buttons' atlas draw.
void FreeHudPictures();

// Fills the table in its order; with reuse the pictures kept are entered
// into the atlas again without loading. 1.
int LoadHudImages(int reuse);
// One picture into a slot (slots from 100 on only go to the atlas). Answers
// the picture, or null when it failed to load (the slot keeps what it held).
BCImage* LoadHudImage(int slot, const char* path, int reuse, int toAtlas);
BCImage* LoadHudImageFrames(int slot, const char* prefix, const char* ext, int count, int reuse);
// A blank 32-bit picture of one colour; made without the atlas only when
// allowWithoutAtlas is 1.
BCImage* CreateHudColourImage(int slot, int width, int height, uint32_t colour, int allowWithoutAtlas, int reuse);

// Forwards to the HUD quad batch.
int DrawUIAtlasImage(float x, float y, int id);
int DrawUIAtlasImageStretched(float x, float y, int width, int height, int id);
int DrawUIAtlasImageRotated(float x, float y, int id, float angle);
int DrawUIAtlasImageFrame(float x, float y, int id, int frame);

// The first of the fonts 3, 6, 8, 12 and 18 in which the text measures at
// most width pixels, else font 19; size gets the returned font's extent.
BCDxFont* PickFontForWidth(const char* text, PlatTextSize* size, int width);

// The icon of a status effect or carried item: kind 10 an icon definition,
// any other kind the icon variant `kind` of an object definition. Null when
// either is missing.
BCImage* GetIconImageById(int id, int kind);
const char* GetIconNameById(int id, int kind);
