#include "uimgr/callbacks/window_callbacks.h"

#include <strings.h>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"

int g_bQuestInfoShown = 1;

namespace {
constexpr int kAutoPickOptions = 55;
constexpr int kAutoPotionOptions = 64;
constexpr int kCampaignWindow2 = 61;
constexpr int kRunnableQuests = 72;
constexpr int kRunnableQuests2 = 73;
constexpr int kGameTipWindow = 71;
constexpr int kMessageKind100 = 100;
constexpr int kInventory = 0;
constexpr int kTextLevelTooLow = 602;
constexpr int kTextNoName = 101;
constexpr int kTextOwnName = 604;

int32_t Refuse(int textId) {
  const char* text = g_bcTextList.GetText(textId);
  g_bcUI.ShowMsgBox(text ? text : "", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 1);
  return 0;
}

// The slot of a window index from a button's argument; null when it is
// outside the table or empty.
BCPanel* PanelOf(intptr_t index) {
  if (index < 0 || index >= PANEL_TABLE_SIZE) return nullptr;
  return g_bcUI.GetPanel(static_cast<int>(index));
}

void ToggleRunnable(int index, int mode) {
  BCPanel* panel = g_bcUI.GetPanel(index);
  if (!panel) return;
  if (panel->m_bVisible) {
    panel->Close();
    return;
  }
  panel->OpenWith(mode);
  g_bcUI.BringPanelToFront(index);
}
}  // namespace

int32_t CloseAutoPickOptionPanel(intptr_t, intptr_t, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(kAutoPickOptions);
  if (!panel) return 0;
  panel->Close();
  return 1;
}

int32_t OnInvCloseButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.DeactivateInvPanel();
  return 1;
}

int32_t ToggleAutoPotionPanel(intptr_t, intptr_t, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(kAutoPotionOptions);
  if (!panel) return 0;
  panel->Toggle();
  if (panel->m_bVisible) g_bcUI.BringPanelToFront(kAutoPotionOptions);
  return 1;
}

int32_t OnInvWarehouseButton(intptr_t mode, intptr_t, BCButton*) {
  g_bcUI.ToggleChangoPanel(static_cast<int>(mode));
  if (BCPanel* inventory = g_bcUI.GetPanel(kInventory)) inventory->Close();
  g_bcUI.CloseMsgBox();
  return 1;
}

int32_t OnCampaignLevelOk(intptr_t level, intptr_t, BCButton*) {
  BCVoUnit* me = g_bcMyUnit.GetAsUnit();
  if (!me) return 0;
  if (me->GetLevel() < level) return Refuse(kTextLevelTooLow);
  BCPanel* window = g_bcUI.GetPanel(kCampaignWindow2);
  const char* name = window ? window->GetCampaignNameInput() : nullptr;
  if (!name || !name[0]) return Refuse(kTextNoName);
  if (strcasecmp(name, me->GetNickName()) == 0) return Refuse(kTextOwnName);
  g_bcUI.ShowCampaignInvite2(name, static_cast<int>(level));
  return 1;
}

int32_t OnXMasMarbleOk(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestExchangeSanta2XMasMarble();
  return 1;
}

int32_t OnWaterMelonOk(intptr_t, intptr_t, BCButton*) {
  g_bcUI.RequestExchangeSwim2BigWaterMelon();
  return 1;
}

int32_t CloseCampaignPanel2(intptr_t, intptr_t, BCButton*) {
  if (BCPanel* panel = g_bcUI.GetPanel(kCampaignWindow2)) panel->Close();
  return 1;
}

int32_t OnCloseButtonRelay(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseQuestPanel();
  return 1;
}

int32_t ToggleRunnableQuestPanel(intptr_t, intptr_t, BCButton*) {
  ToggleRunnable(kRunnableQuests, 0);
  return 1;
}

int32_t ToggleRunnableQuestPanel2(intptr_t, intptr_t, BCButton*) {
  ToggleRunnable(kRunnableQuests2, 1);
  return 1;
}

int32_t ClosePanelByIndex(intptr_t, intptr_t index, BCButton*) {
  if (BCPanel* panel = PanelOf(index)) panel->Close();
  return 1;
}

int32_t SetPanelFilterByIndex(intptr_t mode, intptr_t index, BCButton*) {
  if (BCPanel* panel = PanelOf(index)) panel->SetQuestFilter(static_cast<int>(mode));
  return 1;
}

int32_t PanelListDownByIndex(intptr_t, intptr_t index, BCButton*) {
  if (BCPanel* panel = PanelOf(index)) panel->ListDown();
  return 1;
}

int32_t PanelListUpByIndex(intptr_t, intptr_t index, BCButton*) {
  if (BCPanel* panel = PanelOf(index)) panel->ListUp();
  return 1;
}

int32_t OnInvPageButton(intptr_t index, intptr_t, BCButton*) {
  if (index >= 0 && index < PANEL_TABLE_SIZE) g_bcUI.ToggleInvPage(static_cast<int>(index));
  return 1;
}

int32_t OnInvFashionButton(intptr_t index, intptr_t, BCButton*) {
  if (index >= 0 && index < PANEL_TABLE_SIZE) g_bcUI.ToggleFashionView(static_cast<int>(index));
  return 1;
}

int32_t CloseItemCountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInputBox10();
  return 1;
}

int32_t CloseXMasMarblePanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseExchangeSanta2XMasMarblePanel();
  return 1;
}

int32_t CloseWaterMelonPanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseExchangeSwim2BigWaterMelonPanel();
  return 1;
}

int32_t CloseAlliancePanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMakeGuildYonhabPanel();
  return 1;
}

int OpenGameTipPanel(int tipId) {
  if (BCPanel* tip = g_bcUI.GetPanel(kGameTipWindow)) tip->OpenWith(tipId);
  return 1;
}

int RestartGameTipPanel() {
  if (BCPanel* tip = g_bcUI.GetPanel(kGameTipWindow)) tip->RestartTimer();
  return 1;
}

int IsMessageBox0Kind100(const BCUI& ui) {
  const BCMessageMenu* box = ui.GetMsgBox(0);
  return box && box->m_iState == MENU_STATE_OPEN && box->m_iTag == kMessageKind100 ? 1 : 0;
}

int IsInPanelSubRect(const BCPanel& window, const LayoutRect& rect, int x, int y) {
  // 64-bit sums: a rectangle far off the window cannot wrap onto the point.
  const int64_t left = int64_t{window.m_iLeft} + rect.left, right = int64_t{window.m_iLeft} + rect.right;
  const int64_t top = int64_t{window.m_iTop} + rect.top, bottom = int64_t{window.m_iTop} + rect.bottom;
  return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}

int IsInputBox2Open(const BCUI& ui) { return ui.m_inputBox[2].m_bOpen ? 1 : 0; }

int32_t ToggleQuestInfoFlag(intptr_t, intptr_t, BCButton*) {
  g_bQuestInfoShown = g_bQuestInfoShown ? 0 : 1;
  return 1;
}
