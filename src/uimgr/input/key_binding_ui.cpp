#include "uimgr/input/key_binding_ui.h"

#include "Share/unit/vo_unit.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_window_methods.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/quest/gamble_panel.h"

int UIToggleKeyWindow(KeyWindow window) {
  // The help, emoticon and chat windows answer their keys as their buttons
  // do, the information keys send their requests, the UI manager's toggles
  // take the rest.
  switch (window) {
    case KEY_WINDOW_HELP: return OnHelpButton(0, 0, nullptr);
    case KEY_WINDOW_EMOTICON: return OnEmoticonButton(0, 0, nullptr);
    case KEY_WINDOW_CHAT: return ToggleChatPanel();
    case KEY_WINDOW_CHAR_ATTR: g_bcUI.ToggleCharAttrPanel(); return 1;
    case KEY_WINDOW_CHAT_BAN: g_bcUI.ToggleChatBanInfoPanel(); return 1;
    case KEY_WINDOW_INVENTORY: return g_bcUI.ToggleInvPanel();
    case KEY_WINDOW_SKILL: g_bcUI.ToggleSkillPanel(); return 1;
    case KEY_WINDOW_AUTO_PICK: return g_bcUI.ToggleAutoPickOptionPanel();
    case KEY_WINDOW_OPTION: g_bcUI.ToggleOptionPanel(); return 1;
    case KEY_WINDOW_PARTY: g_bcUI.TogglePartyPanel(); return 1;
    case KEY_WINDOW_QUEST: g_bcUI.ToggleQuestPanel(); return 1;
    case KEY_WINDOW_HOT_SLOT: g_bcUI.ToggleHotSlotPanel(); return 1;
    case KEY_WINDOW_FRIEND_INFO: return OnFriendInfoKey(0, 0, nullptr);
    case KEY_WINDOW_GUILD_INFO: return g_bcUI.RequestGuildInfo();
    case KEY_WINDOW_GUILD_ALLIANCE: return g_bcUI.RequestGuildYonhabInfo();
    default: return 0;
  }
}
void UIToggleRemoteShop() { g_bcUI.ToggleRemoteShop(); }
void UIOpenTeleportBox() { g_bcUI.OpenPortalScrollPage2(TELEPORT_SKILL_ID); }
void UIResetHotSlotPending() {
  if (BCPanel* bar = g_bcUI.GetPanel(HOT_SLOT_PANEL_INDEX)) bar->ClearDragSource();
}
int UITakesSpaceKey() {
  // The open gamble box takes Space as it takes Esc: the end or the finish
  // of a finished game.
  auto* gamble = dynamic_cast<BCGameGamblePanel*>(g_bcUI.GetPanel(GAMBLE_PANEL_ID));
  if (gamble && gamble->m_bVisible) return gamble->CloseGame();
  // With a fish on the line Space is the gauge's: it reports the markers.
  if (!IsPlayerFishing()) return 0;
  g_bcUI.TryFishingCatch();
  return 1;
}
void UIRefreshBalloonButtons() {
  // The chat window (slot 8): its two balloon buttons show the switch the
  // key flipped.
  if (BCPanel* chat = g_bcUI.GetPanel(8)) chat->UpdateBalloonButtons();
}
// The private-shop setup is the shop window's (slot 30).
int UIIsShopSetupOpen() { return g_bcUI.IsShopSetupOpen(); }
int UIToggleShopSetupDetail() { return g_bcUI.ToggleShopDetail(); }
void UIFocusShopSetupInput() { g_bcUI.FocusShopInput(1); }
void UIOpenPlayerMenuAt(int x, int y, BCVoUnit*, BCVoUnit* other) {
  if (other) TryOpenPlayerMenu(x, y, other->m_iServerId, other->GetName());
}
