// The head-up display's passes of the world frame: the batched atlas pass,
// the quest-information panel, and the duel board of the UI layer.
#include <strings.h>

#include <cmath>
#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/current_zone.h"
#include "core/state/status_text_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/image/tex_atlas.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/duel_names.h"
#include "objects/my_unit_holder.h"
#include "uimgr/hud/hud_pictures.h"
#include "uimgr/hud/hud_status_box.h"
#include "uimgr/ui.h"

namespace {

// The flat states of a 2-D pass.
void SetFlatStates() {
  // Depth test and depth writes are both off, so what is drawn later covers what was drawn
  // earlier, blended by its own alpha.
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

// A text wider than its field hangs over on both sides: 41 pixels in a field of 37 start 2 pixels
// left of x.
void DrawDuelCentred(BCDxFont* font, const char* text, int x, int width, int y) {
  PlatTextSize size{};
  font->GetTextExtent(text, &size);
  font->DrawText(x + (width - size.cx) / 2, y, 0xFFFFFFFFu, text, 0);
}

}  // namespace

// Floor, not integer division, keeps cells 128 units wide across zero: 127 gives 0, -1 gives -1
// and -129 gives -2, where truncation would put -1 in cell 0.
int DuelCell(int32_t coordinate) { return int(std::floor(double(coordinate) / 128.0)); }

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
  // The depth order is walked from its end, so the panel at entry 0 adds its quads last.
  for (int i = PANEL_TABLE_SIZE - 1; i >= 0; --i)
    if (BCPanel* panel = GetPanel(m_aiDepthOrder[i])) panel->DrawAtlasLayer();
  batch.End();
  // Nothing is drawn while the boxes and panels add their quads; the texture is bound once and the
  // single Draw sends them all.
  GfxSetTexture(0, atlas->GetFirstTexture(), 0);
  batch.Draw();
}

void BCUI::DrawQuestInfo() {
  // Set before the zone test, so the flat states are in force after this call even in zones 37 and
  // 38, where the panel is not drawn.
  SetFlatStates();
  const int zone = g_iCurrentZone.load(std::memory_order_relaxed);
  if (zone != 37 && zone != 38) m_questInfoPanel.Draw();
}

// Names are compared without regard to case. A player who matches neither name, or a null one,
// gets mine 0 and theirs 1; a match on the second name gives mine 1 and theirs 0.
int PickDuelSides(const BSDuelNames& names, const char* player, int* mine, int* theirs) {
  *mine = *theirs = 0;
  // An empty first name means there is no duel to show; both sides are then 0.
  if (names.szNames[0][0] == 0) return 0;
  for (int i = 0; i < 2; ++i) {
    if (player && strcasecmp(names.szNames[i], player) == 0)
      *mine = i;
    else
      *theirs = i;
  }
  return 1;
}

void BCUI::DrawDuelBoard(BCVoUnit* unit) {
  // One copy serves the whole call, so the sides picked, the names kept and the names drawn agree.
  const BSDuelNames names = CopyDuelNames();
  int mine = 0, theirs = 0;
  if (!PickDuelSides(names, unit ? unit->GetNickName() : nullptr, &mine, &theirs)) return;
  if (m_pPvpInfoImage) {
    m_pPvpInfoImage->Draw(float(DUEL_BOARD_LEFT_X), float(DUEL_BOARD_Y), 0, 1.0f, 1.0f);
    m_pPvpInfoImage->Draw(float(DUEL_BOARD_RIGHT_X), float(DUEL_BOARD_Y), 0, 1.0f, 1.0f);
  }
  // The scores, counts and positions stay on their fixed sides.
  StatusTextState state;
  g_statusTextState.Read(&state);
  if (BCDxFont* font = g_pDxFonts[DUEL_BOARD_FONT]) {
    // Each right-hand column lies 369 pixels from its left twin (811 - 442, 703 - 334, 807 - 438),
    // as do the names and icons below; move them together.
    const int scoreX[2] = {442, 811}, posX[2] = {334, 703}, countX[2] = {438, 807};
    char text[64];
    for (int k = 0; k < 2; ++k) {
      std::snprintf(text, sizeof(text), "%d", int(state.awDuelScores[k]));
      DrawDuelCentred(font, text, scoreX[k], 37, 10);
      std::snprintf(text, sizeof(text), "%d,%d", DuelCell(state.aiDuelPositions[k][0]),
                    DuelCell(state.aiDuelPositions[k][1]));
      DrawDuelCentred(font, text, posX[k], 76, 42);
      std::snprintf(text, sizeof(text), "%d", int(state.awDuelCounts[k]));
      DrawDuelCentred(font, text, countX[k], 28, 42);
    }
  }
  // The names as drawn, kept for the manager (each at most 16 bytes).
  std::snprintf(m_szDuelNameMine, sizeof(m_szDuelNameMine), "%.*s", DUEL_NAME_SIZE - 1, names.szNames[mine]);
  std::snprintf(m_szDuelNameOther, sizeof(m_szDuelNameOther), "%.*s", DUEL_NAME_SIZE - 1, names.szNames[theirs]);
  // Column 0, on the left, gets the player's own side, so only the names and icons change places.
  const int sides[2] = {mine, theirs};
  const int nameX[2] = {328, 697}, iconX[2] = {276, 645};
  for (int k = 0; k < 2; ++k) {
    const int side = sides[k];
    if (BCDxFont* font = g_pDxFonts[DUEL_BOARD_FONT]) font->DrawText(nameX[k], 18, 0xFFFFFFFFu, names.szNames[side], 0);
    const int icon = names.abyIcons[side];
    if (icon < UI_PVP_CLASS_COUNT && m_pPvpClassImage[icon])
      m_pPvpClassImage[icon]->Draw(float(iconX[k]), 11.0f, 0, 1.0f, 1.0f);
  }
}
