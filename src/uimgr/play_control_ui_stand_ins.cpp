// PLACEHOLDER: see play_control_ui_stand_ins.h.
#include "uimgr/play_control_ui_stand_ins.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"
#include "uimgr/ui.h"

void UITalkToNpc(BCVoUnit* npc) { g_bcUI.OpenNpcDialogForUnit(npc); }
void UIOpenGateDestinations(int gateId, int zone) {
  NotePlaceholderCall("UIOpenGateDestinations", gateId);
  NotePlaceholderCall("UIOpenGateDestinations zone", zone);
}
void UIOpenDropCountBox() { NotePlaceholderCall("UIOpenDropCountBox"); }
void UIOpenPrivateShopWindow(int ownerId) { NotePlaceholderCall("UIOpenPrivateShopWindow", ownerId); }
