#include "uimgr/ui_atlas_pages.h"

#include "engine/image/image.h"
#include "ui/button.h"
#include "ui/input_box_pictures.h"
#include "ui/menu.h"
#include "ui/message_menu.h"
#include "ui/money_input_box.h"
#include "ui/panel.h"
#include "uimgr/ui.h"

BCUIAtlasPages g_uiAtlasPages;

namespace {

// Everything a window shows of its own: its pictures and its buttons'.
template <typename Owner, typename Fn>
void ForOwnerPictures(const Owner& owner, Fn&& fn) {
  for (BCImage* image : owner.m_apImages) fn(image);
  for (BCButton* button : owner.m_apButtons)
    if (button) fn(button->m_pImage);
}

}  // namespace

BCTexAtlas* BCUIAtlasPages::AtlasFor(GfxFormat format) {
  for (auto& [f, atlas] : m_atlases)
    if (f == format) return atlas.get();
  auto atlas = std::make_unique<BCTexAtlas>();
  // One level and no generated chain: a page samples as the single-level
  // pictures it holds.
  atlas->m_dwPageUsage = 0;
  atlas->Init(UI_ATLAS_PAGE_SIZE, UI_ATLAS_PAGE_SIZE, 1, int(format));
  m_atlases.emplace_back(format, std::move(atlas));
  return m_atlases.back().second.get();
}

int BCUIAtlasPages::Place(BCImage* picture) {
  if (!picture || picture->m_bKeepOwnTexture) return 0;
  int placed = 0;
  for (int frame = 0; frame < picture->m_iFrameCount; ++frame) {
    GfxTexture* texture = picture->GetFrameTexture(frame);
    GfxSurfaceDesc desc;
    // A picture shared by several owners is placed once.
    if (!texture || picture->GetPagePlace(frame) || texture->GetLevelCount() != 1 ||
        GfxFailed(texture->GetLevelDesc(0, &desc)) || GfxIsBlockFormat(desc.Format) || desc.Format == GFX_FMT_UNKNOWN)
      continue;
    // Only the part of the texture the picture fills goes into the page.
    const int tw = int(desc.Width), th = int(desc.Height);
    const int w = picture->m_iWidth > 0 && picture->m_iWidth < tw ? picture->m_iWidth : tw;
    const int h = picture->m_iHeight > 0 && picture->m_iHeight < th ? picture->m_iHeight : th;
    if (w <= 0 || h <= 0 || w + 2 * UI_ATLAS_GUTTER > UI_ATLAS_PAGE_SIZE ||
        h + 2 * UI_ATLAS_GUTTER > UI_ATLAS_PAGE_SIZE)
      continue;
    BCTexAtlas* atlas = AtlasFor(desc.Format);
    const int id = m_iNextId++;
    // The UI layer samples with the wrap address mode.
    if (!atlas->AddImageWithGutter(texture, w, h, id, UI_ATLAS_GUTTER, ATLAS_GUTTER_WRAP)) continue;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int pw = 0, ph = 0, page = 0;
    if (!atlas->GetUVById(&u0, &v0, &u1, &v1, &pw, &ph, &page, id)) continue;
    ImagePagePlace place;
    place.pPage = atlas->FindPageTexture(page);
    place.u0 = u0;
    place.v0 = v0;
    place.u1 = u0 + (u1 - u0) * float(tw) / float(w);
    place.v1 = v0 + (v1 - v0) * float(th) / float(h);
    place.uMax = float(w) / float(tw);
    place.vMax = float(h) / float(th);
    placed += picture->PlaceFrame(frame, place);
  }
  m_iPlacedFrames += placed;
  return placed;
}

int BCUIAtlasPages::Build(const BCUI& ui) {
  Release();
  auto place = [this](BCImage* image) { Place(image); };
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (BCPanel* panel = ui.GetPanel(i)) ForOwnerPictures(*panel, place);
  for (BCMessageMenu* box : ui.m_pMsgMenu)
    if (box) ForOwnerPictures(*box, place);
  for (const BCMoneyInputBox& box : ui.m_inputBox) {
    place(box.m_pBackground);
    for (BCImage* image : box.m_apExtraImages) place(image);
  }
  for (BCImage* image : {g_pMoneyInputImage, g_pChangeItemImage, g_pSelectListPanelImage}) place(image);
  m_bBuilt = true;
  return m_iPlacedFrames;
}

void BCUIAtlasPages::Release() {
  // Pictures the pages hold may have gone since they were placed; the
  // engine knows the ones still alive.
  ClearAllImagePagePlaces();
  m_atlases.clear();
  m_iNextId = 0;
  m_iPlacedFrames = 0;
  m_bBuilt = false;
}

void BCUIAtlasPages::OnLostDevice() {
  m_bRebuildOnReset = m_bBuilt;
  Release();
}

void BCUIAtlasPages::OnResetDevice(const BCUI& ui) {
  if (m_bRebuildOnReset) Build(ui);
  m_bRebuildOnReset = false;
}

int BCUIAtlasPages::GetPageCount() const {
  int pages = 0;
  for (const auto& entry : m_atlases) pages += int(entry.second->m_pages.size());
  return pages;
}

void UIAtlasPagesOnLostDevice() { g_uiAtlasPages.OnLostDevice(); }
void UIAtlasPagesOnResetDevice() { g_uiAtlasPages.OnResetDevice(g_bcUI); }
