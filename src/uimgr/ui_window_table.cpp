// The depth order of the window table, focus on a press, hit tests and the
// members that drive one window by its slot.
#include "uimgr/ui.h"

#include "ui/balloon_msg_menu.h"
#include "ui/button.h"
#include "uimgr/screen_layout.h"
#include "windows/quest/npc_dialog.h"
#include "windows/trade/private_shop_panel.h"

namespace {
// Slots of the same window table that ui_window_methods.cpp numbers for itself; a slot that moves
// must change in both files.
constexpr int kMinibar = 6;
constexpr int kChatWindow = 8;
constexpr int kGameTipWindow = 71;
constexpr int kHiddenDepth = 10000;
constexpr int kSkillWindow = 4;
constexpr int kHotSlotBar = 5;
constexpr int kPlayerMenu = 10;
constexpr int kTradeWindow = 11;
constexpr int kShop = 2;
constexpr int kWarehouse = 15;
constexpr int kCashShop = 35;
// An index into m_inputBox, not a window slot; that it equals kChatWindow has no meaning.
constexpr int kWarehousePasswordBox = 8;

// Every window but the one taking the front goes one step back when shown
// (the minibar from the very front to 2), or to the hidden depth.
void PushBack(BCPanel* panel, int index) {
  if (!panel->m_bVisible) {
    panel->SetDepth(kHiddenDepth);
  } else if (index == kMinibar && panel->GetDepth() == 0) {
    // A plain step would give 1. At 2 the minibar ties with a window that moves from 1 to 2, and
    // Resort settles the tie by slot.
    panel->SetDepth(2);
  } else {
    panel->SetDepth(panel->GetDepth() + 1);
  }
}
}  // namespace

namespace {
// Insertion sort of the slots by depth, smallest first. Only a strictly greater depth is passed,
// so equal depths keep slot order: depths 5, 0, 5 in slots 0 to 2 give 1, 0, 2.
void Resort(BCPanel* const* panels, int* order) {
  int placed = 0;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    if (!panels[i]) continue;
    const int depth = panels[i]->GetDepth();
    int at = placed;
    while (at > 0 && panels[order[at - 1]]->GetDepth() > depth) --at;
    for (int j = placed; j > at; --j) order[j] = order[j - 1];
    order[at] = i;
    ++placed;
  }
  // Empty slots go to the end, so the order still names each slot once. Code that walks it must
  // test for null.
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (!panels[i]) order[placed++] = i;
}
}  // namespace

// Sets depth 0 without looking at m_bVisible, so openers test visibility before they call. The
// other windows each take one PushBack step, even when the slot asked for is empty.
void BCUI::BringPanelToFront(int index) {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    BCPanel* panel = m_apPanels[i];
    if (!panel) continue;
    if (i == index)
      panel->SetDepth(0);
    else
      PushBack(panel, i);
  }
  Resort(m_apPanels, m_aiDepthOrder);
}

void BCUI::FocusPanelAt(int x, int y) {
  int found = -1;
  // The walk runs front to back, so the first match is the topmost window under the point.
  for (int index : m_aiDepthOrder) {
    BCPanel* panel = m_apPanels[index];
    if (!panel) continue;
    // These three never take focus; a press on them goes on to the windows behind.
    if (index == kMinibar || index == kChatWindow || index == kGameTipWindow) continue;
    if (panel->m_bVisible && panel->HitTest(x, y) && panel->AcceptsFocusClick(x, y)) {
      found = index;
      break;
    }
  }
  // When nothing was hit the depths stay, and the sort below only picks up depths changed
  // elsewhere.
  if (found >= 0) {
    for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
      BCPanel* panel = m_apPanels[i];
      if (!panel) continue;
      if (i == found)
        panel->SetDepth(0);
      else
        PushBack(panel, i);
    }
  }
  Resort(m_apPanels, m_aiDepthOrder);
}

// Asks whether something is under the point, not what, so the depth order plays no part. The
// minibar, chat and tip windows count here, though FocusPanelAt skips them.
int BCUI::HitTest(int x, int y) {
  for (BCButton* button : m_pHudButton)
    if (button && button->HitTest(x, y)) return 1;
  for (BCPanel* panel : m_apPanels)
    if (panel && panel->m_bVisible && panel->HitTest(x, y)) return 1;
  for (const BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog && dialog->m_bVisible &&
        IsPointInRect(dialog->m_iLeft, dialog->m_iTop, dialog->m_iRight, dialog->m_iBottom, x, y))
      return 1;
  if (m_pBalloonMenu && m_pBalloonMenu->m_bVisible && m_pBalloonMenu->HitTest(x, y)) return 1;
  return 0;
}

int BCUI::HitTestHudMask(int, int) {
  // No operation loads a mask.
  return 0;
}

// Narrower than HitTest: ordinary windows do not count, only the talk windows, the open password
// box, the player menu and the chat input area.
int BCUI::IsPointOverUI(int x, int y) {
  if (m_talkWindows.HitTest(x, y)) return 1;
  BCMoneyInputBox& password = m_inputBox[kWarehousePasswordBox];
  if (password.m_bOpen && password.HitTest(x, y)) return 1;
  if (BCPanel* menu = Shown(kPlayerMenu))
    if (menu->HitTest(x, y)) return 1;
  const LayoutRect& hud = g_rcChatInputArea;
  if (IsPointInRect(hud.left, hud.top, hud.right, hud.bottom, x, y)) return 1;
  return HitTestHudMask(x, y);
}

int BCUI::ToggleInvPage(int index) {
  BCPanel* panel = Shown(index);
  if (!panel) return 0;
  panel->ToggleInvPage();
  return 1;
}

int BCUI::ToggleFashionView(int index) {
  BCPanel* panel = Shown(index);
  if (!panel) return 0;
  panel->ToggleFashionView();
  return 1;
}

void BCUI::OpenP2PTradePanel() {
  BCPanel* trade = GetPanel(kTradeWindow);
  // A repeated call does not open the trade again, but the closing steps below run each time.
  // ToggleInvPanel then refuses while the trade is shown.
  if (trade && !trade->m_bVisible) {
    trade->Open();
    BringPanelToFront(kTradeWindow);
  }
  DeactivateInvPanel();
  CloseChangoPanel();
  CloseTradePanel();
  CloseMsgBox();
  ClosePortalDialog();
  ClosePrivateShopWindow();
}

void BCUI::CloseP2PTradePanel() {
  BCPanel* trade = Shown(kTradeWindow);
  if (!trade) return;
  trade->Close();
  BringPanelToFront(kTradeWindow);
}

int64_t BCUI::GetOpenTradeInputAmount() {
  // The first shown window in this order wins; with none shown the amount is 0.
  for (int index : {kShop, kWarehouse, kCashShop})
    if (BCPanel* panel = Shown(index)) return panel->GetInputAmount();
  return 0;
}

int BCUI::IsPanelVisible(int index) const {
  const BCPanel* panel = GetPanel(index);
  return panel && panel->m_bVisible ? 1 : 0;
}

void BCUI::ClosePanel(int index) {
  if (BCPanel* panel = GetPanel(index)) panel->Close();
}

void BCUI::DeactivateInvPanel() {
  if (BCPanel* panel = GetPanel(0)) panel->Deactivate();
}

void BCUI::RefreshHotSlotBar() {
  BCPanel* panel = GetPanel(kHotSlotBar);
  // A hidden bar stays hidden; only a shown one is closed and opened again.
  if (!panel || !panel->m_bVisible) return;
  panel->Close();
  panel->Open();
}

void BCUI::RefreshSkillPanel() {
  BCPanel* panel = GetPanel(kSkillWindow);
  if (!panel || !panel->m_bVisible) return;
  panel->Close();
  panel->Open();
}
