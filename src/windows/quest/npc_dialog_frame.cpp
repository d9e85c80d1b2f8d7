// The callbacks of the dialogs' frame buttons: close, scroll and the back
// button that reopens the NPC's parent page.
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kBossDialog = 2;
}  // namespace

int32_t OnNpcDialogCloseButton(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseNpcDialog();
  return 1;
}
int32_t OnNpcDialogScrollUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.NpcDialogScrollUp();
  return 1;
}
int32_t OnNpcDialogScrollDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.NpcDialogScrollDown();
  return 1;
}
int32_t OnPortalDialogClose(intptr_t, intptr_t, BCButton*) {
  g_bcUI.ClosePortalDialog();
  return 1;
}
int32_t OnPortalDialogScrollUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.PortalDialogScrollUp();
  return 1;
}
int32_t OnPortalDialogScrollDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.PortalDialogScrollDown();
  return 1;
}
int32_t OnBossDialogClose(intptr_t, intptr_t, BCButton*) {
  if (BCNpcDialog* boss = g_bcUI.m_apNpcDialogs[kBossDialog]) boss->Close();
  return 1;
}
int32_t OnNpcDialogBack(intptr_t npcKind, intptr_t scriptId, BCButton*) {
  // Closes the dialog, then opens it for that NPC on the parent page.
  g_bcUI.PostUIEventInt2(UIE_NPC_DIALOG_RESTART, npcKind, int(scriptId));
  return 1;
}
