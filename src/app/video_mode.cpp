/*
 * Refreshes the size-dependent variables before the chat line, minimap and panels are laid out
 * again.
 */
#include "app/video_mode.h"

#include "ui/world_overlay/minimap.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_events.h"
#include "windows/social/chat_input.h"

void ApplyVideoMode() {
  InitVideoModeDependentVariable();
  PlaceChatInput();
  g_bcMinimap.Layout(1);
  g_bcUI.RelayoutPanels();
}
