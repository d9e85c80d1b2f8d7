// The depth order of the window table, focus on a press, hit tests and the
// members that drive one window by its slot.
#include "uimgr/ui.h"

namespace {
constexpr int kMinibar = 6;
constexpr int kChatWindow = 8;
constexpr int kGameTipWindow = 71;
constexpr int kHiddenDepth = 10000;
constexpr int kSkillWindow = 4;
constexpr int kHotSlotBar = 5;

// Every window but the one taking the front goes one step back when shown
// (the minibar from the very front to 2), or to the hidden depth.
void PushBack(BCPanel* panel, int index) {
  if (!panel->m_bVisible) {
    panel->SetDepth(kHiddenDepth);
  } else if (index == kMinibar && panel->GetDepth() == 0) {
    panel->SetDepth(2);
  } else {
    panel->SetDepth(panel->GetDepth() + 1);
  }
}
}  // namespace

namespace {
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
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (!panels[i]) order[placed++] = i;
}
}  // namespace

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
  for (int index : m_aiDepthOrder) {
    BCPanel* panel = m_apPanels[index];
    if (!panel) continue;
    if (index == kMinibar || index == kChatWindow || index == kGameTipWindow) continue;
    if (panel->m_bVisible && panel->HitTest(x, y) && panel->AcceptsFocusClick(x, y)) {
      found = index;
      break;
    }
  }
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

int BCUI::HitTest(int x, int y) {
  for (BCPanel* panel : m_apPanels)
    if (panel && panel->m_bVisible && panel->HitTest(x, y)) return 1;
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
