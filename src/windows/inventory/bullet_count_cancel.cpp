/*
 * Passes the button's cancel click on to the global UI object.
 */
#include "windows/inventory/bullet_count_cancel.h"

#include "uimgr/ui.h"

int32_t OnBulletCountBoxCancel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseBulletCountBox();
  return 1;
}
