// The UI manager's operations that the play control's world click and
// mouse handlers call: the NPC talk, the gate destination window and the
// drop-count box. (A shop visit is the private-shop window's own:
// windows/trade/private_shop_visit.h.)
//
// PLACEHOLDER for the drop-count box only: it reports its call
// (core/util/placeholder_hooks.h) and opens nothing.
#pragma once

class BCVoUnit;

// The NPC's dialog (BCUI::OpenNpcDialogForUnit). Not a stand-in.
void UITalkToNpc(BCVoUnit* npc);
// The gate's destination choice: the NPC dialog's five-choice list with the
// gate id as its value and the destination zone's row of g_aChoiceLabels.
// Not a stand-in.
void UIOpenGateDestinations(int gateId, int zone);
// "UIOpenDropCountBox". Stays a stand-in: the drop-count input box of a
// held stack has no description of its own anywhere (its fields, limits and
// the request it sends), so the call is reported and nothing opens.
void UIOpenDropCountBox();
