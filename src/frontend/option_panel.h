// The option window's entry points, for its own controls and for the
// in-game menu. Each answers 0 when the UI manager has no option window,
// else 1.
#pragma once

int OpenOptionPanel();
int CloseOptionPanel();
int OptionPanelSetTab(int page);
int OptionPanelStepResolution(int step);
