// Esc of the play screen once no targeting mode took it, and the menu key:
// the in-game menu first, then the NPC dialogs, the UI manager's input
// boxes and at last the front-most window.
#include <cstdint>

#include "core/text/text_list.h"
#include "frontend/in_game_menu.h"
#include "net/chat_msg_queue.h"
#include "rules/player_unit_action.h"
#include "ui/panel.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/requests/pending_requests.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kP2PTradeWindow = 11;
constexpr uint32_t kTradeCancelAction = 1007;
constexpr int kWarehousePasswordBox = 8;
constexpr int kNumberInputBox = 23;
constexpr int kTextTransactionPending = 1207;

enum EscapeClose : uint8_t { ESCAPE_PASS = 0, ESCAPE_CLOSE_TOPMOST, ESCAPE_CLOSE };

// What Esc does to the front-most visible window, by its table index. The
// castle-tax withdrawal (75) closes its amount box first, as the
// consignment windows (78, 79) close theirs.
struct EscapeTable {
  EscapeClose a[PANEL_TABLE_SIZE] = {};
  constexpr EscapeTable() {
    for (int i : {0, 2, 10, 15, 25, 35, 46, 69, 72, 73, 74, 75, 76, 77, 78, 79, 80}) a[i] = ESCAPE_CLOSE_TOPMOST;
    for (int i : {1, 3, 4, 7, 9, 13, 27, 28, 29, 31, 32, 33, 47, 48, 49, 51, 52, 61, 70}) a[i] = ESCAPE_CLOSE;
    for (int i = 16; i <= 23; ++i) a[i] = ESCAPE_CLOSE;
    for (int i = 36; i <= 45; ++i) a[i] = ESCAPE_CLOSE;
    for (int i = 54; i <= 58; ++i) a[i] = ESCAPE_CLOSE;
    for (int i = 63; i <= 68; ++i) a[i] = ESCAPE_CLOSE;
    for (int i = 85; i <= 97 && i < PANEL_TABLE_SIZE; ++i) a[i] = ESCAPE_CLOSE;
  }
};
constexpr EscapeTable kEscape;
}  // namespace

void UIOnEscape() {
  if (CloseInGameMainMenu()) return;
  for (BCNpcDialog* dialog : g_bcUI.m_apNpcDialogs)
    if (dialog && dialog->m_bVisible) dialog->m_bVisible = 0;
  if (g_bcUI.m_inputBox[kWarehousePasswordBox].m_bOpen) {
    g_bcUI.CloseInputBox8();
    return;
  }
  if (g_bcUI.m_inputBox[kNumberInputBox].m_bOpen) {
    g_bcUI.m_inputBox[kNumberInputBox].Close();
    return;
  }
  for (int index : g_bcUI.m_aiDepthOrder) {
    BCPanel* panel = g_bcUI.m_apPanels[index];
    if (!panel || !panel->m_bVisible) continue;
    if (index == kP2PTradeWindow) {
      SendPlayerUnitAction(kTradeCancelAction);
      return;
    }
    switch (kEscape.a[index]) {
      case ESCAPE_CLOSE_TOPMOST: panel->CloseTopmost(); return;
      case ESCAPE_CLOSE: panel->Close(); return;
      case ESCAPE_PASS: break;
    }
  }
}

// The menu key closes the open menu; while a trade between players runs it
// says so and opens nothing; else it is the menu button.
void UIToggleInGameMainMenu() {
  if (g_bcInGameMenu.m_iState == MENU_STATE_OPEN) {
    CloseInGameMainMenu();
    return;
  }
  if (IsTransactionPending()) {
    const char* text = g_bcTextList.GetText(kTextTransactionPending);
    AddSystemChatMsg(text ? text : "");
    return;
  }
  OnMenuButton(0, 0, nullptr);
}
