// PLACEHOLDER: see key_binding_ui_stand_ins.h.
#include "uimgr/key_binding_ui_stand_ins.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"
#include "uimgr/menu_bar_callbacks.h"

int UIToggleKeyWindow(KeyWindow window) {
  // The help, emoticon and chat windows answer their keys as their buttons
  // do; the rest are still stand-ins.
  switch (window) {
    // The button callbacks run directly with zero and null arguments, and their return value
    // becomes the answer to the key.
    case KEY_WINDOW_HELP: return OnHelpButton(0, 0, nullptr);
    case KEY_WINDOW_EMOTICON: return OnEmoticonButton(0, 0, nullptr);
    case KEY_WINDOW_CHAT: return ToggleChatPanel();
    default: break;
  }
  // Only a window without its own case gets here; its number is reported and the answer is 1.
  NotePlaceholderCall("UIToggleKeyWindow", int(window));
  return 1;
}
void UIToggleRemoteShop() { NotePlaceholderCall("UIToggleRemoteShop"); }
void UIOpenTeleportBox() { NotePlaceholderCall("UIOpenTeleportBox"); }
void UIResetHotSlotPending() { NotePlaceholderCall("UIResetHotSlotPending"); }
int UITakesSpaceKey() {
  NotePlaceholderCall("UITakesSpaceKey");
  return 0;
}
void UIRefreshBalloonButtons() { NotePlaceholderCall("UIRefreshBalloonButtons"); }
namespace {
// SetShopSetupStandIn is the only writer of these two values. UIIsShopSetupOpen and
// UIToggleShopSetupDetail hand them back unchanged, so toggling does not alter them, and both read
// 0 until they are set.
int s_bShopSetupOpen = 0;
int s_bShopDetailOpens = 0;
}  // namespace
int UIIsShopSetupOpen() {
  NotePlaceholderCall("UIIsShopSetupOpen");
  return s_bShopSetupOpen;
}
int UIToggleShopSetupDetail() {
  NotePlaceholderCall("UIToggleShopSetupDetail");
  return s_bShopDetailOpens;
}
void UIFocusShopSetupInput() { NotePlaceholderCall("UIFocusShopSetupInput"); }
void SetShopSetupStandIn(int open, int detailOpens) {
  s_bShopSetupOpen = open;
  s_bShopDetailOpens = detailOpens;
}
void UIOpenPlayerMenuAt(int, int, BCVoUnit*, BCVoUnit* other) {
  // Only the second unit matters here: its server id is reported, or 0 when it is null.
  NotePlaceholderCall("UIOpenPlayerMenuAt", other ? other->m_iServerId : 0);
}
int UIIsCrystalPanelVisible() {
  NotePlaceholderCall("UIIsCrystalPanelVisible");
  return 0;
}
