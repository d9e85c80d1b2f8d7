// The UI manager's operations that the play control's world click and
// mouse handlers call: the NPC talk, the gate destination window and the
// drop-count box. (A shop visit is the private-shop window's own:
// windows/trade/private_shop_visit.h.)
#pragma once

class BCVoUnit;

// The NPC's dialog (BCUI::OpenNpcDialogForUnit).
void UITalkToNpc(BCVoUnit* npc);
// The gate's destination choice: the NPC dialog's talk page
// (BCUI::OpenNpcTalkPage) with the gate id as its value and the destination
// zone's row of g_aChoiceLabels.
void UIOpenGateDestinations(int gateId, int zone);
// The drop-count box of a held stack: the UI manager's box 0, whose OK
// drops the typed count (1 to 99999) of the held item as unit action 5042
// (5078 for the power user with Alt held), the request a single item's
// drop sends with a count of 1.
void UIOpenDropCountBox();
