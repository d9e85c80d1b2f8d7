/*
 * Opens a balloon with three friend actions, text and callback paired by index: 549 with
 * OnFriendGoTo, 1491 with OnFriendInstantMsg, 1723 with OnFriendWhisper. The other text slots stay
 * null.
 */
#include "ui/chingu_option_menu_panel.h"

#include "core/text/text_list.h"
#include "windows/social/friend_menu_actions.h"

void BCChinguOptionMenuPanel::OpenPopupAt(int x, int y) {
  const char* choices[BALLOON_CHOICE_COUNT] = {g_bcTextList.GetText(549), g_bcTextList.GetText(1491),
                                               g_bcTextList.GetText(1723)};
  BalloonAction actions[BALLOON_CHOICE_COUNT];
  actions[0].pfnCallback = &OnFriendGoTo;
  actions[1].pfnCallback = &OnFriendInstantMsg;
  actions[2].pfnCallback = &OnFriendWhisper;
  OpenBalloon(x, y, choices, actions);
}
