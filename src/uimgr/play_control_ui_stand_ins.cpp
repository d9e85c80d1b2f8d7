// PLACEHOLDER: see play_control_ui_stand_ins.h.
#include "uimgr/play_control_ui_stand_ins.h"

#include "Share/vo_unit.h"
#include "core/util/placeholder_hooks.h"

void UITalkToNpc(BCVoUnit* npc) { NotePlaceholderCall("UITalkToNpc", npc ? npc->m_iServerId : 0); }
void UIOpenGateDestinations(int gateId, int zone) {
  NotePlaceholderCall("UIOpenGateDestinations", gateId);
  NotePlaceholderCall("UIOpenGateDestinations zone", zone);
}
void UIOpenDropCountBox() { NotePlaceholderCall("UIOpenDropCountBox"); }
void UIOpenPrivateShopWindow(int ownerId) { NotePlaceholderCall("UIOpenPrivateShopWindow", ownerId); }
