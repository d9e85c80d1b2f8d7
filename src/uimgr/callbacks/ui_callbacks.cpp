/*
 * Closes the shared message box and reports the button as handled.
 */
#include "uimgr/callbacks/ui_callbacks.h"

#include "uimgr/ui.h"

int32_t OnMsgBoxClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  return 1;
}
