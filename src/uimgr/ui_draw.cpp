// The UI layer drawn over the world picture, the message boxes above it,
// and the windows' share of the per-frame tooltip pass.
#include "core/util/placeholder_hooks.h"
#include "engine/batch/screen_batch.h"
#include "engine/device/render_state_cache.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "ui/balloon_msg_menu.h"
#include "ui/casino_lotto_boxes.h"
#include "ui/message_menu.h"
#include "ui/world_overlay/minimap.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {

// The states every piece of the layer starts from; each picture then sets
// its own blending from its draw flags.
void SetUILayerStates() {
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(0, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetSrcBlend(GFX_BLEND_ONE, 0);
  GfxSetDestBlend(GFX_BLEND_ZERO, 0);
  for (uint32_t stage = 0; stage < 2; ++stage) {
    GfxSetAddressU(stage, GFX_TADDRESS_WRAP, 0);
    GfxSetAddressV(stage, GFX_TADDRESS_WRAP, 0);
    GfxSetTexCoordIndex(stage, 0, 0);
    GfxSetTextureTransformFlags(stage, GFX_TTFF_COUNT2, 0);
  }
  GfxSetFogEnable(0, 0);
}

// Which caret time each blinking box keeps: box 8, box 20, and one time
// shared by boxes 16 and 22.
enum CaretTimer { CARET_BOX_8 = 0, CARET_BOX_20 = 1, CARET_BOXES_16_22 = 2 };

// The embedded boxes in the order they are drawn, the instant-message input
// and the carets in between.
constexpr int kBoxesBeforeInstantInput[] = {20, 18, 16, 22, 0, 1, 4, 24, 23, 5, 7, 14, 15, 8};
constexpr int kBoxesAfterCarets[] = {3, 10, 13, 9, 11, 12};

// Collects the pass's quads into the screen batch while it runs, when the
// manager batches.
class ScreenBatchScope {
 public:
  explicit ScreenBatchScope(int batched) : m_bBatched(batched && !g_screenBatch.IsActive()) {
    if (m_bBatched) g_screenBatch.Begin();
  }
  ~ScreenBatchScope() {
    if (m_bBatched) g_screenBatch.End();
  }
  ScreenBatchScope(const ScreenBatchScope&) = delete;
  ScreenBatchScope& operator=(const ScreenBatchScope&) = delete;

 private:
  bool m_bBatched;
};

}  // namespace

void BCUI::DrawCompat() {
  ScreenBatchScope batch(m_bBatchedDraw);
  DrawLayer();
}

void BCUI::DrawLayer() {
  SetUILayerStates();
  if (g_bcMyUnit.GetUnit()) DrawStatusBoxes();
  // PLACEHOLDER: the event score board and the repair warning come with
  // their records.
  NotePlaceholderCall("BCUI::DrawCompat score board and repair warning");
  DrawDuelBoard(g_bcMyUnit.GetUnit());
  m_noticeTicker.Draw();
  for (int i = PANEL_TABLE_SIZE - 1; i >= 0; --i)
    if (BCPanel* panel = GetPanel(m_aiDepthOrder[i])) panel->Draw();
  // PLACEHOLDER: the chat input line comes with the chat window.
  NotePlaceholderCall("BCUI::DrawCompat chat input");
  for (BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog) dialog->Draw();
  if (m_pBalloonMenu) m_pBalloonMenu->Draw();
  // PLACEHOLDER: the dragged icon, the gift popups, the fishing gauge and the
  // item held on the mouse come with the head-up display's drawing.
  NotePlaceholderCall("BCUI::DrawCompat dragged icon, gifts and held item");
  if (!g_bcMyUnit.GetUnit()) return;
  DrawInputBoxes();
}

void BCUI::DrawInputBoxes() {
  // PLACEHOLDER: the talk windows come with the social windows.
  NotePlaceholderCall("BCUI::DrawCompat talk windows");
  DrawCasinoBox(&m_inputBox[17]);
  DrawLottoBox(&m_inputBox[19]);
  m_inputBox[21].DrawItemInfo();
  const uint32_t now = timeGetTime();
  StepInputCaret(20, CARET_BOX_20, now);
  for (int box : kBoxesBeforeInstantInput) m_inputBox[box].Draw();
  m_instantMsgInput.Draw();
  StepInputCaret(8, CARET_BOX_8, now);
  StepInputCaret(16, CARET_BOXES_16_22, now);
  StepInputCaret(22, CARET_BOXES_16_22, now);
  for (int box : kBoxesAfterCarets) m_inputBox[box].Draw();
}

void BCUI::StepInputCaret(int box, int timer, uint32_t now) {
  BCMoneyInputBox& b = m_inputBox[box];
  if (!b.m_bOpen || now - m_uInputCaretTime[timer] < INPUT_BOX_CARET_PERIOD_MS) return;
  b.ToggleCaret();
  m_uInputCaretTime[timer] = now;
}

void BCUI::DrawMessageMenus() {
  ScreenBatchScope batch(m_bBatchedDraw);
  for (int i = 0; i < 4; ++i)
    if (m_pMsgMenu[i]) m_pMsgMenu[i]->Draw();
  if (m_pMsgMenu[4] && m_pMsgMenu[4]->m_iMode == 2) m_pMsgMenu[4]->Draw();
}

void BCUI::CollectTooltips() {
  if (m_bNoModalPopup != 1 || !g_bcMyUnit.GetUnit()) return;
  ShowCarriedEffectTooltip(g_bcMyUnit.GetUnit());
  g_bcMinimap.ShowButtonTooltip();
  for (int i = PANEL_TABLE_SIZE - 1; i >= 0; --i)
    if (BCPanel* panel = GetPanel(m_aiDepthOrder[i])) panel->DrawTooltip();
  // PLACEHOLDER: the NPC dialog adds its hover text with the NPC dialogs.
  NotePlaceholderCall("BCUI::CollectTooltips npc dialog");
  ShowStatusBoxTooltips();
}
