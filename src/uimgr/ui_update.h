// The UI tick, BCUI::Update, and the edition-1 health notice.
//
// PLACEHOLDER: BCUI::ShowHealthNotice only reports its call
// (core/util/placeholder_hooks.h) until the notice lands.
#pragma once

#include "uimgr/ui.h"
