// The UI manager's per-frame step and its two notices.
//
// PLACEHOLDER until the UI manager lands: BCUI::Update,
// BCUI::ShowHealthNotice and BCUI::ShowClosingNotice only count their calls.
#pragma once

struct BCUIStepCalls {
  int update = 0;
  int healthNotice = 0;
  int closingNotice = 0;
};
extern BCUIStepCalls g_bcUIStepCalls;
