/*
 * Forwards the play control's NPC, gate and drop-count requests to g_bcUI, returning no result.
 */
#include "uimgr/input/play_control_ui.h"

#include "Share/unit/vo_unit.h"
#include "uimgr/ui.h"

void UITalkToNpc(BCVoUnit* npc) { g_bcUI.OpenNpcDialogForUnit(npc); }
void UIOpenGateDestinations(int gateId, int zone) { g_bcUI.OpenNpcTalkPage(gateId, zone); }
void UIOpenDropCountBox() { g_bcUI.OpenInputBox0(); }
