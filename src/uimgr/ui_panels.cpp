#include <memory>

#include "core/state/app_globals.h"
#include "rules/move_scroll_list.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_events.h"
#include "windows/quest/npc_dialog.h"

namespace {
// The bare panels Init makes until the windows land; they live for the
// process, as the windows do.
std::unique_ptr<BCPanel> g_aBarePanels[PANEL_TABLE_SIZE];

constexpr int kQuickSlotBar = 5;
constexpr int kKeptOpen[] = {5, 6, 8, 9, 12, 14};

int IsKeptOpen(int index) {
  for (int kept : kKeptOpen)
    if (kept == index) return 1;
  return 0;
}
}  // namespace

BCUI::BCUI() {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) m_aiDepthOrder[i] = i;
}

int BCUI::Init(int) {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    if (m_apPanels[i]) continue;
    if (!g_aBarePanels[i]) g_aBarePanels[i] = std::make_unique<BCPanel>(i);
    m_apPanels[i] = g_aBarePanels[i].get();
  }
  BuildMoveScrollList();
  return 1;
}

void BCUI::SetPanelSkins(int skinIndex) { m_iSkinIndex = skinIndex; }

void BCUI::OpenQuickSlotBar() {
  BCPanel* bar = GetPanel(kQuickSlotBar);
  if (!bar || bar->m_bVisible) return;
  bar->m_bVisible = 1;
  BringToFront(kQuickSlotBar);
}

void BCUI::CloseAllPanelsExcept() {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i)
    if (m_apPanels[i] && m_apPanels[i]->m_bVisible && !IsKeptOpen(i)) m_apPanels[i]->m_bVisible = 0;
}

// The one-to-one talk windows come with the social windows.
void BCUI::CloseTalkWindows() {}

void BCUI::RelayoutPanels() {
  g_rcChatInputArea = LayoutRect{30, g_iScreenHeight - 27, 341, g_iScreenHeight - 10};
  m_questInfoPanel.Relayout(1, nullptr);
  PanelDef common[PANEL_TABLE_SIZE];
  PanelDef edition3[PANEL_TABLE_SIZE];
  BuildCommonPanelTable(g_iScreenWidth, g_iScreenHeight, common);
  BuildEdition3PanelTable(g_iScreenWidth, g_iScreenHeight, edition3);
  const PanelDef* table = g_iNationCode == 3 ? edition3 : common;
  for (int index : m_aiDepthOrder)
    if (BCPanel* panel = m_apPanels[index]) panel->Relayout(1, table);
  for (BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog) dialog->Layout(1);
}

void BCUI::SetPanel(int index, BCPanel* panel) {
  if (index >= 0 && index < PANEL_TABLE_SIZE) m_apPanels[index] = panel;
}

BCPanel* BCUI::GetPanel(int index) const {
  return index >= 0 && index < PANEL_TABLE_SIZE ? m_apPanels[index] : nullptr;
}

void BCUI::BringToFront(int index) {
  if (index < 0 || index >= PANEL_TABLE_SIZE) return;
  int at = 0;
  while (m_aiDepthOrder[at] != index) ++at;
  for (; at > 0; --at) m_aiDepthOrder[at] = m_aiDepthOrder[at - 1];
  m_aiDepthOrder[0] = index;
}
