// The UI manager's operations that the play screen's key rows call: the
// windows the letter keys toggle, Esc's closing order, the remote shop,
// the teleport box, the quick-slot bar's slot 0, the gamble window's Space, the chat window's balloon buttons and
// the private-shop setup that takes Tab.
#pragma once

// The windows of the letter keys.
enum KeyWindow : int {
  KEY_WINDOW_CHAR_ATTR = 1,
  KEY_WINDOW_CHAT_BAN,
  KEY_WINDOW_EMOTICON,
  KEY_WINDOW_FRIEND_INFO,
  KEY_WINDOW_HELP,
  KEY_WINDOW_INVENTORY,
  KEY_WINDOW_GUILD_INFO,
  KEY_WINDOW_SKILL,
  KEY_WINDOW_AUTO_PICK,
  KEY_WINDOW_OPTION,
  KEY_WINDOW_PARTY,
  KEY_WINDOW_QUEST,
  KEY_WINDOW_HOT_SLOT,
  KEY_WINDOW_CHAT,
  KEY_WINDOW_GUILD_ALLIANCE,
};

// The window of a letter key toggled; 1 when it changed. The help, emoticon
// and chat keys call OnHelpButton, OnEmoticonButton and ToggleChatPanel
// (menu_bar_callbacks.h), the friend information key OnFriendInfoKey, the
// guild and alliance information keys BCUI::RequestGuildInfo and
// RequestGuildYonhabInfo (their answers), the other windows the UI
// manager's toggles (ui_window_methods.inc); 0 for a value outside the
// list.
int UIToggleKeyWindow(KeyWindow window);
// Esc once no targeting mode took it: closes the in-game main menu, else
// the NPC dialogs and then an open warehouse-password or number box, else
// the front-most visible window (the trade window cancels its trade
// instead).
void UIOnEscape();
// The remote shop (BCUI::ToggleRemoteShop).
void UIToggleRemoteShop();
// The teleport box of the teleport skill (42228): the portal dialog's
// teleport list (BCUI::OpenPortalScrollPage2), as the teleport scroll opens
// it, with the skill's id as the list's value where the scroll gives its
// cell; its rows send unit action 8010 with it.
inline constexpr int TELEPORT_SKILL_ID = 42228;
void UIOpenTeleportBox();
// The menu key: the menu button's operation (OnMenuButton).
void UIToggleInGameMainMenu();
// The minus key: the quick-slot bar's ClearDragSource, which empties slot 0
// of its current page.
void UIResetHotSlotPending();
// 1 when the gamble window or the UI used Space. The open gamble window
// takes it as it takes Esc; with a fish on the player's line the fishing
// gauge takes it and reports the markers.
int UITakesSpaceKey();
// The chat window's balloon buttons follow the balloon switch.
void UIRefreshBalloonButtons();
// The private-shop setup (BCUI::IsShopSetupOpen, ToggleShopDetail and
// FocusShopInput): 1 while it is open and idle; 1 when its detail opened;
// its text field takes the focus.
int UIIsShopSetupOpen();
int UIToggleShopSetupDetail();
void UIFocusShopSetupInput();

class BCVoUnit;
// Alt+right click on a player: TryOpenPlayerMenu (ui_window_methods.h) at
// the point for the other unit's id and name.
void UIOpenPlayerMenuAt(int x, int y, BCVoUnit* me, BCVoUnit* other);
