// The equipment-slot tooltips: with the pointer on an equipment page, the
// description of what the slot under it holds, else the slot's name. One
// operation per player kind, each with its page origin, its carrier page's
// origin (the 13000 kinds have none), the page (0 the equipment page, else
// the fashion page) and the target-mode flag (descriptions in mode 2 while
// it is set). They fill the shared tooltip box and draw nothing.
#pragma once

void ShowEquipTooltipUnit12000(int pageX, int pageY, int carrierX, int carrierY, int page, int targetMode);
void ShowEquipTooltipUnit13000(int pageX, int pageY, int carrierX, int carrierY, int page, int targetMode);
void ShowEquipTooltipUnit14000(int pageX, int pageY, int carrierX, int carrierY, int page, int targetMode);
void ShowEquipTooltipUnit10000(int pageX, int pageY, int carrierX, int carrierY, int page, int targetMode);
// The operation of the player kind's table (EquipTableOfPlayerKind);
// nothing for a kind without an equipment page.
void ShowEquipTooltipOfPlayerKind(int unitDefId, int pageX, int pageY, int carrierX, int carrierY, int page,
                                  int targetMode);
