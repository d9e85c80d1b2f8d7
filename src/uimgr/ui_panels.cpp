#include <cstdio>
#include <memory>

#include "core/state/app_globals.h"
#include "rules/move_scroll_list.h"
#include "ui/change_guild_job_menu_panel.h"
#include "ui/chingu_option_menu_panel.h"
#include "uimgr/panel_stand_ins.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

PanelDef g_panelDefs[PANEL_TABLE_SIZE];
PanelDef g_panelDefsKel[PANEL_TABLE_SIZE];

namespace {
constexpr int kKoreanEdition = 0;
constexpr int kQuarvEdition = 1;
constexpr int kKelEdition = 3;

constexpr int kQuickSlotBar = 5;
constexpr int kChatWindow = 8;
constexpr int kSummonStateWindow = 14;
constexpr int kKeptOpen[] = {5, 6, 8, 9, 12, 14};
// The windows whose Init is handed Init's argument; the others get 0.
constexpr int kTakesInitArg[] = {0, 5, 6, 8, 9, 10, 11, 34, 50};
// Closed at every zone entry.
constexpr int kClosedOnZoneEntry[] = {0, 80, 81};

int IsKeptOpen(int index) {
  for (int kept : kKeptOpen)
    if (kept == index) return 1;
  return 0;
}

int TakesInitArg(int index) {
  for (int i : kTakesInitArg)
    if (i == index) return 1;
  return 0;
}

// Slots that stay empty in an edition: 89 always, the level ranking outside
// the Quarv edition, the black-hole application outside the Korean edition,
// the potion options and the consignment windows in the Kel edition.
int IsSlotMade(int index, int nation) {
  if (index == 89) return 0;
  if (index == 86) return nation == kQuarvEdition;
  if (index == 81) return nation == kKoreanEdition;
  if (index == 64 || index == 78 || index == 79) return nation != kKelEdition;
  return 1;
}

std::unique_ptr<BCPanel> MakeWindow(int index) {
  if (index == CHANGE_GUILD_JOB_MENU_PANEL_ID) return std::make_unique<BCChangeGuildJobMenuPanel>();
  if (index == CHINGU_OPTION_MENU_PANEL_ID) return std::make_unique<BCChinguOptionMenuPanel>();
  return std::make_unique<BCStandInPanel>(index);
}
}  // namespace

BCUI::BCUI() {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) m_aiDepthOrder[i] = i;
}

BCUI::~BCUI() { Release(); }

int BCUI::Init(int arg) {
  std::printf("BCUI::Init Mem Size0[%d]\n", 0);
  BuildMoveScrollList();
  // A second pass over the login loop builds anew; the queue lock is a
  // member and lives as long as the manager.
  Release();
  m_questInfoPanel.Init(nullptr, 0);
  BuildCommonPanelTable(g_iScreenWidth, g_iScreenHeight, g_panelDefs);
  BuildEdition3PanelTable(g_iScreenWidth, g_iScreenHeight, g_panelDefsKel);
  const PanelDef* table = g_iNationCode == kKelEdition ? g_panelDefsKel : g_panelDefs;
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    if (!IsSlotMade(i, g_iNationCode)) continue;
    m_apOwnedPanels[i] = MakeWindow(i);
    m_apPanels[i] = m_apOwnedPanels[i].get();
    // A window whose pictures fail stays in the table.
    m_apPanels[i]->Init(&table[i], TakesInitArg(i) ? arg : 0);
    if (i == kChatWindow) m_apPanels[i]->Open();
  }
  // The first front-to-back order is the table order.
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) m_aiDepthOrder[i] = i;
  std::printf("BCUI::Init Mem Size4[%d][%d]\n", 0, 0);
  return 1;
}

int BCUI::SetPanelSkins(int characterClass) {
  m_iSkinIndex = characterClass;
  if (BCPanel* state = GetPanel(kSummonStateWindow)) state->m_bVisible = characterClass == 2 ? 1 : 0;
  for (int index : kClosedOnZoneEntry)
    if (BCPanel* panel = GetPanel(index)) panel->Close();
  return 1;
}

void BCUI::Release() {
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) {
    if (!m_apOwnedPanels[i]) continue;
    if (m_apPanels[i] == m_apOwnedPanels[i].get()) m_apPanels[i] = nullptr;
    m_apOwnedPanels[i].reset();
  }
}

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
