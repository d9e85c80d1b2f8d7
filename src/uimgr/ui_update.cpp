#include "uimgr/ui_update.h"

#include "ui/message_menu.h"
#include "uimgr/messages/server_notice.h"

void BCUI::Update() {
  // The server notices first: the events they post run in this pass.
  DrainServerNotices();
  FillQueuedGiftPopups();
  ProcessEvents();
  for (BCMessageMenu* box : m_pMsgMenu)
    if (box) box->Tick();
  m_fishingGauge.Update();
  // Front to back; a Poll may reorder the windows, so the walk reads a copy.
  int order[PANEL_TABLE_SIZE];
  for (int i = 0; i < PANEL_TABLE_SIZE; ++i) order[i] = m_aiDepthOrder[i];
  for (int index : order)
    if (BCPanel* panel = GetPanel(index)) panel->Poll();
}

namespace {
// The health notice's OK closes its box.
int32_t OnHealthNoticeOk(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox3();
  return 1;
}
}  // namespace

void BCUI::ShowHealthNotice() {
  BCMessageMenu* box = m_pMsgMenu[3];
  if (!box) return;
  box->ClearControls();
  box->ShowHealthNotice(OnHealthNoticeOk);
}
