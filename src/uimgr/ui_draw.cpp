// The UI layer drawn over the world picture, the message boxes above it,
// and the windows' share of the per-frame tooltip pass.
#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "core/util/id_predicates.h"
#include "engine/batch/screen_batch.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/system/clock.h"
#include "rules/tables/unit_pd.h"
#include "ui/balloon_msg_menu.h"
#include "ui/casino_lotto_boxes.h"
#include "ui/message_menu.h"
#include "ui/world_overlay/minimap.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "uimgr/hud/hud_layer_pictures.h"
#include "uimgr/hud/hud_score_board.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"
#include "windows/social/chat_input.h"

namespace {

// The states every piece of the layer starts from; each picture then sets
// its own blending from its draw flags.
void SetUILayerStates() {
  // With depth test and depth writes off, order alone decides the layering: whatever is drawn
  // later covers what was drawn before it.
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(0, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetAlphaTestEnable(0, 0);
  // Stage 0 passes the texture's colour and alpha through unchanged, and disabling stage 1 ends
  // the chain there, so no second texture left by the world pass mixes in.
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetNoBlending();
  // The atlas pages copy their gutters for this wrap mode (ATLAS_GUTTER_WRAP), so a change of
  // address mode here has to be made there too.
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
// Boxes 17, 19 and 21 are in neither list because DrawInputBoxes draws them through calls of their
// own. No box is in both lists, and a later entry covers an earlier one where they overlap.
constexpr int kBoxesAfterCarets[] = {3, 10, 13, 9, 11, 12};

// Collects the pass's quads into the screen batch while it runs, when the
// manager batches.
class ScreenBatchScope {
 public:
  // Begins a batch only when none is running and remembers that it did, so a nested scope neither
  // restarts nor ends the batch of its caller.
  explicit ScreenBatchScope(int batched) : m_bBatched(batched && !g_screenBatch.IsActive()) {
    if (m_bBatched) g_screenBatch.Begin();
  }
  ~ScreenBatchScope() {
    if (m_bBatched) g_screenBatch.End();
  }
  // A copy would end the same batch a second time.
  ScreenBatchScope(const ScreenBatchScope&) = delete;
  ScreenBatchScope& operator=(const ScreenBatchScope&) = delete;

 private:
  bool m_bBatched;
};

}  // namespace

void BCUI::DrawCompat() {
  // The scope is held here and not in DrawLayer, so the batch ends after the whole layer on each
  // way out, the early return without a player included.
  ScreenBatchScope batch(m_bBatchedDraw);
  DrawLayer();
}

void BCUI::DrawLayer() {
  SetUILayerStates();
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player) DrawStatusBoxes();
  if (IsEventBoardActive() && !g_bTargetBoxQueued) DrawScoreBoard();
  DrawDuelBoard(player);
  DrawRepairWarning(player);
  m_noticeTicker.Draw();
  // Walks the depth order from its end, so the panel at index 0 is drawn last and lies on top of
  // the others.
  for (int i = PANEL_TABLE_SIZE - 1; i >= 0; --i)
    if (BCPanel* panel = GetPanel(m_aiDepthOrder[i])) panel->Draw();
  DrawChatInput(timeGetTime());
  for (BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog) dialog->Draw();
  if (m_pBalloonMenu) m_pBalloonMenu->Draw();
  DrawDraggedIcon();
  {
    // The lock starts out empty and takes the mutex only when there is one. The braces end it with
    // the gift panels, so the rest of the layer is drawn without holding it.
    std::unique_lock<std::recursive_mutex> lock;
    if (g_csGiftPanel) lock = std::unique_lock<std::recursive_mutex>(*g_csGiftPanel);
    for (auto& gift : m_giftPanel)
      if (gift) gift->Draw();
  }
  m_fishingGauge.Draw();
  // Without a player unit the talk windows and the input boxes are left out as well, since
  // DrawInputBoxes draws both.
  if (!player) return;
  DrawHeldItem(player);
  DrawInputBoxes();
}

void BCUI::DrawRepairWarning(BCVoUnit* player) {
  if (player == nullptr || g_pRepairWarningImage == nullptr) return;
  // The mount counts only while it is ridden. A mount that is not a unit gives a null carrier, and
  // then the player's own items decide alone.
  BCVoObject* mount = player->IsRiding() ? player->GetMount() : nullptr;
  BCVoUnit* carrier = mount ? mount->AsUnit() : nullptr;
  if (!player->HasWornOutItem() && !(carrier && carrier->HasWornOutItem())) return;
  g_pRepairWarningImage->m_dwDrawFlags = IMAGE_DRAW_ALPHA_BLEND;
  g_pRepairWarningImage->Draw(float(g_iScreenWidth - REPAIR_WARNING_RIGHT), float(REPAIR_WARNING_Y), 0, 1.0f, 1.0f);
}

void BCUI::DrawChatInput(uint32_t now) {
  TextInputMgr* input = g_pChatInput;
  if (input == nullptr) return;
  if (input->m_bActive) {
    // The unsigned difference stays right when the millisecond clock wraps round to 0.
    if (now - m_uChatCaretTime >= CHAT_CARET_PERIOD_MS) {
      // While the shop detail is shown the caret is held off instead of toggled. The time is still
      // renewed, so blinking goes on at the usual pace afterwards.
      if (IsShopDetailShown())
        input->m_bCaretBlink = 0;
      else
        input->m_bCaretBlink = !input->m_bCaretBlink;
      m_uChatCaretTime = now;
    }
    input->Draw(0);
    return;
  }
  // An inactive input shows its text without caret or composition, and nothing at all when the
  // text is empty.
  input->m_bCaretBlink = 0;
  if (input->GetText() == nullptr || input->GetText()[0] == 0) return;
  input->m_bShowComposition = 0;
  input->Draw(1);
}

namespace {

// A definition's icon (variant 0) when the definition is loaded.
BCImage* LoadedDefIcon(int id) {
  BCVoObjectDef* def = id > 0 ? g_bcVoDefMgr.FindDef(uint32_t(id)) : nullptr;
  return def ? def->GetIconTexture(0, 0) : nullptr;
}

void DrawAtMouse(BCImage* picture, uint32_t flags) {
  if (picture == nullptr) return;
  // The flags are added to those the picture has and stay set after the draw; a caller that does
  // not want them kept must clear them, as DrawHeldItem does.
  picture->m_dwDrawFlags |= flags;
  picture->Draw(float(g_wMouseX), float(g_wMouseY), 0, 1.0f, 1.0f);
}

}  // namespace

void BCUI::DrawDraggedIcon() {
  // The three tests do not exclude each other: each panel that is shown and has a nonzero selected
  // id draws its picture, the hot slot bar's last and on top.
  if (BCPanel* skills = Shown(PANEL_SKILL_LIST))
    if (const int id = skills->GetSelectedId()) DrawAtMouse(LoadedDefIcon(id), IMAGE_DRAW_ALPHA_BLEND);
  if (BCPanel* emoticons = Shown(PANEL_EMOTICON_PICKER))
    if (const int id = emoticons->GetSelectedId()) DrawAtMouse(GetEmoticonImage(id), IMAGE_DRAW_ALPHA_BLEND);
  // The bar keeps two kinds of id in one number range: those up to HOT_SLOT_LAST_EMOTICON_ID name
  // emoticons, those above it definitions.
  if (BCPanel* hotSlots = Shown(PANEL_HOT_SLOT_BAR))
    if (const int id = hotSlots->GetSelectedId())
      DrawAtMouse(id <= HOT_SLOT_LAST_EMOTICON_ID ? GetEmoticonImage(id) : LoadedDefIcon(id), IMAGE_DRAW_ALPHA_BLEND);
}

BCImage* GetHeldItemPicture(BCVoUnit* player) {
  BSUnitPD* pd = player ? player->m_unitPD : nullptr;
  if (pd == nullptr) return nullptr;
  BCInvBag& bag = pd->m_mainBag;
  // The ids stored in the bag serve when the hand holds no item object; an object found there
  // overrides both of them.
  int defId = bag.m_wHandDefId;
  int creatureId = int(bag.m_handCreature.creatureDefId);
  if (BCVoObject* item = bag.GetHandItem()) {
    defId = item->m_iDefId;
    creatureId = item->GetEquipValueA();
  }
  if (defId == 0) return nullptr;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def == nullptr) return nullptr;
  // A creature id puts the creature's icon in place of the item's. If that creature has no
  // definition the answer is null, not the item's own icon.
  if (creatureId != 0) {
    BCVoObjectDef* creature = g_bcVoDefMgr.FindDef(uint32_t(creatureId));
    return creature ? creature->GetIconTexture(0, 0) : nullptr;
  }
  return def->GetIconTexture(IsItemId42624Group(defId) ? 0 : player->GetBodyType(), 0);
}

void BCUI::DrawHeldItem(BCVoUnit* player) {
  BCImage* picture = GetHeldItemPicture(player);
  if (picture == nullptr) return;
  DrawAtMouse(picture, IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND);
  // DrawAtMouse only adds flags, so without this line the alpha test would still be set on the
  // picture after the draw.
  picture->m_dwDrawFlags = 0;
}

void BCUI::DrawInputBoxes() {
  m_talkWindows.DrawAll();
  DrawCasinoBox(&m_inputBox[17]);
  DrawLottoBox(&m_inputBox[19]);
  m_inputBox[21].DrawItemInfo();
  // One clock reading serves the whole pass, so the carets are all measured against the same
  // moment.
  const uint32_t now = timeGetTime();
  StepInputCaret(20, CARET_BOX_20, now);
  for (int box : kBoxesBeforeInstantInput) m_inputBox[box].Draw();
  m_instantMsgInput.Draw();
  // Box 8 was drawn above, so its new caret state appears in the next pass, while box 20 was
  // stepped before its draw and shows the change at once. Boxes 16 and 22 behave like box 8.
  StepInputCaret(8, CARET_BOX_8, now);
  StepInputCaret(16, CARET_BOXES_16_22, now);
  StepInputCaret(22, CARET_BOXES_16_22, now);
  for (int box : kBoxesAfterCarets) m_inputBox[box].Draw();
}

void BCUI::StepInputCaret(int box, int timer, uint32_t now) {
  BCMoneyInputBox& b = m_inputBox[box];
  // A closed box leaves the time alone, so after a long pause its caret toggles on the first step
  // once it is open again.
  if (!b.m_bOpen || now - m_uInputCaretTime[timer] < INPUT_BOX_CARET_PERIOD_MS) return;
  b.ToggleCaret();
  m_uInputCaretTime[timer] = now;
}

void BCUI::DrawMessageMenus() {
  ScreenBatchScope batch(m_bBatchedDraw);
  for (int i = 0; i < 4; ++i)
    if (m_pMsgMenu[i]) m_pMsgMenu[i]->Draw();
  // The fifth box is drawn only in mode 2, and after the other four, so it covers them.
  if (m_pMsgMenu[4] && m_pMsgMenu[4]->m_iMode == 2) m_pMsgMenu[4]->Draw();
}

void BCUI::CollectTooltips() {
  if (m_bNoModalPopup != 1 || !g_bcMyUnit.GetUnit()) return;
  ShowCarriedEffectTooltip(g_bcMyUnit.GetUnit());
  g_bcMinimap.ShowButtonTooltip();
  // The same back-to-front walk as in DrawLayer, so the front panel has its turn last.
  for (int i = PANEL_TABLE_SIZE - 1; i >= 0; --i)
    if (BCPanel* panel = GetPanel(m_aiDepthOrder[i])) panel->DrawTooltip();
  if (m_apNpcDialogs[0] && m_apNpcDialogs[0]->m_bVisible) m_apNpcDialogs[0]->UpdateHoverHelp();
  ShowStatusBoxTooltips();
}
