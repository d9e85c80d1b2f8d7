// The head-up display's passes of the world frame: the batched atlas pass
// and the quest-information panel.
#include "core/state/current_zone.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/tex_atlas.h"
#include "objects/my_unit_holder.h"
#include "uimgr/hud_pictures.h"
#include "uimgr/hud_status_box.h"
#include "uimgr/ui.h"

namespace {

// The flat states of a 2-D pass.
void SetFlatStates() {
  // With depth test and depth writes off, draw order alone decides what covers what.
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(0, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetSrcBlend(GFX_BLEND_SRCALPHA, 0);
  GfxSetDestBlend(GFX_BLEND_INVSRCALPHA, 0);
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE);
  GfxSetAlphaStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE);
  GfxSetFogEnable(0, 0);
}

}  // namespace

// Collects the status bars and the windows' atlas layers into one batch between Begin and End,
// then draws them together.
void BCUI::DrawAtlasPass() {
  BCTexAtlas* atlas = GetHudAtlas();
  if (!IsHudAtlasAllowed() || atlas == nullptr) return;
  SetFlatStates();
  BCQuadBatch& batch = GetHudQuadBatch();
  if (!batch.Begin()) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  BCVoUnit* units[STATUS_BOX_MAX] = {};
  const int n = ListStatusBoxUnits(player, units);
  for (int k = 0; k < n; ++k) DrawStatusBars(m_ptStatusBoxTopLeft[k].x, m_ptStatusBoxTopLeft[k].y, units[k], player);
  // The depth order lists the front-most window first, so walking it backwards puts front windows
  // on top, and all of them above the status bars.
  for (int i = PANEL_TABLE_SIZE - 1; i >= 0; --i)
    if (BCPanel* panel = GetPanel(m_aiDepthOrder[i])) panel->DrawAtlasLayer();
  batch.End();
  // The batch is drawn with this one texture bound, so its quads must take their pictures from it.
  GfxSetTexture(0, atlas->GetFirstTexture(), 0);
  batch.Draw();
}

void BCUI::DrawQuestInfo() {
  SetFlatStates();
  const int zone = g_iCurrentZone.load(std::memory_order_relaxed);
  // SendToQuestInfo withholds mouse events from the panel in the same two zones, so both tests
  // must agree.
  if (zone != 37 && zone != 38) m_questInfoPanel.Draw();
}
