// PLACEHOLDER: see play_control_ui_stand_ins.h.
#include "uimgr/play_control_ui_stand_ins.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

void UITalkToNpc(BCVoUnit* npc) { g_bcUI.OpenNpcDialogForUnit(npc); }
void UIOpenGateDestinations(int gateId, int zone) {
  // Gate lists go to NPC dialog 0, whichever gate was clicked. While that pointer is null the call
  // does nothing, and the caller is not told.
  if (BCNpcDialog* dialog = g_bcUI.m_apNpcDialogs[0]) dialog->OpenChoiceList(gateId, zone);
}
void UIOpenDropCountBox() { NotePlaceholderCall("UIOpenDropCountBox"); }
