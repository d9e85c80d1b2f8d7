// The UI manager's per-frame step and its two notices.
//
// PLACEHOLDER until the UI manager lands: BCUI::Update,
// BCUI::ShowHealthNotice and BCUI::ShowClosingNotice only report their calls
// (core/util/placeholder_hooks.h).
#pragma once

