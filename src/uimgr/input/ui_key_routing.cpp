// Keyboard routing: characters, compositions and key presses go to the
// modal boxes first, then to the windows with text entry, each in a fixed
// order; the game's hot keys are refused while a text entry is up.
#include "ui/message_menu.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kEnterKey = 13;
// Stands for the instant-message input inside the input-box order.
constexpr int kInstantMsgInput = -1;
// The input boxes as the three keyboard routers visit them.
constexpr int kKeyInputBoxOrder[] = {
    0, 1, 4, 24, 23, 5, 7, 14, 15, 3, 10, 13, 9, 11, 12, 17, 19, 21, 18, 20, 16, 22, kInstantMsgInput, 8};
// The windows with text entry, by router. The castle-tax withdrawal (75)
// and the consignment windows (78, 79) take key presses as they take
// characters: Enter in their amount, register and buy boxes is the boxes'
// OK action.
constexpr int kCharPanels[] = {11, 2, 15, 23, 30, 35, 25, 76, 77, 54, 61, 59, 75, 78, 79, 44, 37, 46, 47, 90, 21, 12};
constexpr int kImePanels[] = {11, 2, 15, 23, 30, 35, 25, 76, 77, 54, 61, 59, 46, 47, 12};
constexpr int kKeyPanels[] = {11, 2, 15, 23, 30, 35, 25, 76, 77, 54, 61, 59, 75, 78, 79, 46, 47, 63, 12};
// Shown, these refuse game hot keys.
constexpr int kBlockingPanels[] = {23, 30, 25, 76, 54, 61};
constexpr int kWaitingPanels[] = {15, 46, 47};
constexpr int kBlockingPanelLast = 59;
constexpr int kBlockingInputBoxes[] = {8, 16, 22};
// Shown, these keep the number keys from the hot-slot bar.
constexpr int kHotSlotTradePanels[] = {2, 15, 11};
constexpr int kBulletCountPanel = 12;
constexpr int kHotSlotMergePanels[] = {75, 78, 79, 44, 37, 90, 21};
constexpr int kNpcDialog = 0;
constexpr int kPortalDialog = 1;

// The first open receiver of the order: an input box, or the instant-message
// input for its marker. Null fills both when none is open.
struct KeyReceiver {
  BCMoneyInputBox* box = nullptr;
  BCInputInstantMsg* instantMsg = nullptr;
  bool Found() const { return box || instantMsg; }
};

KeyReceiver FirstOpenKeyReceiver(BCUI& ui) {
  KeyReceiver r;
  for (int index : kKeyInputBoxOrder) {
    if (index == kInstantMsgInput) {
      if (ui.m_instantMsgInput.m_bVisible) {
        r.instantMsg = &ui.m_instantMsgInput;
        return r;
      }
    } else if (ui.m_inputBox[index].m_bOpen) {
      r.box = &ui.m_inputBox[index];
      return r;
    }
  }
  return r;
}

template <size_t N>
BCPanel* FirstShown(const BCUI& ui, const int (&list)[N]) {
  for (int index : list) {
    BCPanel* panel = ui.GetPanel(index);
    if (panel && panel->m_bVisible) return panel;
  }
  return nullptr;
}

bool IsShownMsgBox(const BCMessageMenu* box) { return box && box->m_iState == MENU_STATE_OPEN; }

bool AnyInputBoxOpen(const BCUI& ui) {
  for (const BCMoneyInputBox& box : ui.m_inputBox)
    if (box.m_bOpen) return true;
  return false;
}
}  // namespace

int BCUI::OnChar(int ch) {
  for (BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog && dialog->m_bVisible && dialog->OnChar(ch)) return 1;
  KeyReceiver receiver = FirstOpenKeyReceiver(*this);
  if (receiver.Found()) {
    if (receiver.box)
      receiver.box->OnChar(ch);
    else
      receiver.instantMsg->OnChar(ch);
    return 1;
  }
  int result = 0;
  if (BCPanel* panel = FirstShown(*this, kCharPanels)) result = panel->OnChar(ch);
  if (result == 0 && m_talkWindows.HasActiveInput()) {
    m_talkWindows.OnChar(ch);
    return 1;
  }
  return result;
}

int BCUI::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  for (BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog && dialog->m_bVisible && dialog->OnImeComposition(window, wParam, lParam)) return 1;
  KeyReceiver receiver = FirstOpenKeyReceiver(*this);
  if (receiver.Found()) {
    if (receiver.box)
      receiver.box->OnImeComposition(window, wParam, lParam);
    else
      receiver.instantMsg->OnImeComposition(window, wParam, lParam);
    return 1;
  }
  if (m_talkWindows.HasActiveInput()) {
    m_talkWindows.OnImeComposition(window, wParam, lParam);
    return 1;
  }
  if (BCPanel* panel = FirstShown(*this, kImePanels)) return panel->OnImeComposition(window, wParam, lParam);
  return 0;
}

int BCUI::OnKeyDown(int vk) {
  if (IsShownMsgBox(m_pMsgMenu[0]) && m_pMsgMenu[0]->OnKey(uint16_t(vk))) return 1;
  if (vk == kEnterKey) {
    for (int i = 1; i <= 3; ++i) {
      if (IsShownMsgBox(m_pMsgMenu[i])) {
        m_pMsgMenu[i]->OnEnterKey();
        return 1;
      }
    }
    // Enter closes the top-most open gift popup; with none open the key
    // goes on.
    if (CloseTopmostGiftPopup()) return 1;
  }
  for (BCNpcDialog* dialog : m_apNpcDialogs)
    if (dialog && dialog->m_bVisible && dialog->OnKeyDown(vk)) return 1;
  KeyReceiver receiver = FirstOpenKeyReceiver(*this);
  if (receiver.Found()) {
    if (receiver.box)
      receiver.box->OnKeyDown(vk);
    else
      receiver.instantMsg->OnKeyDown(vk);
    return 1;
  }
  if (m_talkWindows.HasActiveInput()) {
    m_talkWindows.OnKeyDown(vk);
    return 1;
  }
  if (BCPanel* panel = FirstShown(*this, kKeyPanels)) return panel->OnKeyDown(vk);
  return 0;
}

int BCUI::IsKeyInputBlocked() {
  if (FirstShown(*this, kBlockingPanels)) return 1;
  for (int index : kWaitingPanels)
    if (BCPanel* panel = GetPanel(index); panel && panel->IsWaitingResult()) return 1;
  if (IsPanelVisible(kBlockingPanelLast)) return 1;
  if (m_talkWindows.HasActiveInput()) return 1;
  for (int index : kBlockingInputBoxes)
    if (m_inputBox[index].m_bOpen) return 1;
  return m_instantMsgInput.m_bVisible ? 1 : 0;
}

void BCUI::OnHotSlotKey(int key) {
  if (FirstShown(*this, kHotSlotTradePanels)) return;
  if (BCPanel* count = GetPanel(kBulletCountPanel); count && count->IsCountBoxOpen()) return;
  if (FirstShown(*this, kHotSlotMergePanels)) return;
  for (int index : {kNpcDialog, kPortalDialog}) {
    const BCNpcDialog* dialog = m_apNpcDialogs[index];
    if (dialog && dialog->m_bVisible && dialog->m_bTextInputState) return;
  }
  if (AnyInputBoxOpen(*this) || m_instantMsgInput.m_bVisible) return;
  for (BCPanel* panel : m_apPanels)
    if (panel) panel->UseHotSlot(key);
}

void BCUI::OnFunctionKey(int key) {
  for (BCPanel* panel : m_apPanels)
    if (panel) panel->UseCreatureAction(key);
}
