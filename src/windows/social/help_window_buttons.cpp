/*
 * Passes help window clicks on to the window through one shared lookup, so each callback only
 * names the operation it wants.
 */
#include "windows/social/help_window_buttons.h"

#include "ui/panel.h"
#include "uimgr/ui.h"

namespace {
template <class Call>
int32_t OnHelpWindow(Call call) {
  // Looked up on every click and not kept, so a click with no window does nothing and no old
  // pointer is used.
  if (BCPanel* window = g_bcUI.GetPanel(HELP_WINDOW_PANEL_ID)) call(window);
  return 1;
}
}  // namespace

int32_t OnHelpWindowCloseButton(intptr_t, intptr_t, BCButton*) {
  return OnHelpWindow([](BCPanel* w) { w->Close(); });
}
int32_t OnHelpTopicListScrollUp(intptr_t, intptr_t, BCButton*) {
  return OnHelpWindow([](BCPanel* w) { w->PageListUp(); });
}
int32_t OnHelpTopicListScrollDown(intptr_t, intptr_t, BCButton*) {
  return OnHelpWindow([](BCPanel* w) { w->PageListDown(); });
}
int32_t OnHelpPictureScrollUp(intptr_t, intptr_t, BCButton*) {
  return OnHelpWindow([](BCPanel* w) { w->PageTextUp(); });
}
int32_t OnHelpPictureScrollDown(intptr_t, intptr_t, BCButton*) {
  return OnHelpWindow([](BCPanel* w) { w->PageTextDown(); });
}
int32_t OnHelpTopicButton(intptr_t topic, intptr_t, BCButton*) {
  // The topic is captured by value and narrowed to the int that SetPage takes.
  return OnHelpWindow([topic](BCPanel* w) { w->SetPage(int(topic)); });
}
