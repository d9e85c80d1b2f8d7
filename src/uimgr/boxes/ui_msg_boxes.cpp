// The message-box front: callers never hold the boxes; they show, replace
// and close them through these members.
#include "core/state/next_action.h"
#include "core/text/text_list.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"

namespace {
constexpr int kQuitNoticeBox = 4;

// The quit notice's button: the process leaves at the next loop check.
int32_t QuitGameCallback(intptr_t, intptr_t, BCButton*) {
  SetNextAction(NEXT_ACTION_QUIT);
  return 1;
}

// Common path of the three ShowMsgBox members. Returns 0 when the box does not exist, otherwise
// whatever ShowMessage answers, so a caller can't tell a missing box from a ShowMessage that
// returned 0.
int ShowOn(BCMessageMenu* box, const char* text, int type, UIButtonCallback onOk, UIButtonCallback onCancel,
           intptr_t okArg1, intptr_t okArg2, int enterBlocked, int dx, int dy, int escCloses) {
  if (!box) return 0;
  // Whatever the box showed is replaced.
  box->ClearControls();
  return box->ShowMessage(text, type, onOk, onCancel, okArg1, okArg2, nullptr, 0, enterBlocked, dx, dy, escCloses);
}
}  // namespace

// The one lookup here that takes an index from outside, hence the range check; the result may be
// null, also for a valid index whose box was not created.
BCMessageMenu* BCUI::GetMsgBox(int index) const {
  return index >= 0 && index < UI_MSG_BOX_COUNT ? m_pMsgMenu[index] : nullptr;
}

int BCUI::ShowMsgBox(const char* text, int type, UIButtonCallback onOk, UIButtonCallback onCancel, intptr_t okArg1,
                     intptr_t okArg2, int enterBlocked, int dx, int dy, int escCloses) {
  return ShowOn(m_pMsgMenu[0], text, type, onOk, onCancel, okArg1, okArg2, enterBlocked, dx, dy, escCloses);
}

// Boxes 1 and 2 offer no say over Enter, offset or Escape: those arguments are fixed at 0.
int BCUI::ShowMsgBox1(const char* text, int type, UIButtonCallback onOk, UIButtonCallback onCancel, intptr_t okArg1,
                      intptr_t okArg2) {
  return ShowOn(m_pMsgMenu[1], text, type, onOk, onCancel, okArg1, okArg2, 0, 0, 0, 0);
}

int BCUI::ShowMsgBox2(const char* text, int type, UIButtonCallback onOk, UIButtonCallback onCancel, intptr_t okArg1,
                      intptr_t okArg2) {
  return ShowOn(m_pMsgMenu[2], text, type, onOk, onCancel, okArg1, okArg2, 0, 0, 0, 0);
}

// Shares box 0 with ShowMsgBox, so either one replaces what the other was showing.
int BCUI::ShowGradeNotice(UIButtonCallback onYes) {
  BCMessageMenu* box = m_pMsgMenu[0];
  if (!box) return 0;
  box->ClearControls();
  return box->ShowGradeNotice(onYes);
}

void BCUI::ShowQuitNotice() {
  BCMessageMenu* box = m_pMsgMenu[kQuitNoticeBox];
  // Repeated reminders do not stack.
  if (!box || box->m_iState == MENU_STATE_OPEN) return;
  // Reached only when the notice is not already open; clearing an open one would rebuild it and
  // start its message over on each reminder.
  box->ClearControls();
  box->ShowMessage(g_bcTextList.GetText(TEXT_QUIT_NOTICE), MESSAGE_TYPE_COUNTDOWN_30, QuitGameCallback, nullptr, 0, 0,
                   nullptr, 0, 0, 0, 0, 0);
}

// The close members do nothing when their box does not exist, so callers need not check first.
void BCUI::CloseMsgBox() {
  if (m_pMsgMenu[0]) m_pMsgMenu[0]->Close();
}
void BCUI::CloseMsgBox1() {
  if (m_pMsgMenu[1]) m_pMsgMenu[1]->Close();
}
void BCUI::CloseMsgBox2() {
  if (m_pMsgMenu[2]) m_pMsgMenu[2]->Close();
}
void BCUI::CloseMsgBox3() {
  if (m_pMsgMenu[3]) m_pMsgMenu[3]->Close();
}
