// The three box pictures many input boxes share: the money box, the change
// box and the list box. The system resources load them once at start-up
// (with the other shared pictures); a box that points at one never deletes
// it. A picture that failed to load is null, and the set-ups that need it
// fail.
#pragma once

class BCImage;

extern BCImage* g_pMoneyInputImage;       // ".\img\inter\common\money_input.dds"
extern BCImage* g_pChangeItemImage;       // ".\img\inter\npc_dialog\change_item.tga"
extern BCImage* g_pSelectListPanelImage;  // ".\img\inter\npc_dialog\select_list_panel.tga"
