// The cash shop's item balloon: eleven lines that describe a catalogue
// item (its name split at its line-break tags, the Dal line or the pack
// count, the stat line or the price) and two choices, buy and close. The
// buy choice of the count-bought items asks the count first.
#pragma once

#include <cstdint>

#include "ui/balloon_msg_menu.h"

class BCVoObjectDef;

inline constexpr int CASH_BALLOON_LINES = 11;

struct CashBalloonText {
  char aszLines[CASH_BALLOON_LINES][BALLOON_LINE_SIZE] = {};
  BalloonAction buy;
  BalloonAction close;
};

// The lines and the two actions for a definition; 0 for null.
int BuildCashItemBalloon(BCVoObjectDef* def, CashBalloonText* out);
// Opens the balloon at (x, y); nothing for a null definition.
void ShowCashItemBalloon(int x, int y, BCVoObjectDef* def);
