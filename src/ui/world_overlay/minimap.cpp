/*
 * Loads a zone's map pictures, places the minimap with its "+" button, and turns mouse input into
 * button events, toggles and walk orders. Load starts from Free, so it can be called again for the
 * next zone, and ends with the minimap shown and the big map closed. A click on the big map passes
 * through ScreenToWorld to SendWalkOrders. IsUsable is the common gate: the geometry and drawing
 * code divides by sizes and uses marker pictures that it has checked.
 */
#include "ui/world_overlay/minimap.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "platform/input/scan_codes.h"
#include "rules/walk_to_target.h"
#include "ui/button.h"
#include "ui/shared_button_images.h"
#include "ui/tooltip_box.h"
#include "world/terrain.h"

BCMinimap g_bcMinimap;

namespace {

constexpr const char* kMapPicture = ".\\img\\inter\\minimap\\%s_minimap.dds";
constexpr const char* kBigMapPicture = ".\\img\\inter\\minimap\\%s_minimap2.dds";
constexpr const char* kMaskPicture = ".\\img\\inter\\minimap\\minimap_alpha.tga";
constexpr const char* kPlusButton = ".\\img\\inter\\minimap\\minimap_plus";
constexpr int kPlusButtonX = 112;
constexpr int kPlusButtonY = 126;
// Edition whose big-map click needs an Alt key held.
constexpr int kAltClickNation = 0;
constexpr int kWalkerClass = 2;
constexpr int kPathSize = 260;

// The caller owns the returned picture. A path that does not fit the buffer counts as a failed
// load, so a cut-off name is not opened.
BCImage* LoadPicture(const char* format, const char* mapName) {
  char path[kPathSize];
  const int n = std::snprintf(path, sizeof path, format, mapName);
  if (n < 0 || n >= int(sizeof path)) return nullptr;
  BCImage* picture = new BCImage;
  if (!picture->Load(path, GFX_POOL_MANAGED)) {
    delete picture;
    return nullptr;
  }
  return picture;
}

void DeletePicture(BCImage*& picture) {
  delete picture;
  picture = nullptr;
}

int IsAltHeld() { return IsKeyDown(DIK_LMENU) || IsKeyDown(DIK_RMENU); }

// The "+" button's click: its owner's big map opens or closes.
int32_t OnPlusButton(intptr_t, intptr_t, BCButton* button) {
  if (button == nullptr || button->m_pOwner == nullptr) return 0;
  static_cast<BCMinimap*>(button->m_pOwner)->ToggleBigMap();
  return 1;
}

}  // namespace

void DrawMinimap() { g_bcMinimap.Draw(); }

int32_t ToggleBigMap(intptr_t, intptr_t, BCButton*) {
  g_bcMinimap.ToggleBigMap();
  return 1;
}

void ToggleMinimap() { g_bcMinimap.ToggleMinimap(); }

int BCMinimap::Load(const char* mapName, int worldSizeX, int worldSizeZ, int) {
  Free();
  if (mapName == nullptr) return 0;
  m_pMapImage = LoadPicture(kMapPicture, mapName);
  // The mask path has no %s, so the empty map name passed here has no effect on it.
  m_pMaskImage = m_pMapImage ? LoadPicture(kMaskPicture, "") : nullptr;
  if (m_pMapImage == nullptr || m_pMaskImage == nullptr) {
    Free();
    return 0;
  }
  // A missing big-map picture makes the big map use the map picture.
  m_pBigMapImage = LoadPicture(kBigMapPicture, mapName);
  m_iWorldSizeX = worldSizeX;
  m_iWorldSizeZ = worldSizeZ;
  Layout(0);
  m_bShowMinimap = 1;
  m_bShowBigMap = 0;
  m_bLabelDrawn = 0;
  return 1;
}

void BCMinimap::Free() {
  DeletePicture(m_pMapImage);
  DeletePicture(m_pBigMapImage);
  DeletePicture(m_pMaskImage);
  for (BCButton*& button : m_apButtons) {
    delete button;
    button = nullptr;
  }
}

// On a screen 1024 wide m_iX is 1024 - 141 = 883 and the button lands at (995, 126). The relayout
// path keeps the button object and its state; the other path replaces it.
void BCMinimap::Layout(int relayout) {
  m_iX = g_iScreenWidth - MINIMAP_RIGHT_OFFSET;
  m_iY = 0;
  const int bx = m_iX + kPlusButtonX, by = m_iY + kPlusButtonY;
  if (relayout) {
    if (m_apButtons[0] != nullptr) m_apButtons[0]->MoveTo(bx, by);
    return;
  }
  delete m_apButtons[0];
  ButtonDef def;
  def.iId = 0;
  def.x = bx;
  def.y = by;
  def.pszName = kPlusButton;
  def.byKind = BUTTON_PICTURE_TGA_2;
  def.pfnLCallback = OnPlusButton;
  m_apButtons[0] = new BCButton;
  // OnPlusButton casts the button's owner to BCMinimap without a type check, so the owner given
  // here must be a BCMinimap.
  m_apButtons[0]->Init(&def, this, nullptr);
}

// The answer is the sum of what the buttons return; empty slots of m_apButtons are skipped.
int BCMinimap::OnLButtonDown(int x, int y) {
  if (!m_bShowMinimap) return 0;
  int result = 0;
  for (BCButton* button : m_apButtons)
    if (button) result += button->OnLButtonDown(x, y);
  return result;
}

int BCMinimap::OnRButtonDown(int x, int y) {
  if (!m_bShowMinimap) return 0;
  int result = 0;
  for (BCButton* button : m_apButtons)
    if (button) result += button->OnRButtonDown(x, y);
  return result;
}

int BCMinimap::OnRButtonUp(int x, int y) {
  if (!m_bShowMinimap) return 0;
  int result = 0;
  for (BCButton* button : m_apButtons)
    if (button) result += button->OnRButtonUp(x, y);
  return result;
}

int BCMinimap::OnMouseMove(int x, int y) {
  if (!m_bShowMinimap) return 0;
  int result = 0;
  for (BCButton* button : m_apButtons)
    if (button) result += button->OnMouseMove(x, y);
  return result;
}

// The big map takes clicks even while the small minimap is hidden. Without a player unit nothing
// is handled, which is also what lets SendWalkOrders use the unit without a null test.
int BCMinimap::OnLButtonUp(int x, int y) {
  if (g_bcMyUnit.GetUnit() == nullptr) return 0;
  int result = 0;
  if (m_bShowMinimap)
    for (BCButton* button : m_apButtons)
      if (button) result += button->OnLButtonUp(x, y);
  if (g_iNationCode == kAltClickNation && !IsAltHeld()) return result;
  int wx = 0, wz = 0;
  if (!ScreenToWorld(x, y, &wx, &wz)) return result;
  SendWalkOrders(wx, wz);
  return result + 1;
}

void BCMinimap::SendWalkOrders(int x, int z) const {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  const float fx = float(x), fz = float(z);
  if (me->GetClass() != kWalkerClass) {
    AutoWalkToPos(fx, fz);
    return;
  }
  WalkSelectionTo(me, fx, fz);
}

int BCMinimap::ScreenToWorld(int x, int y, int* worldX, int* worldZ) const {
  if (!m_bShowBigMap) return 0;
  int bx = 0, by = 0;
  if (!GetBigMapOrigin(&bx, &by)) return 0;
  const int w = m_pMapImage->m_iWidth, h = m_pMapImage->m_iHeight;
  if (x < bx || x > bx + w - 1 || y < by || y > by + h - 1) return 0;
  // The pixel is turned into a tile and the result is that tile's centre. With a 512-pixel map of
  // 256 tiles, pixel 100 gives tile 50 and x = 50 * 128 + 64 = 6464. Rows are counted from the
  // bottom because z grows upwards on the picture.
  const int tx = g_bcTerrain.m_sceneHeader.iTilesX, tz = g_bcTerrain.m_sceneHeader.iTilesZ;
  *worldX = int(int64_t(x - bx) * tx / w) * 128 + 64;
  *worldZ = int(int64_t(by + h - 1 - y) * tz / h) * 128 + 64;
  return 1;
}

void BCMinimap::ShowButtonTooltip() {
  if (!m_bShowMinimap) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  for (BCButton* button : m_apButtons) {
    if (button == nullptr || !button->m_bShown || !button->m_bActive || !button->HitTest(mx, my)) continue;
    const char* text = g_bcTextList.GetText(MINIMAP_BUTTON_TIP_TEXT);
    if (text != nullptr && text[0] != '\0') ShowTextTooltip(mx, my, text);
  }
}

int BCMinimap::IsUsable() const {
  if (m_pMapImage == nullptr || m_pMapImage->m_iWidth <= 0 || m_pMapImage->m_iHeight <= 0) return 0;
  if (g_bcTerrain.m_sceneHeader.iTilesX <= 0 || g_bcTerrain.m_sceneHeader.iTilesZ <= 0) return 0;
  // The check starts after MINIMAP_PIC_FRAME because DrawSmall tests the frame itself, while the
  // marker code reads these pictures' sizes without a null test.
  for (int i = MINIMAP_PIC_CHA; i <= MINIMAP_PIC_LAST; ++i)
    if (g_pSharedButtonImages[i] == nullptr) return 0;
  return 1;
}

// A 512 x 512 map on a 1024 x 768 screen starts at (256, 128 - 64 = 64). The size is the map
// picture's even when the separate big-map picture is drawn, so clicks and markers share one
// scale.
int BCMinimap::GetBigMapOrigin(int* bx, int* by) const {
  if (!IsUsable()) return 0;
  *bx = (g_iScreenWidth - m_pMapImage->m_iWidth) / 2;
  *by = (g_iScreenHeight - m_pMapImage->m_iHeight) / 2 - BIG_MAP_RAISE;
  return 1;
}
