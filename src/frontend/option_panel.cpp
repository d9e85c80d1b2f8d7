#include "frontend/option_panel.h"

#include "frontend/apply_options.h"
#include "ui/panel.h"
#include "uimgr/ui.h"

int OpenOptionPanel() {
  BCPanel* window = g_bcUI.GetPanel(OPTION_WINDOW_INDEX);
  if (!window) return 0;
  if (!window->m_bVisible) window->Open();
  return 1;
}

int CloseOptionPanel() {
  BCPanel* window = g_bcUI.GetPanel(OPTION_WINDOW_INDEX);
  if (!window) return 0;
  if (window->m_bVisible) window->Close();
  return 1;
}
