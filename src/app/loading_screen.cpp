/*
 * Loads and draws the loading screen, and along with it loads pictures that windows use later.
 * Entries lists the pictures for the current edition, LoadEntryPicture fills the global behind
 * each entry, and DrawScreen paints background, bar, version and grades as one scene before it
 * handles waiting window messages. The bar reads g_iLoadingProgress, so that is set before a draw.
 * Loading comes first: without a background object a draw call returns at once.
 */
#include "app/loading_screen.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/shared_pictures.h"
#include "core/files/error_log.h"
#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "core/state/loading_progress.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "platform/window/message_queue.h"

BCImage* g_pLoadingImage = nullptr;
BCImage* g_pLoadingBarBack = nullptr;
BCImage* g_pLoadingBarFill = nullptr;
BCImage* g_pGradeImages[LOADING_GRADE_IMAGE_COUNT] = {};

BCImage* g_pPlayTimeImage = nullptr;

namespace {

constexpr int kVersionFont = 14;
constexpr uint32_t kVersionColor = 0xFF00FF00u;
constexpr int kBarFromBottom = 85;
constexpr int kVersionFromRight = 4;
constexpr int kVersionFromBottom = 20;

// One picture of the loader: where it goes and whether a failed picture
// stays as an empty object (the loading screen draws it as nothing) or
// leaves its slot null (the shared pictures, which windows test).
struct LoadEntry {
  std::string path;
  BCImage** slot;
  bool keepOnFailure;
  // Null for a picture that is read from its own file in packed mode too.
  const char* packName;  // in packed mode read from the help pack by this name
};

// The loader's pictures for the current edition, in load order.
std::vector<LoadEntry> Entries() {
  std::vector<LoadEntry> e;
  e.push_back({".\\img\\loading\\start1024_1.dds", &g_pLoadingImage, true, nullptr});
  e.push_back({".\\img\\loading\\loadingbar0.tga", &g_pLoadingBarBack, true, nullptr});
  e.push_back({".\\img\\loading\\loadingbar1.tga", &g_pLoadingBarFill, true, nullptr});
  if (g_iNationCode == 0 || g_iNationCode == 2 || g_iNationCode == 3)
    e.push_back({".\\img\\loading\\game_grade.tga", &g_pGradeImages[0], true, nullptr});
  if (g_iNationCode == 0) {
    e.push_back({".\\img\\loading\\game_grade1.tga", &g_pGradeImages[1], true, nullptr});
    e.push_back({".\\img\\loading\\game_grade2.tga", &g_pGradeImages[2], true, nullptr});
  }
  e.push_back({".\\img\\inter\\inv\\iven_cash.tga", &g_pBagGridImage, false, nullptr});
  e.push_back({".\\img\\inter\\inv\\iven2.tga", &g_pPanelSkinFrame, false, nullptr});
  // The position of a letter is the index into both frame arrays, so reordering them would give
  // classes the wrong frames. Set 2 with c = 1 loads m_iven2.tga into g_pPanelSkinCashFrames[1].
  // PANEL_SKIN_CLASS_COUNT must not exceed the number of letters.
  static const char* const kClasses = "cmsn";
  for (int set = 1; set <= 2; ++set)
    for (int c = 0; c < PANEL_SKIN_CLASS_COUNT; ++c) {
      std::string path = std::string(".\\img\\inter\\inv\\") + kClasses[c] + "_iven" + std::to_string(set) + ".tga";
      e.push_back({path, set == 1 ? &g_pPanelSkinClassFrames[c] : &g_pPanelSkinCashFrames[c], false, nullptr});
    }
  if (g_iNationCode == 0) e.push_back({".\\img\\invimg\\bi_nplay.tga", &g_pPlayTimeImage, false, nullptr});
  e.push_back({".\\img\\inter\\help\\tip.tga", &g_pTipImage, false, nullptr});
  if (g_iNationCode == 4) {
    e.push_back({".\\img\\inter\\help\\h_begin10_title1.tga", &g_pHelpTitleImages[0], false, "h_begin10_title1.tga"});
    e.push_back({".\\img\\inter\\help\\h_begin10_title2.tga", &g_pHelpTitleImages[1], false, "h_begin10_title2.tga"});
  }
  return e;
}

void LoadEntryPicture(const LoadEntry& entry) {
  // A picture the shared table holds already is taken, not read again; the
  // table keeps it.
  if (BCImage* shared = FindInventoryTabPicture(entry.path.c_str())) {
    // After an earlier load the slot may already hold the shared picture; deleting it then would
    // destroy the one the table still keeps.
    if (*entry.slot != shared) delete *entry.slot;
    *entry.slot = shared;
    return;
  }
  BCImage* picture = new BCImage();
  int ok = 0;
  if (g_bPackedMode && entry.packName) {
    uint32_t size = 0;
    uint8_t* bytes = ReadFromHelpPack(entry.packName, &size);
    if (bytes) ok = picture->LoadFromMemory(bytes, size);
    // The buffer from the pack is released here whether or not the picture could be read from it;
    // a null one does no harm.
    delete[] bytes;
  } else {
    ok = picture->Load(entry.path.c_str(), GFX_POOL_MANAGED);
  }
  if (!ok) {
    WriteErrorLog(IMAGE_LOG_CANNOT_LOAD, entry.path.c_str());
    if (!entry.keepOnFailure) {
      delete picture;
      picture = nullptr;
    }
  }
  // The old picture goes even when the new one failed, so the slot then holds an empty object or
  // null, not the earlier picture.
  delete *entry.slot;  // a second load replaces the first
  *entry.slot = picture;
}

void Blend(BCImage* picture) {
  if (picture) picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
}

// A failed grade picture stays as an object, so the pointer alone says nothing; the texture of the
// first frame decides.
bool Loaded(const BCImage* picture) { return picture && picture->GetFrameTexture(0); }

void DrawBar() {
  if (!g_pLoadingBarBack || !g_pLoadingBarFill) return;
  const float x = float(g_iScreenWidth - g_pLoadingBarBack->m_iWidth) * 0.5f;
  const float y = float(g_iScreenHeight - kBarFromBottom);
  g_pLoadingBarBack->Draw(x, y, 0, 1.0f, 1.0f);
  const float fraction = float(g_iLoadingProgress) / 100.0f;
  // The drawn width and the share of the texture shrink together, so the fill is uncovered from
  // the left and not squeezed. At progress 25 a picture 400 wide is drawn 100 wide with the left
  // quarter of its texture. The value is not limited here, so it has to stay within 0 to 100.
  const int width = int(float(g_pLoadingBarFill->m_iWidth) * fraction);
  g_pLoadingBarFill->DrawStretched(x, y, float(width), float(g_pLoadingBarFill->m_iHeight), 0.0f, 0.0f,
                                   g_pLoadingBarFill->m_fUScale * fraction, g_pLoadingBarFill->m_fVScale, 0, 1.0f,
                                   0xFFFFFFFFu);
}

void DrawVersion() {
  BCDxFont* font = g_pDxFonts[kVersionFont];
  if (!font || !g_pszClientVersion) return;
  PlatTextSize extent;
  font->GetTextExtent(g_pszClientVersion, &extent);
  // The measured width aligns the text to the right: on a screen 1024 wide, a text of 60 starts at
  // 960 and ends 4 pixels before the edge.
  font->DrawText(g_iScreenWidth - extent.cx - kVersionFromRight, g_iScreenHeight - kVersionFromBottom, kVersionColor,
                 g_pszClientVersion, DX_FONT_STYLE_PLAIN);
}

void DrawGrades() {
  if (Loaded(g_pGradeImages[0])) g_pGradeImages[0]->Draw(float(g_iScreenWidth - 107), 18.0f, 0, 1.0f, 1.0f);
  if (Loaded(g_pGradeImages[1])) {
    BCImage* p = g_pGradeImages[1];
    p->Draw(float(g_iScreenWidth - p->m_iWidth) * 0.5f, float(g_iScreenHeight - p->m_iHeight - 90), 0, 1.0f, 1.0f);
  }
  if (Loaded(g_pGradeImages[2])) g_pGradeImages[2]->Draw(float(g_iScreenWidth - 214), 18.0f, 0, 1.0f, 1.0f);
}

// Handles what the window got while the screen was drawn. A close or quit
// request does not interrupt the drawing, but it is kept: it goes back on
// the queue, so the pump after the current loading step ends start-up
// instead of losing the player's request.
void DrainMessages() {
  PlatMsg msg;
  PlatMsg kept{};
  bool keep = false;
  while (PlatPeekMessage(&msg, PM_REMOVE)) {
    if (msg.message == WM_QUIT || msg.message == WM_CLOSE) {
      // Only the first such request is kept, so several in the queue go back as one.
      if (!keep) kept = msg;
      keep = true;
      continue;
    }
    PlatTranslateMessage(&msg);
    PlatDispatchMessage(&msg);
  }
  // Posted after the loop has emptied the queue; posted inside, the message would be fetched again
  // and the loop would not end.
  if (keep) PlatPostMessage(kept.hwnd, kept.message, kept.wParam, kept.lParam);
}

void DrawScreen(bool withBar) {
  if (!g_pLoadingImage) return;
  // The blend flag is set with OR, so repeating this for each draw changes nothing further. Blend
  // accepts the null slots of grades this edition does not load.
  for (BCImage* p : {g_pLoadingImage, g_pLoadingBarBack, g_pLoadingBarFill}) Blend(p);
  for (BCImage* p : g_pGradeImages) Blend(p);
  GfxBeginScene(0);
  g_pLoadingImage->DrawStretched(0.0f, 0.0f, float(g_iScreenWidth), float(g_iScreenHeight), 0.0f, 0.0f,
                                 g_pLoadingImage->m_fUScale, g_pLoadingImage->m_fVScale, 0, 1.0f, 0xFFFFFFFFu);
  if (withBar) DrawBar();
  DrawVersion();
  DrawGrades();
  GfxEndScene();
  GfxPresent();
  DrainMessages();
}

}  // namespace

void LoadLoadingScreen() {
  // The seed also decides the track order that PickGameTrack draws from std::rand.
  std::srand(unsigned(std::time(nullptr)));
  for (const LoadEntry& entry : Entries()) LoadEntryPicture(entry);
}

void DrawLoadingScreen() { DrawScreen(true); }
void DrawLoadingScreenNoBar() { DrawScreen(false); }

void ResetLoadingScreen() {
  // Cleared before the draw, so the screen appears with an empty bar.
  g_iLoadingProgress = 0;
  LoadLoadingScreen();
  DrawLoadingScreen();
}

int AlwaysTrue(int) { return 1; }

// Built from the same list as the loader, so the names follow g_iNationCode at the time of the
// call. Nothing is loaded.
std::vector<std::string> ListLoadingScreenFiles() {
  std::vector<std::string> names;
  for (const LoadEntry& entry : Entries()) names.push_back(entry.path);
  return names;
}
