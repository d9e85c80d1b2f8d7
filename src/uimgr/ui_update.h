// The UI tick, BCUI::Update, and the edition-1 health notice: message box 3
// reset and showing the notice picture, whose OK closes it.
#pragma once

#include "uimgr/ui.h"
